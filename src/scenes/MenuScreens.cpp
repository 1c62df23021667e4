// The menu's authored layout: objects, their places on the 1080×1920 reference canvas, the
// templates of the pooled list items, and the values the editor would have set on every field.
#include "scenes/MenuScreens.h"

#include <memory>
#include <string>
#include <variant>

#include "engine/anim/SkeletonData.h"
#include "engine/data/Json.h"
#include "engine/data/Log.h"
#include "engine/scene/HappeningLog.h"
#include "engine/data/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "progress/HeroSkinDatas.h"
#include "screens/Clicker.h"
#include "screens/CoinView.h"
#include "screens/GroupHeroSkinItemView.h"
#include "screens/HeroSkinItemView.h"
#include "screens/HeroSkinScreen.h"
#include "screens/LevelScreen.h"
#include "screens/LibraryDatas.h"
#include "screens/LibraryItemView.h"
#include "screens/LibraryScreen.h"
#include "screens/UiArt.h"
#include "screens/MenuManager.h"
#include "screens/ScreenTransition.h"
#include "screens/SettingScreen.h"
#include "screens/ShopDatas.h"
#include "screens/ShopItemView.h"
#include "screens/ShopScreen.h"
#include "screens/SwitchToggle.h"
#include "services/FadeOut.h"
#include "services/SrollBg.h"
#include "services/ObjectPool.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiBuilder;
using screens::UiArt;

constexpr engine::Color kInk{0.23f, 0.16f, 0.1f, 1};        // body text on the cream cards
constexpr engine::Color kGold{0.98f, 0.8f, 0.28f, 1};       // titles and coin amounts
constexpr engine::Color kOutline{0.17f, 0.11f, 0.09f, 1};   // the dark band round light letters
constexpr engine::Color kDim{0.05f, 0.04f, 0.1f, 0.6f};     // behind modal screens

// Deduces the type from the pointer, so a line that fills a screen's field need not spell out
// engine::Ref and its argument.
template <class T>
engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}

// The result is used without a null check throughout this layout, so pass only objects that carry
// a RectTransform.
RectTransform* RectOf(SceneObject* o) { return o->GetBehaviour<RectTransform>(); }

// The size is the text's box, not the size of its letters. The defaults suit light letters on
// coloured art; body text in kInk passes an outline of 0, since a dark band round dark letters
// would only thicken them.
Text* Label(const std::string& name, SceneObject* parent, const std::string& text, float size, Vector2 box,
            engine::Color color = engine::Color::White(), float outline = 6) {
    Text* t = UiBuilder::CreateText(name, parent, text, size, box, color);
    t->outlineWidth = outline;
    t->outlineColor = kOutline;
    // Letters and pictures are decoration: a press goes to the control beneath them.
    RectOf(t->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    return t;
}

// The slice scale is worked out once, from the size passed here. Callers that Place the image
// afterwards repeat the same size, and a new size must be changed in both places to keep the
// corners matched. The mouse filter is left as created, so an image that must not take presses
// sets its own.
Image* Sliced(const std::string& name, SceneObject* parent, const std::string& sprite, Vector2 size) {
    Image* i = UiBuilder::CreateImage(name, parent, UiArt::Sprite(sprite), size);
    i->SetSliced(UiArt::SliceOf(sprite), UiArt::SliceScale(sprite, size));
    return i;
}

// The size is a box the picture is fitted into with its proportions kept, so the drawn art can be
// narrower or lower than the size asked for.
Image* Picture(const std::string& name, SceneObject* parent, const std::string& sprite, Vector2 size) {
    Image* i = UiBuilder::CreateImage(name, parent, UiArt::Sprite(sprite), size);
    i->preserveAspect = true;
    RectOf(i->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    return i;
}

// A rounded button with an optional icon on its left (or centred without a label) and a label.
Button* MakeButton(const std::string& name, SceneObject* parent, const std::string& sprite, Vector2 size,
                   const std::string& label, float fontSize = 60, const std::string& icon = {}) {
    // With both label and icon empty the button gets no children here. Some callers rely on that
    // to add their own in a fixed order, such as the viewAdBtn of a skin slot, whose count text
    // must be the first child.
    Button* b = UiBuilder::CreateButton(name, parent, UiArt::Sprite(sprite), size);
    b->Owner().GetBehaviour<Image>()->SetSliced(UiArt::SliceOf(sprite), UiArt::SliceScale(sprite, size));
    b->pressedSprite = UiArt::Pressed(sprite);
    b->Owner().AddBehaviour<screens::Clicker>();
    // The icon takes 62 % of the button's height, up to 120. A height of 150 gives 93, while 200
    // would give 124 and is held at 120.
    const float iconSide = std::min(size.y * 0.62f, 120.0f);
    if (!icon.empty()) {
        Image* i = Picture("icon", b->OwnerPtr(), icon, {iconSide, iconSide});
        if (!label.empty()) RectOf(i->OwnerPtr())->Place({0, 0.5f}, {size.y * 0.2f, 4}, {iconSide, iconSide});
        else RectOf(i->OwnerPtr())->Place({0.5f, 0.5f}, {0, 0}, {iconSide, iconSide});
    }
    if (!label.empty()) {
        // The text starts after the icon: its inset, its side and a gap of 10. The 620×150 rate
        // button gets 30 + 93 + 10 = 133 on the left, which leaves 467 for the words after the 20
        // kept on the right.
        const float left = icon.empty() ? 20 : size.y * 0.2f + iconSide + 10;
        // The object name "Text" is looked up later: ShopItemTemplate finds the price label under
        // buyBtn by it, so renaming it here breaks that lookup.
        Text* t = Label("Text", b->OwnerPtr(), label, fontSize, {size.x - left - 20, size.y - 16});
        RectOf(t->OwnerPtr())->Stretch(left, 8, 20, 8);
    }
    return b;
}

// A square icon button with its caption underneath, as the menu's bottom row has them.
Button* IconButton(const std::string& name, SceneObject* parent, const std::string& sprite, const std::string& icon,
                   const std::string& caption, Vector2 at, Vector2 anchor, float side = 200) {
    // The empty label makes MakeButton centre the icon, and the font size of 0 is never used
    // because no text is made.
    Button* b = MakeButton(name, parent, sprite, {side, side}, {}, 0, icon);
    RectOf(b->OwnerPtr())->Place(anchor, at, {side, side});
    if (!caption.empty()) {
        Text* t = Label("caption", b->OwnerPtr(), caption, 44, {side + 80, 60});
        // The caption is a child of the button, so it moves and hides with it. It is 60 high and
        // hangs 66 below the button's foot, which leaves a gap of 6, and its box is 40 wider than
        // the button on each side.
        RectOf(t->OwnerPtr())->Place({0.5f, 0}, {0, -66}, {side + 80, 60});
    }
    return b;
}

// A button of a service this game has none of: greyed, not interactable, with a "Soon" tag.
Button* SoonButton(const std::string& name, SceneObject* parent, const std::string& icon, const std::string& caption,
                   Vector2 at, Vector2 anchor) {
    // Goes through IconButton with a fixed side of 150, so the caption and the icon sit as they do
    // on the larger buttons of the bottom row. The button is still returned, because the menu
    // keeps a reference to it like any other.
    Button* b = IconButton(name, parent, "ui/button_grey_medium", icon, caption, at, anchor, 150);
    b->SetInteractable(false);
    Text* tag = Label("soon", b->OwnerPtr(), "Soon", 34, {120, 48}, kGold, 5);
    RectOf(tag->OwnerPtr())->Place({0.5f, 1}, {0, -6}, {120, 48});
    return b;
}

// A modal screen: a dimmed, blocking full-window root (a direct child of the canvas) holding a
// card with a title; returns the card. The root carries the screen's behaviour and transition.
SceneObject* ModalScreen(SceneObject* canvas, const std::string& name, Vector2 cardSize, const std::string& title,
                         SceneObject*& root, float titleSize = 96) {
    // With no sprite the image is a plain rectangle of kDim, which gives the dimming. It is also
    // the screen's root, so switching this one object on or off takes the card and its contents
    // with it.
    Image* dim = UiBuilder::CreateImage(name, canvas, nullptr, {1080, 1920}, kDim);
    RectTransform* rt = RectOf(dim->OwnerPtr());
    rt->fillScreen = true;
    rt->Stretch();
    dim->Owner().AddBehaviour<engine::ui::ModalBlocker>();
    dim->Owner().AddBehaviour<engine::ui::UiScreen>();
    // Two objects go back to the caller: the root through the reference, for behaviours and
    // activation, and the card as the return value, as the parent for the contents.
    root = dim->OwnerPtr();
    Image* card = Sliced("card", root, "ui/panel", cardSize);
    RectOf(card->OwnerPtr())->Place({0.5f, 0.5f}, {0, 0}, cardSize);
    Text* t = Label("title", card->OwnerPtr(), title, titleSize, {440, 130}, kGold, 9);
    // The title stays on one line even when its letters run wider than the 440 box, instead of
    // breaking into a second line over the contents below.
    t->wrap = false;
    RectOf(t->OwnerPtr())->Place({0.5f, 1}, {0, -60}, {440, 130});
    return card->OwnerPtr();
}

// No listener is attached here. The level screen adds its own, and the other screens store the
// button in a field of their behaviour, so a new screen has to do one or the other.
Button* CloseButton(SceneObject* card, const std::string& name) {
    Button* b = MakeButton(name, card, "ui/button_red_medium", {130, 130}, {}, 0, "ui/icon_close");
    RectOf(b->OwnerPtr())->Place({1, 1}, {-50, -50}, {130, 130});
    return b;
}

// Starts hidden, and the screen's behaviour gets a reference to it. The parent need not be a card:
// the skin and library screens pass their scroll view, so the message is centred over the empty
// list.
Text* Unavailable(SceneObject* card, const std::string& what) {
    Text* t = Label("unavailableTxt", card, what + " is unavailable right now.", 56, {760, 300}, kInk, 0);
    RectOf(t->OwnerPtr())->Place({0.5f, 0.5f}, {0, 0}, {760, 300});
    t->Owner().SetActive(false);
    return t;
}

// A coin icon with the balance beside it, in a gold pill.
Text* CoinPill(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 at, SceneObject** pill, float width = 380,
               float fontSize = 64) {
    Image* bg = Sliced(name, parent, "ui/button_gold_medium", {width, 130});
    RectOf(bg->OwnerPtr())->Place(anchor, at, {width, 130});
    Picture("coin", bg->OwnerPtr(), "ui/coin", {96, 96});
    // Placed by hand because Picture sets a size but no position. The coin ends at 18 + 96 = 114,
    // just short of the 120 where the amount begins.
    RectOf(bg->Owner().FindChild("coin"))->Place({0, 0.5f}, {18, 4}, {96, 96});
    Text* t = Label("coinTxt", bg->OwnerPtr(), "0", fontSize, {width - 150, 110});
    t->wrap = false;  // a balance is one line; the pill is made wide enough for it
    // The margins of 120 and 24 leave 236 for the digits in the default pill of 380, and 176 in
    // the pills of 320, which also pass a smaller font.
    RectOf(t->OwnerPtr())->Stretch(120, 14, 24, 10);
    // The caller asks for the pill when it has behaviours to add to it. The shop passes null,
    // since its own balance is not a button that leads to the shop.
    if (pill) *pill = bg->OwnerPtr();
    return t;
}

// The loaded catalogue, or nothing with the reason logged and reported as a "catalogue"
// happening (what `quillmere-cli app` prints), so a broken file is seen at once.
template <class Catalogue>
std::shared_ptr<const Catalogue> Loaded(engine::World& world, const char* file, engine::Result<Catalogue> r) {
    // The file is read before this call and the result handed in, so one template serves the three
    // catalogues. A failure is not fatal: the caller stores the null and the rest of the menu is
    // still built.
    if (!r) {
        engine::Log::Error(r.error());
        // The record is put together only when something wants happenings; the log line above is
        // written either way.
        if (world.Happenings().Wanted()) {
            engine::JsonValue fields = engine::JsonValue::MakeObject();
            fields.Set("file", engine::JsonValue::MakeString(file));
            fields.Set("error", engine::JsonValue::MakeString(r.error()));
            world.Happenings().Post("catalogue", fields);
        }
        return nullptr;
    }
    // The catalogue is moved out of the result rather than copied, and shared as const, so no
    // holder of the pointer can change the data under another.
    return std::make_shared<const Catalogue>(std::move(r).value());
}

// Loaded once per menu build and shared by the menu's figure, the skin preview and the figures in
// the skin rows. On failure the error is logged and null is returned, and the layout is built the
// same way with figures that have no skeleton.
std::shared_ptr<const engine::SkeletonData> HeroFigure(engine::World& world) {
    engine::Result<engine::SkeletonDataPtr> r = engine::SkeletonData::Load(world.GetResources(), "skeletons/hero.json");
    if (!r) engine::Log::Error(r.error());
    return std::move(r).ValueOr(nullptr);
}

// The data may be null, as it is for the library's figure. The figure is given the "idle"
// animation, looped, so code that puts another skeleton on it should keep that name in mind.
engine::ui::UiSkeletonFigure* Figure(const std::string& name, SceneObject* parent, Vector2 size,
                                     const std::shared_ptr<const engine::SkeletonData>& data, float unitsHigh) {
    RectTransform* rt = UiBuilder::CreateRect(name, parent, size);
    rt->mouseFilter = engine::ui::MouseFilter::Pass;
    auto* f = rt->Owner().AddBehaviour<engine::ui::UiSkeletonFigure>();
    f->skeletonData = data;
    f->unitsHigh = unitsHigh;
    f->loop = true;
    f->SetAnimationName("idle");
    return f;
}

// The menu's layout builds each pooled template once a run: the pool tells templates apart by
// identity, so each must be the same object whichever time the menu is opened.
template <class Build>
const engine::TemplatePtr& Once(engine::TemplatePtr& slot, const char* name, Build build) {
    // Once the slot is filled the build argument is ignored, along with whatever it captured. A
    // later call with other values still returns the first template, so nothing that differs
    // between two openings of the menu belongs in a build function.
    if (!slot) slot = engine::MakeTemplate(name, build);
    return slot;
}

// ---- level select

const engine::TemplatePtr& LevelButtonTemplate() {
    // The slot lives as long as its thread, so the reference returned stays good between menu
    // loads. Another thread would get a template of its own, with a different identity.
    thread_local engine::TemplatePtr made;
    return Once(made, "levelPf", [](SceneObject& root) {
        RectTransform* rt = root.AddBehaviour<RectTransform>();
        // Matches the cellSize of the grid in BuildLevelScreen; change the two together.
        rt->sizeDelta = {200, 200};
        Image* image = root.AddBehaviour<Image>();
        image->SetSprite(UiArt::Sprite("ui/button_blue_medium"));
        image->SetSliced(UiArt::SliceOf("ui/button_blue_medium"));
        // Put together by hand on the root the template hands over, because MakeButton would
        // create an object of its own under a parent. For that reason the Clicker is added here
        // too.
        root.AddBehaviour<Button>();
        root.AddBehaviour<screens::Clicker>();
        Text* t = Label("Text", &root, "Level 1", 46, {190, 150});
        RectOf(t->OwnerPtr())->Stretch(8, 20, 8, 30);
        Image* mark = Picture("mark", &root, "ui/check", {60, 60});
        // The tick stands out 14 past the top right corner. The grid leaves 28 between cells, so
        // it stays clear of the neighbouring button.
        RectOf(mark->OwnerPtr())->Place({1, 1}, {14, 14}, {60, 60});
    });
}

// The order inside is the one the other modal builders follow: card and root first, then the
// behaviours on the root, the contents on the card, the references, and last the root is switched
// off.
SceneObject* BuildLevelScreen(SceneObject* canvas, screens::MenuManager& menu) {
    SceneObject* root = nullptr;
    SceneObject* card = ModalScreen(canvas, "levelScreen", {1000, 1640}, "Levels", root);
    auto* screen = root->AddBehaviour<screens::LevelScreen>();
    root->AddBehaviour<screens::ScreenTransition>();
    Button* close = CloseButton(card, "closeBtn");
    engine::Ref<SceneObject> self(root);
    // The listener holds a Ref and asks it for the object at each press, so a press that comes
    // after the root is gone does nothing. It counts on the ScreenTransition added to the root
    // above, which it uses without a check.
    close->AddListener([self] {
        if (SceneObject* s = self.Get()) s->GetBehaviour<screens::ScreenTransition>()->Close();
    });
    engine::ui::ScrollRect* scroll = UiBuilder::CreateScrollView("levelScroll", card, {900, 1380});
    RectOf(scroll->OwnerPtr())->Place({0.5f, 0}, {0, 40}, {900, 1380});
    auto* grid = scroll->content->Owner().AddBehaviour<engine::ui::GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {28, 28};
    // Four cells of 200 and three gaps of 28 make 884, which fits the view's width of 900. A fifth
    // column would need 1112.
    grid->columns = 4;
    grid->padding = {0, 0, 20, 30};
    grid->fitContent = true;
    screen->levelPf = LevelButtonTemplate();
    // The list is left empty here. The screen gets the template and the container, and the copies
    // are made from those.
    screen->container = scroll->content;
    screen->scroll = RefTo(scroll);
    // Switched off once the wiring is done, so the menu opens with its main view showing. The
    // settings, skin, shop and library screens end their builders the same way.
    root->SetActive(false);
    menu.levelScreen = RefTo(screen);
    return root;
}

// ---- settings

screens::SwitchToggle* Switch(const std::string& name, SceneObject* parent, screens::SwitchToggleType type, Vector2 at) {
    RectTransform* rt = UiBuilder::CreateRect(name, parent, {220, 110});
    rt->Place({1, 0.5f}, at, {220, 110});
    rt->Owner().AddBehaviour<engine::ui::Toggle>();
    // The track shows its "on" art while the handle below stands at the off place, so the authored
    // state is not a consistent one. The switch must be set from the saved value before it is
    // seen.
    Image* track = UiBuilder::CreateImage("Background", rt->OwnerPtr(), UiArt::Sprite("ui/toggle_track_on"), {220, 110});
    RectOf(track->OwnerPtr())->Stretch();
    Image* knob = UiBuilder::CreateImage("Handle", track->OwnerPtr(), UiArt::Sprite("ui/toggle_knob"), {96, 96});
    // authored at the off place; on is its mirror
    RectOf(knob->OwnerPtr())->Place({0.5f, 0.5f}, {-55, 0}, {96, 96});
    auto* sw = rt->Owner().AddBehaviour<screens::SwitchToggle>();
    sw->switchToggleType = type;
    sw->uiHandleRectTransfrom = RefTo(RectOf(knob->OwnerPtr()));
    sw->backgroundOnImage = UiArt::Sprite("ui/toggle_track_on");
    sw->backgroundOffImage = UiArt::Sprite("ui/toggle_track_off");
    sw->handleImageOn = UiArt::Sprite("ui/toggle_knob");
    // The handle has the same art in both states; the state is told by its side and by the track's
    // colour.
    sw->handleImageOff = UiArt::Sprite("ui/toggle_knob");
    return sw;
}

// The offset y runs down from the card's top, so it is negative. Rows are 160 high and the two
// callers are 190 apart, which leaves 30 between them.
void SettingRow(SceneObject* card, const std::string& caption, const std::string& icon, float y, const std::string& switchName,
                screens::SwitchToggleType type) {
    Image* row = Sliced(switchName + "Row", card, "ui/slot", {760, 160});
    RectOf(row->OwnerPtr())->Place({0.5f, 1}, {0, y}, {760, 160});
    Image* i = Picture("icon", row->OwnerPtr(), icon, {100, 100});
    RectOf(i->OwnerPtr())->Place({0, 0.5f}, {60, 0}, {100, 100});
    Text* t = Label("caption", row->OwnerPtr(), caption, 64, {320, 100}, kInk, 0);
    t->alignment = TextAnchor::MiddleLeft;
    // The caption ends at 220 + 280 = 500, exactly where the switch begins: 760 less its inset of
    // 40 and its width of 220. A longer caption has to shrink or wrap, not widen its box.
    RectOf(t->OwnerPtr())->Place({0, 0.5f}, {220, 0}, {280, 100});
    Switch(switchName, row->OwnerPtr(), type, {-40, 0});
}

SceneObject* BuildSettingScreen(SceneObject* canvas, screens::MenuManager& menu) {
    SceneObject* root = nullptr;
    SceneObject* card = ModalScreen(canvas, "settingScreen", {900, 1120}, "Settings", root);
    auto* screen = root->AddBehaviour<screens::SettingScreen>();
    root->AddBehaviour<screens::ScreenTransition>();
    screen->closeBtn = RefTo(CloseButton(card, "closeBtn"));
    SettingRow(card, "Music", "ui/icon_music", -250, "Music", screens::SwitchToggleType::Music);
    SettingRow(card, "Sound", "ui/icon_sound", -440, "Sound", screens::SwitchToggleType::Sound);
    Button* rate = MakeButton("rateUsBtn", card, "ui/button_green_medium", {620, 150}, "Rate us", 62, "ui/icon_star");
    RectOf(rate->OwnerPtr())->Place({0.5f, 1}, {0, -700}, {620, 150});
    screen->rateUsBtn = RefTo(rate);
    // One language only: shown for what it is, not as a control that seems to fail.
    Button* language = MakeButton("languageBtn", card, "ui/button_grey_medium", {620, 130}, "English", 54, "ui/icon_globe");
    RectOf(language->OwnerPtr())->Place({0.5f, 1}, {0, -880}, {620, 130});
    language->SetInteractable(false);
    screen->languageBtn = RefTo(language);
    root->SetActive(false);
    menu.settingScreen = RefTo(screen);
    return root;
}

// ---- hero skins

// A panel of a slot, filling it; its hero figure and action button are added by the caller.
SceneObject* SkinPanel(const std::string& name, SceneObject* slot) {
    // The size given here is replaced by the stretch, so a panel follows its slot. The five panels
    // of a slot cover the same area and none is switched off in the template, so it falls to the
    // item view to leave the right one showing.
    RectTransform* panel = UiBuilder::CreateRect(name, slot, {300, 440});
    panel->Stretch();
    panel->mouseFilter = engine::ui::MouseFilter::Pass;
    return panel->OwnerPtr();
}

// A panel's hero figure: a stage image with the button a tap on the hero presses, the figure on it.
void SkinFigure(SceneObject* panel, const std::shared_ptr<const engine::SkeletonData>& hero) {
    // The object names "figure" and "skeleton" are the same in each panel, which lets one lookup
    // serve the five of them. The button tints when pressed, since the stage has no pressed sprite
    // set here.
    Button* stage = UiBuilder::CreateButton("figure", panel, UiArt::Sprite("ui/stage"), {240, 270});
    RectOf(stage->OwnerPtr())->Place({0.5f, 1}, {0, -20}, {240, 270});
    stage->pressedColor = {0.85f, 0.85f, 0.95f, 1};
    engine::ui::UiSkeletonFigure* f = Figure("skeleton", stage->OwnerPtr(), {240, 270}, hero, 1.1f);
    RectOf(f->OwnerPtr())->Stretch();
}

const engine::TemplatePtr& SkinRowTemplate(std::shared_ptr<const engine::SkeletonData> hero) {
    thread_local engine::TemplatePtr made;
    // The skeleton is captured by value, so the build function keeps it alive for as long as the
    // function itself is kept. Only the first call's skeleton counts; see Once.
    return Once(made, "heroSkinItemViewPf", [hero](SceneObject& root) {
        RectTransform* rt = root.AddBehaviour<RectTransform>();
        rt->sizeDelta = {960, 460};
        auto* group = root.AddBehaviour<screens::GroupHeroSkinItemView>();
        for (int i = 0; i < 3; ++i) {
            Image* card = Sliced("slot" + std::to_string(i + 1), &root, "ui/slot", {300, 450});
            // The three slots stand at -320, 0 and 320. At 300 wide they leave gaps of 20 and take
            // up 940 of the row's 960.
            RectOf(card->OwnerPtr())->Place({0.5f, 0.5f}, {static_cast<float>(i - 1) * 320.0f, 0}, {300, 450});
            SceneObject* slot = card->OwnerPtr();
            auto* view = slot->AddBehaviour<screens::HeroSkinItemView>();
            view->graySp = UiArt::Sprite("ui/button_grey_medium");
            view->goldSp = UiArt::Sprite("ui/button_gold_medium");

            SceneObject* used = SkinPanel("used", slot);
            Image* mark = Picture("usedImg", used, "ui/check", {80, 80});
            RectOf(mark->OwnerPtr())->Place({1, 1}, {-40, -40}, {80, 80});
            SkinFigure(used, hero);  // second child of the worn panel
            Button* usedBtn = MakeButton("usedBtn", used, "ui/button_blue_medium", {250, 100}, "Worn", 48);
            RectOf(usedBtn->OwnerPtr())->Place({0.5f, 0}, {0, 45}, {250, 100});
            usedBtn->SetInteractable(false);
            // The panel's children so far are mark, figure, button. Moving the button to 0 gives
            // button, mark, figure, and moving the mark to 2 on the next line gives button,
            // figure, mark. The figure ends at index 1 and the tick is drawn in front of it. Both
            // moves are needed, in this order.
            usedBtn->Owner().SetSiblingIndex(0);  // keeps the figure the second child
            mark->Owner().SetSiblingIndex(2);
            view->used = RefTo(RectOf(used));
            view->usedBtn = RefTo(usedBtn);
            view->usedImg = RefTo(mark);

            SceneObject* coin = SkinPanel("buyByCoin", slot);
            // Here and in the three panels below, the figure is the first child and the action
            // button the second, unlike the worn panel.
            SkinFigure(coin, hero);
            Button* coinBtn = MakeButton("buyByCoinBtn", coin, "ui/button_gold_medium", {250, 100}, {}, 0);
            RectOf(coinBtn->OwnerPtr())->Place({0.5f, 0}, {0, 45}, {250, 100});
            Picture("coin", coinBtn->OwnerPtr(), "ui/coin", {64, 64});
            RectOf(coinBtn->Owner().FindChild("coin"))->Place({0, 0.5f}, {22, 0}, {64, 64});
            Text* price = Label("coinTxt", coinBtn->OwnerPtr(), "0", 48, {160, 90});
            // The price box starts at 250 - 14 - 150 = 86, right where the coin ends (22 + 64), so
            // the two do not overlap however many digits fill the box.
            RectOf(price->OwnerPtr())->Place({1, 0.5f}, {-14, 0}, {150, 90});
            view->buyByCoin = RefTo(RectOf(coin));
            view->buyByCoinBtn = RefTo(coinBtn);
            view->coinTxt = RefTo(price);

            SceneObject* ad = SkinPanel("viewAd", slot);
            SkinFigure(ad, hero);
            Button* adBtn = MakeButton("viewAdBtn", ad, "ui/button_green_medium", {250, 100}, {}, 0);
            RectOf(adBtn->OwnerPtr())->Place({0.5f, 0}, {0, 45}, {250, 100});
            // Made before the video icon so that it takes the first place among the button's
            // children; swapping the two would change which child is the count.
            Text* count = Label("count", adBtn->OwnerPtr(), "AD(0/0)", 40, {150, 90});  // first child
            RectOf(count->OwnerPtr())->Place({1, 0.5f}, {-16, 0}, {150, 90});
            Picture("video", adBtn->OwnerPtr(), "ui/video", {64, 64});
            RectOf(adBtn->Owner().FindChild("video"))->Place({0, 0.5f}, {18, 0}, {64, 64});
            view->viewAd = RefTo(RectOf(ad));
            view->viewAdBtn = RefTo(adBtn);

            SceneObject* free = SkinPanel("facebook", slot);
            SkinFigure(free, hero);
            Button* fb = MakeButton("fbBtn", free, "ui/button_green_medium", {250, 100}, "Free", 52);
            RectOf(fb->OwnerPtr())->Place({0.5f, 0}, {0, 45}, {250, 100});
            view->facebook = RefTo(RectOf(free));
            view->fbBtn = RefTo(fb);

            SceneObject* select = SkinPanel("selectRect", slot);
            SkinFigure(select, hero);
            Button* wear = MakeButton("selectBtn", select, "ui/button_blue_medium", {250, 100}, "Wear", 52);
            RectOf(wear->OwnerPtr())->Place({0.5f, 0}, {0, 45}, {250, 100});
            view->selectRect = RefTo(RectOf(select));
            view->selectBtn = RefTo(wear);

            // The group gets the slots' rects from left to right, so the position in this list is
            // the column in the row.
            group->heroSkinItemViews.push_back(RefTo(RectOf(slot)));
        }
    });
}

// The catalogue is not set here. BuildMenuScreens puts it on the returned screen, after this
// function has already switched the root off.
screens::HeroSkinScreen* BuildHeroSkinScreen(SceneObject* canvas, screens::MenuManager& menu,
                                 const std::shared_ptr<const engine::SkeletonData>& hero) {
    SceneObject* root = nullptr;
    SceneObject* card = ModalScreen(canvas, "heroSkinScreen", {1040, 1820}, "Heroes", root, 84);
    auto* screen = root->AddBehaviour<screens::HeroSkinScreen>();
    root->AddBehaviour<screens::ScreenTransition>();
    screen->homeBtn = RefTo(CloseButton(card, "homeBtn"));
    SceneObject* pill = nullptr;
    Text* coins = CoinPill(card, "coinView", {0, 1}, {40, -50}, &pill, 320, 56);
    // One text is shared by two behaviours: the screen's own coinTxt and the CoinView on the pill
    // both point at it.
    screen->coinTxt = RefTo(coins);
    // The balance is also the way to the shop, as on the menu: a coin counter naming the shop.
    Button* toShop = pill->AddBehaviour<Button>();
    pill->AddBehaviour<screens::Clicker>();
    // Its shopScreen stays unset for now, because the shop is built after this screen.
    // BuildMenuScreens fills it in for each counter it finds.
    auto* coinView = pill->AddBehaviour<screens::CoinView>();
    coinView->coinTxt = RefTo(coins);
    screen->shopBtn = RefTo(toShop);

    Image* stage = Picture("previewStage", card, "ui/stage", {400, 470});
    RectOf(stage->OwnerPtr())->Place({0.5f, 1}, {0, -220}, {400, 470});
    // A sibling of the stage and not a child, at the same place and size. It is made after the
    // stage, so it draws in front; moving one means moving the other.
    engine::ui::UiSkeletonFigure* preview = Figure("skeletonGraphic", card, {400, 470}, hero, 1.1f);
    RectOf(preview->OwnerPtr())->Place({0.5f, 1}, {0, -220}, {400, 470});
    screen->skeletonGraphic = RefTo(preview);

    engine::ui::ScrollRect* scroll = UiBuilder::CreateScrollView("skinScroll", card, {980, 1060});
    // The list's top is 1090 above the card's foot and the preview's lower edge is at 1820 - 220 -
    // 470 = 1130, so 40 stays free between them.
    RectOf(scroll->OwnerPtr())->Place({0.5f, 0}, {0, 30}, {980, 1060});
    auto* list = scroll->content->Owner().AddBehaviour<engine::ui::VerticalLayoutGroup>();
    list->spacing = 20;
    // The side padding of 10 and the row width of 960 add up to the view's 980.
    list->padding = {10, 10, 10, 10};
    list->fitContent = true;
    screen->container = scroll->content;
    screen->heroSkinItemViewPf = SkinRowTemplate(hero);
    // Hung on the scroll view rather than on its content, so the layout group does not line it up
    // as a row and it does not scroll away.
    screen->unavailableTxt = RefTo(Unavailable(scroll->OwnerPtr(), "The hero wardrobe"));
    RectOf(screen->unavailableTxt->OwnerPtr())->Place({0.5f, 0.5f}, {0, 0}, {760, 300});
    root->SetActive(false);
    menu.heroSkinScreen = RefTo(screen);
    (void)coinView;
    return screen;
}

// ---- shop

const engine::TemplatePtr& ShopItemTemplate() {
    thread_local engine::TemplatePtr made;
    return Once(made, "shopItemPf", [](SceneObject& root) {
        RectTransform* rt = root.AddBehaviour<RectTransform>();
        rt->sizeDelta = {860, 214};
        Image* card = root.AddBehaviour<Image>();
        card->SetSprite(UiArt::Sprite("ui/slot"));
        card->SetSliced(UiArt::SliceOf("ui/slot"));
        auto* view = root.AddBehaviour<screens::ShopItemView>();
        Image* icon = Picture("icon", &root, "ui/coin", {150, 150});
        RectOf(icon->OwnerPtr())->Place({0, 0.5f}, {34, 4}, {150, 150});
        view->icon = RefTo(icon);
        RectTransform* coinRect = UiBuilder::CreateRect("coinRect", &root, {320, 120});
        // The coin amount here and infoTxt below share the same place, so an item is meant to fill
        // one of them. The info text starts empty and would otherwise run across the amount.
        coinRect->Place({0, 0.5f}, {210, 0}, {360, 120});
        coinRect->mouseFilter = engine::ui::MouseFilter::Pass;
        Picture("coin", coinRect->OwnerPtr(), "ui/coin", {80, 80});
        RectOf(coinRect->Owner().FindChild("coin"))->Place({0, 0.5f}, {0, 0}, {80, 80});
        Text* amount = Label("amountTxt", coinRect->OwnerPtr(), "0", 72, {230, 110}, kGold, 7);
        amount->alignment = TextAnchor::MiddleLeft;
        RectOf(amount->OwnerPtr())->Place({0, 0.5f}, {96, 0}, {260, 110});
        view->coinRect = RefTo(coinRect);
        view->amountTxt = RefTo(amount);
        Text* info = Label("infoTxt", &root, "", 64, {320, 110}, kInk, 0);
        info->alignment = TextAnchor::MiddleLeft;
        RectOf(info->OwnerPtr())->Place({0, 0.5f}, {210, 0}, {360, 110});
        view->infoTxt = RefTo(info);
        Button* buy = MakeButton("buyBtn", &root, "ui/button_green_medium", {240, 130}, "0$", 58);
        // The button begins at 860 - 30 - 240 = 590, and the text area ends at 210 + 360 = 570,
        // which leaves 20 between them.
        RectOf(buy->OwnerPtr())->Place({1, 0.5f}, {-30, 0}, {240, 130});
        view->buyBtn = RefTo(buy);
        // MakeButton makes the "Text" child only for a label that is not empty, so the placeholder
        // "0$" must stay: with an empty string the lookup would find nothing and be used all the
        // same.
        view->priceTxt = RefTo(buy->Owner().FindChild("Text")->GetBehaviour<Text>());
    });
}

// Takes no menu, unlike the other builders: the screen is returned because the coin counters need
// it as well as the menu, and the caller hands it to both.
screens::ShopScreen* BuildShopScreen(SceneObject* canvas, std::shared_ptr<const screens::ShopDatas> catalogue) {
    SceneObject* root = nullptr;
    SceneObject* card = ModalScreen(canvas, "shopScreen", {1000, 1640}, "Shop", root);
    auto* screen = root->AddBehaviour<screens::ShopScreen>();
    root->AddBehaviour<screens::ScreenTransition>();
    screen->backBtn = RefTo(CloseButton(card, "backBtn"));
    screen->coinTxt = RefTo(CoinPill(card, "coinView", {0, 1}, {40, -50}, nullptr, 320, 56));
    RectTransform* list = UiBuilder::CreateRect("container", card, {880, 1000});
    list->Place({0.5f, 1}, {0, -220}, {880, 1000});
    list->mouseFilter = engine::ui::MouseFilter::Pass;
    auto* stack = list->Owner().AddBehaviour<engine::ui::VerticalLayoutGroup>();
    // This list does not scroll. Four items of 214 with three gaps of 26 take 934 of the 1000
    // available, and a fifth would need 1174 and run into the video button.
    stack->spacing = 26;
    screen->container = RefTo(list);
    screen->shopItemPf = ShopItemTemplate();
    // May be null when the file failed to load; the unavailable text below is there for that case.
    screen->shopDatas = std::move(catalogue);
    screen->unavailableTxt = RefTo(Unavailable(card, "The shop"));
    // The amount in this label is plain text. Nothing in this layout sets what a video pays, so
    // the two have to be kept in step by hand.
    Button* video = MakeButton("moreCoinByVideo", card, "ui/button_gold_medium", {760, 170}, "+500 for a video", 60, "ui/video");
    RectOf(video->OwnerPtr())->Place({0.5f, 0}, {0, 150}, {760, 170});
    screen->moreCoinByVideo = RefTo(video);
    root->SetActive(false);
    return screen;
}

// ---- library

constexpr float kLibraryCell = 214;  // four to a row, the fourteen listed fill the card

const engine::TemplatePtr& LibraryItemTemplate() {
    thread_local engine::TemplatePtr made;
    return Once(made, "libraryItemViewPf", [](SceneObject& root) {
        RectTransform* rt = root.AddBehaviour<RectTransform>();
        rt->sizeDelta = {kLibraryCell, kLibraryCell};
        rt->mouseFilter = engine::ui::MouseFilter::Pass;
        auto* view = root.AddBehaviour<screens::LibraryItemView>();
        // The card is the button; the selection frame goes in front of it as the item's first
        // child, so it draws behind the card and the icon and shows as a glow around them.
        Button* main = UiBuilder::CreateButton("mainBtn", &root, UiArt::Sprite("ui/slot"), {kLibraryCell, kLibraryCell});
        // A fixed slice scale is used here instead of one from SliceScale, and the button is built
        // without MakeButton, which is why the Clicker is added by hand two lines below.
        main->Owner().GetBehaviour<Image>()->SetSliced(UiArt::SliceOf("ui/slot"), 0.6f);
        RectOf(main->OwnerPtr())->Stretch();
        main->Owner().AddBehaviour<screens::Clicker>();
        Image* icon = Picture("icon", &root, "ui/coin", {180, 180});
        RectOf(icon->OwnerPtr())->Place({0.5f, 0.5f}, {0, 6}, {180, 180});
        // The padlock and its level sit inside the card's corner and foot, over a dimmed icon.
        Image* lock = Picture("lockImg", &root, "item_padlock", {76, 76});
        RectOf(lock->OwnerPtr())->Place({1, 1}, {-22, -14}, {76, 76});
        Text* level = Label("lvlUnlockTxt", &root, "Lv:1", 44, {kLibraryCell - 20, 56}, engine::Color::White(), 6);
        RectOf(level->OwnerPtr())->Place({0.5f, 0}, {0, 12}, {kLibraryCell - 20, 56});
        view->icon = RefTo(icon);
        view->lockImg = RefTo(lock);
        view->lvlUnlockTxt = RefTo(level);
        view->mainBtn = RefTo(main);
    });
}

SceneObject* BuildLibraryScreen(SceneObject* canvas, screens::MenuManager& menu, std::shared_ptr<const screens::LibraryDatas> catalogue) {
    SceneObject* root = nullptr;
    SceneObject* card = ModalScreen(canvas, "libraryScreen", {1040, 1820}, "Library", root);
    auto* screen = root->AddBehaviour<screens::LibraryScreen>();
    root->AddBehaviour<screens::ScreenTransition>();
    screen->backBtn = RefTo(CloseButton(card, "backBtn"));

    Image* stage = Picture("figureStage", card, "ui/stage", {460, 480});
    RectOf(stage->OwnerPtr())->Place({0, 1}, {40, -200}, {460, 480});
    // Starts without a skeleton, just as the name and the two lines beside it start empty. The
    // layout only gives them their places, and the screen holds the references through which they
    // are filled.
    engine::ui::UiSkeletonFigure* figure = Figure("skeletonGraphic", card, {440, 460}, nullptr, 1.7f);
    RectOf(figure->OwnerPtr())->Place({0, 1}, {50, -200}, {440, 460});
    screen->skeletonGraphic = RefTo(figure);
    Text* name = Label("libInfoName", card, "", 72, {480, 110}, kGold, 7);
    // The text column starts at 1040 - 40 - 480 = 520, which is 20 to the right of the stage's
    // edge at 500. The boxes go down without touching: the name ends at 340, the first line runs
    // from 360 to 510 and the second starts at 520.
    RectOf(name->OwnerPtr())->Place({1, 1}, {-40, -230}, {480, 110});
    Text* line1 = Label("des1", card, "", 46, {480, 150}, kInk, 0);
    RectOf(line1->OwnerPtr())->Place({1, 1}, {-40, -360}, {480, 150});
    Text* line2 = Label("des2", card, "", 46, {480, 150}, kInk, 0);
    RectOf(line2->OwnerPtr())->Place({1, 1}, {-40, -520}, {480, 150});
    screen->libInfoName = RefTo(name);
    screen->des1 = RefTo(line1);
    screen->des2 = RefTo(line2);

    engine::ui::ScrollRect* scroll = UiBuilder::CreateScrollView("libraryScroll", card, {960, 1080});
    RectOf(scroll->OwnerPtr())->Place({0.5f, 0}, {0, 40}, {960, 1080});
    auto* grid = scroll->content->Owner().AddBehaviour<engine::ui::GridLayoutGroup>();
    grid->cellSize = {kLibraryCell, kLibraryCell};
    grid->spacing = {24, 30};
    // Across, four cells and three gaps of 24 take 928 of 960. Down, four rows hold sixteen items
    // in 946, or 1006 with the padding, which fits the view's 1080; a fifth row makes the list
    // scroll.
    grid->columns = 4;
    grid->padding = {0, 0, 30, 30};
    grid->fitContent = true;
    screen->container = scroll->content;
    screen->libraryItemViewPf = LibraryItemTemplate();
    screen->libraryDatas = std::move(catalogue);
    screen->unavailableTxt = RefTo(Unavailable(scroll->OwnerPtr(), "The library"));
    RectOf(screen->unavailableTxt->OwnerPtr())->Place({0.5f, 0.5f}, {0, 0}, {760, 300});

    // The selection frame: drawn behind the selected item's icon, larger than the item.
    Image* frame = Sliced("selectRect", root, "ui/frame", {kLibraryCell + 44, kLibraryCell + 44});
    RectOf(frame->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    screen->selectRect = RefTo(RectOf(frame->OwnerPtr()));
    frame->Owner().SetActive(false);
    root->SetActive(false);
    menu.libraryScreen = RefTo(screen);
    return root;
}

// ---- the main menu

void BuildMainMenu(SceneObject* canvas, screens::MenuManager*& out, const std::shared_ptr<const engine::SkeletonData>& hero) {
    // Creation order is drawing order here: sky, glitter, hills, then the menu's own objects in
    // front. The modal screens are added to the same canvas afterwards and so cover all of this.
    Image* sky = UiBuilder::CreateImage("sky", canvas, UiArt::Sprite("theme1_bg1"), {1080, 1920});
    RectOf(sky->OwnerPtr())->fillScreen = true;
    RectOf(sky->OwnerPtr())->Stretch();
    // Glitter drifting over the sky: one small square tile repeated across a rect wide and tall
    // enough for any window from 9:20 to 5:2, scrolled by SrollBg.
    Image* glitter = UiBuilder::CreateImage("skyGlitter", canvas, UiArt::Sprite("ui/sparkles"), {4800, 2400});
    RectOf(glitter->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    // 4800 / 40 and 2400 / 20 both come to 120, so the tile stays square. When the rect changes
    // size, the tiling must change in the same proportion.
    glitter->textureTiling = {40, 20};
    glitter->color = {1, 1, 1, 0.4f};
    // The behaviour sits on the canvas and is pointed at the glitter object, so the sky and the
    // hills stay still.
    canvas->AddBehaviour<services::SrollBg>()->background = engine::Ref<SceneObject>(glitter->OwnerPtr());
    Image* hills = UiBuilder::CreateImage("hills", canvas, UiArt::Sprite("theme1_bg2"), {1080, 1920});
    RectOf(hills->OwnerPtr())->fillScreen = true;
    RectOf(hills->OwnerPtr())->Stretch();
    RectOf(hills->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    // The three background images leave presses alone, so a tap beside the buttons is not taken by
    // the scenery.
    RectOf(sky->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;

    RectTransform* rootRect = UiBuilder::CreateRect("menu", canvas, {1080, 1920});
    rootRect->Stretch();
    rootRect->mouseFilter = engine::ui::MouseFilter::Pass;
    SceneObject* root = rootRect->OwnerPtr();
    auto* menu = root->AddBehaviour<screens::MenuManager>();
    root->AddBehaviour<engine::ui::UiScreen>();
    // Handed out through the reference because the other screens' builders write themselves into
    // this menu; the caller must run this function before them.
    out = menu;

    Text* logo = Label("logo", root, "Quillmere", 170, {1000, 220}, kGold, 12);
    RectOf(logo->OwnerPtr())->Place({0.5f, 1}, {0, -248}, {1000, 220});
    Image* ribbon = Sliced("levelRibbon", root, "ui/button_blue_medium", {420, 110});
    RectOf(ribbon->OwnerPtr())->Place({0.5f, 1}, {0, -470}, {420, 110});
    RectOf(ribbon->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Pass;
    Text* level = Label("levelTxt", ribbon->OwnerPtr(), "Level 1", 64, {400, 100});
    RectOf(level->OwnerPtr())->Stretch();
    menu->levelTxt = RefTo(level);

    // The pedestal and the hero on it hang from the bottom edge together, so the hero stands on
    // the top face on a screen of any height (a tall phone has more sky above them).
    Image* pedestal = Picture("pedestal", root, "theme1_block_unlock", {360, 540});
    RectOf(pedestal->OwnerPtr())->Place({0.5f, 0}, {0, 360}, {360, 540});
    // feet on the pedestal's top face: a sixth of the block's height below its top
    engine::ui::UiSkeletonFigure* preview = Figure("skeletonGraphic", root, {560, 560}, hero, 1.05f);
    // The pedestal's top is at 360 + 540 = 900, and a sixth of its height, 90, puts the face at
    // 810. The figure's box starts at 799, and its origin, 2 % up a box of 560, adds 11, which
    // brings the feet to 810. Changing any of these numbers lifts the hero off the block or sinks
    // him in.
    preview->origin = {0.5f, 0.02f};
    RectOf(preview->OwnerPtr())->Place({0.5f, 0}, {0, 799}, {560, 560});
    menu->skeletonGraphic = RefTo(preview);

    Button* play = MakeButton("playBtn", root, "ui/button_green_medium", {600, 200}, "PLAY", 100, "ui/icon_play");
    // Covers 480 to 680 above the bottom edge, in front of the pedestal and below the hero's feet
    // at 810. It hangs from the bottom like them, so the three keep their places on a taller
    // screen.
    RectOf(play->OwnerPtr())->Place({0.5f, 0}, {0, 480}, {600, 200});
    menu->playBtn = RefTo(play);

    // top corners: settings and ad removal on the left, the coins on the right; below the top
    // 6 % of the screen, where a notch or a status bar sits
    Button* settings = MakeButton("settingBtn", root, "ui/button_blue_medium", {150, 150}, {}, 0, "ui/icon_settings");
    // On the 1920 reference height 6 % is about 115, so an offset of 130 clears it.
    RectOf(settings->OwnerPtr())->Place({0, 1}, {40, -130}, {150, 150});
    menu->settingBtn = RefTo(settings);
    Button* noAds = MakeButton("removeAdBtn", root, "ui/button_red_medium", {150, 150}, {}, 0, "ui/icon_noads");
    // 210 is the settings button's inset of 40, its width of 150 and a gap of 20.
    RectOf(noAds->OwnerPtr())->Place({0, 1}, {210, -130}, {150, 150});
    menu->removeAdBtn = RefTo(noAds);
    SceneObject* pill = nullptr;
    Text* coins = CoinPill(root, "coinView", {1, 1}, {-40, -130}, &pill);
    // The pill is a plain image until now; these behaviours turn the balance into a button. Its
    // CoinView gets the shop later, in BuildMenuScreens.
    pill->AddBehaviour<Button>();
    pill->AddBehaviour<screens::Clicker>();
    auto* coinView = pill->AddBehaviour<screens::CoinView>();
    coinView->coinTxt = RefTo(coins);
    menu->coinTxt = RefTo(coins);

    // the bottom row: the screens this menu opens
    Button* map = IconButton("mapBtn", root, "ui/button_blue_medium", "ui/icon_map", "Levels", {-390, 250}, {0.5f, 0});
    engine::Ref<screens::MenuManager> self(menu);
    // This button is not stored in a field of the menu, unlike the rest of the row, so its press
    // is wired here. The Ref is checked at each press in case the menu is gone by then.
    map->AddListener([self] {
        if (screens::MenuManager* m = self.Get()) m->MapClicked();
    });
    menu->skinBtn = RefTo(IconButton("skinBtn", root, "ui/button_blue_medium", "ui/icon_skin", "Heroes", {-130, 250}, {0.5f, 0}));
    menu->libraryBtn = RefTo(IconButton("libraryBtn", root, "ui/button_blue_medium", "ui/icon_library", "Library", {130, 250}, {0.5f, 0}));
    // Built by hand and not through SoonButton, which is fixed at 150, so that it keeps the size
    // of its neighbours.
    Button* shop = IconButton("shopBtn", root, "ui/button_grey_medium", "ui/icon_shop", "Offers", {390, 250}, {0.5f, 0});
    shop->SetInteractable(false);
    Text* tag = Label("soon", shop->OwnerPtr(), "Soon", 38, {140, 50}, kGold, 5);
    RectOf(tag->OwnerPtr())->Place({0.5f, 1}, {0, -8}, {140, 50});
    menu->shopBtn = RefTo(shop);

    // the sides: services this game does not have yet
    menu->dailyRewardBtn = RefTo(SoonButton("dailyRewardBtn", root, "ui/icon_gift", "Daily", {40, -700}, {0, 1}));
    menu->topBtn = RefTo(SoonButton("topBtn", root, "ui/icon_trophy", "Top", {40, -920}, {0, 1}));
    menu->castleBtn = RefTo(SoonButton("castleBtn", root, "ui/icon_castle", "Castle", {40, -1140}, {0, 1}));
    menu->facebookBtn = RefTo(SoonButton("facebookBtn", root, "ui/icon_friends", "Friends", {-40, -700}, {1, 1}));
    menu->questBtn = RefTo(SoonButton("questBtn", root, "ui/icon_quest", "Quests", {-40, -920}, {1, 1}));
    (void)coinView;
}

}  // namespace

// The steps depend on each other. The main menu comes first because it makes the MenuManager the
// other builders fill in; the shop follows the screens that lead to it; the counters are linked
// once the shop exists; the fade goes on top of them; and the pool is filled last, from the
// templates the screens already use.
void BuildMenuScreens(engine::World& world) {
    engine::ui::Canvas* canvas = UiBuilder::CreateCanvas(world, "MenuCanvas");
    SceneObject* canvasObject = canvas->OwnerPtr();
    const std::shared_ptr<const engine::SkeletonData> hero = HeroFigure(world);
    const engine::Resources& resources = world.GetResources();

    screens::MenuManager* menu = nullptr;
    BuildMainMenu(canvasObject, menu, hero);
    BuildLevelScreen(canvasObject, *menu);
    BuildSettingScreen(canvasObject, *menu);
    screens::HeroSkinScreen* skins = BuildHeroSkinScreen(canvasObject, *menu, hero);
    // When loading fails this is null, and the screen is still there with its unavailable text.
    skins->heroSkinDatas =
        Loaded<progress::HeroSkinDatas>(world, progress::HeroSkinDatas::DefaultPath, progress::HeroSkinDatas::Load(resources));
    BuildLibraryScreen(canvasObject, *menu,
                       Loaded<screens::LibraryDatas>(world, screens::LibraryDatas::DefaultPath, screens::LibraryDatas::Load(resources)));
    // Last, so it opens above the skin screen too.
    screens::ShopScreen* shop = BuildShopScreen(
        canvasObject, Loaded<screens::ShopDatas>(world, screens::ShopDatas::DefaultPath, screens::ShopDatas::Load(resources)));
    menu->shopScreen = engine::Ref<screens::ShopScreen>(shop);
    std::vector<screens::CoinView*> counters;
    // The skin screen's root is already switched off at this point, so the search has to take in
    // inactive objects, which the true asks for. It finds the menu's counter and the skin
    // screen's; the shop's own pill carries no CoinView.
    canvasObject->GetBehavioursInChildren(counters, true);
    for (screens::CoinView* view : counters) view->shopScreen = engine::Ref<screens::ShopScreen>(shop);

    // The run's one fade over its first scene, above everything; every press goes through it.
    Image* fade = UiBuilder::CreateImage("fadeOut", canvasObject, nullptr, {1080, 1920}, {0.05f, 0.06f, 0.16f, 0});
    RectOf(fade->OwnerPtr())->fillScreen = true;
    RectOf(fade->OwnerPtr())->Stretch();
    RectOf(fade->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    canvasObject->AddBehaviour<services::FadeOut>()->image = engine::Ref<Image>(fade);

    // Advance copies for the lists, so the first opening makes nothing during play.
    if (services::ObjectPool* pool = services::ObjectPool::Instance()) {
        // These calls return the same template objects the screens were given, and that identity
        // is how the pool matches the copies made here with later requests.
        pool->CreateSceneObject(*LevelButtonTemplate(), screens::LevelScreen::kLevels);
        pool->CreateSceneObject(*ShopItemTemplate(), 4);
        // One more than the fourteen items the library lists. When a catalogue grows, raise its
        // count here, or the first opening has to make the rest.
        pool->CreateSceneObject(*LibraryItemTemplate(), 15);
        // Three rows of three slots cover nine skins. The template was already built for the skin
        // screen, so the skeleton passed here is not used again.
        pool->CreateSceneObject(*SkinRowTemplate(hero), 3);
    }
}

}  // namespace scenes
