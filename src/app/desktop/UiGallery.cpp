// UiGallery: panels, buttons in three sizes and their looks, icons, a toggle, rich and wrapped
// text, a scrolled level grid, a figure, the focus ring and the hand.
#include "app/desktop/UiGallery.h"

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "screens/UiArt.h"

namespace desktop {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::SpritePtr;
using engine::Vector2;
using namespace engine::ui;

// The screens' own pictures, at their native size.
SpritePtr Ui(const std::string& name) { return screens::UiArt::Sprite("ui/" + name); }
// Builds one scene that shows the UI pieces side by side with the pictures the screens use.
// Register gives the world the builder, and Build then creates the canvas, a card on it and the
// card's rows from top to bottom. Small helpers look up pictures and their slice borders, style
// labels and buttons, and place headings. Positions are fixed numbers measured mostly from the
// card's top centre, so moving one piece means checking its neighbours. One setting, the list's
// scroll position, has to wait until after the build and is left to a small behaviour.
Border SliceOf(const std::string& name) { return screens::UiArt::SliceOf("ui/" + name); }

const Color kInk{0.28f, 0.17f, 0.09f, 1};
const Color kCream{1, 0.97f, 0.88f, 1};

// The callers use the result without a null test, so pass only objects that have a RectTransform.
RectTransform* Rt(engine::Behaviour* b) { return b->Owner().GetBehaviour<RectTransform>(); }

// Alignment is set after creation because CreateText is not given one; the default centres the
// text in its box.
Text* Label(const std::string& name, SceneObject* parent, const std::string& text, float size, Vector2 box, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiBuilder::CreateText(name, parent, text, size, box, color);
    t->alignment = align;
    return t;
}

// Colour and size are joined into the picture name: "green" and "large" give button_green_large,
// with button_green_large_pressed for the held look. Both pictures must exist under that pattern.
Button* SlicedButton(const std::string& name, SceneObject* parent, const std::string& colour, const std::string& size,
                     Vector2 box, const std::string& label, float fontSize) {
    Button* b = UiBuilder::CreateButton(name, parent, Ui("button_" + colour + "_" + size), box, label, fontSize);
    b->Owner().GetBehaviour<Image>()->SetSliced(SliceOf("button_" + colour + "_" + size));
    b->pressedSprite = Ui("button_" + colour + "_" + size + "_pressed");
    // The child named Text is used without a null test and has to exist; only a missing Text
    // behaviour on it is tolerated.
    if (Text* t = b->Owner().FindChild("Text")->GetBehaviour<Text>()) {
        t->color = Color::White();
        t->outlineColor = {0.1f, 0.08f, 0.05f, 0.85f};
        // The outline grows with the lettering: 64 gives 5.12, 44 gives 3.52.
        t->outlineWidth = fontSize * 0.08f;
        // The face's centre sits a little above the middle of the picture.
        Rt(t)->SetAnchoredPosition({0, box.y * 0.04f});
    }
    return b;
}

// y is measured from the parent's top edge with up as positive, so headings further down take
// larger negative values.
void Section(SceneObject* parent, const std::string& title, float y) {
    Text* t = Label("section", parent, title, 40, {900, 60}, kInk, TextAnchor::MiddleLeft);
    Rt(t)->Place({0.5f, 1}, {0, y}, {900, 60});
}

// Scrolls the list part of the way down once the screen is alive (a scene build is too early:
// nothing is laid out until the build ends).
class ScrollOnStart final : public engine::Behaviour {
public:
    engine::Ref<ScrollRect> scroll;
    float to = 0.5f;

protected:
    void OnStart() override {
        // An unset or empty reference is skipped, and the list then stays where it was.
        if (ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(to);
    }
};

}  // namespace

// Nothing is built here; the world gets the function to call for this scene name.
void UiGallery::Register(engine::World& world) { world.RegisterScene(kSceneName, &UiGallery::Build); }

// Creation order matters: the sky comes first, to lie behind the rest, and the focus ring and hand
// come last, to lie over the Play button.
void UiGallery::Build(engine::World& world) {
    Canvas* canvas = UiBuilder::CreateCanvas(world, "GalleryCanvas");
    SceneObject* root = canvas->OwnerPtr();

    // Sky behind everything, to the window's edges.
    Image* sky = UiBuilder::CreateImage("sky", root, nullptr, {100, 100}, {0.42f, 0.68f, 0.86f, 1});
    Rt(sky)->fillScreen = true;
    // The 100 by 100 given at creation is a starting size that stretching replaces.
    Rt(sky)->Stretch();

    Text* title = Label("title", root, "UI Gallery", 96, {1000, 130}, Color::White());
    title->outlineColor = kInk;
    title->outlineWidth = 8;
    Rt(title)->Place({0.5f, 1}, {0, -40}, {1000, 130});
    // With the pivot on the top edge, the -40 is the gap above the title, which then reaches down
    // to 170.
    Rt(title)->pivot = {0.5f, 1};

    // The card every screen sits on.
    Image* panel = UiBuilder::CreateImage("galleryScreen", root, Ui("panel"), {1000, 1680});
    panel->SetSliced(SliceOf("panel"));
    // Centred but 60 lower, the card runs from 780 above the canvas centre to 900 below it, which
    // leaves room for the title.
    Rt(panel)->Place({0.5f, 0.5f}, {0, -60}, {1000, 1680});
    panel->Owner().AddBehaviour<UiScreen>();
    // The pieces below are parented to the card or to something on it, so they move with it.
    SceneObject* card = panel->OwnerPtr();

    Button* close = UiBuilder::CreateButton("closeBtn", card, Ui("close"), {120, 120});
    close->pressedSprite = Ui("close_pressed");
    Rt(close)->Place({1, 1}, {-40, -40}, {120, 120});  // over the corner, inside a phone's edge
    // Set after Place so that the -40 offsets refer to the button's centre: half of 120 is 60, so
    // it sticks out 20 past the card's top and right edges.
    Rt(close)->pivot = {0.5f, 0.5f};

    // Buttons: three sizes, their colours, the pressed and the disabled look.
    Section(card, "Buttons", -70);
    Button* play = SlicedButton("playBtn", card, "green", "large", {400, 140}, "Play", 64);
    // Across the card, this row covers -450 to -50, -30 to 250 and 280 to 440, so a wider button
    // or a shifted centre soon runs into the next one.
    Rt(play)->Place({0.5f, 1}, {-250, -140}, {400, 140});
    Button* next = SlicedButton("btnNext", card, "blue", "medium", {280, 120}, "Next", 52);
    Rt(next)->Place({0.5f, 1}, {110, -150}, {280, 120});
    Button* x2 = SlicedButton("x2Btn", card, "gold", "small", {160, 100}, "x2", 48);
    Rt(x2)->Place({0.5f, 1}, {360, -160}, {160, 100});
    // The second row leaves the column under Play's left end to the tutorial's hand.
    Button* home = SlicedButton("homeBtn", card, "red", "medium", {230, 120}, "Home", 52);
    // Three widths of 230 with centres 245 apart leave gaps of 15 in this row, from -265 to 455.
    Rt(home)->Place({0.5f, 1}, {-150, -320}, {230, 120});
    Button* pressed = SlicedButton("pressedBtn", card, "blue", "medium", {230, 120}, "Pressed", 44);
    Rt(pressed)->Place({0.5f, 1}, {95, -320}, {230, 120});
    // Nobody is holding this button, so the pressed picture is set as its ordinary one to keep the
    // look on show.
    pressed->Owner().GetBehaviour<Image>()->sprite = pressed->pressedSprite;
    // Replaces the small upward shift from SlicedButton (4.8 at this height) with 6 down, so the
    // label sinks with the face.
    Rt(pressed->Owner().FindChild("Text")->GetBehaviour<Text>())->SetAnchoredPosition({0, -6});
    Button* off = SlicedButton("viewAdBtn", card, "gold", "medium", {230, 120}, "Off", 48);
    Rt(off)->Place({0.5f, 1}, {340, -320}, {230, 120});
    // Done through the button itself, so the sample shows the look that a real disabled button
    // gets.
    off->SetInteractable(false);

    // Icons: the coin with an amount, stars, the padlock with its level.
    Section(card, "Icons and text", -470);
    Image* coin = UiBuilder::CreateImage("coinIcon", card, Ui("coin"), {96, 96});
    Rt(coin)->Place({0.5f, 1}, {-400, -545}, {96, 96});
    Text* coins = Label("coinTxt", card, "1.500", 60, {260, 90}, kInk, TextAnchor::MiddleLeft);
    Rt(coins)->Place({0.5f, 1}, {-210, -548}, {260, 90});
    for (int i = 0; i < 3; ++i) {
        // The first two stars are full and the third empty, so both pictures are on show.
        Image* star = UiBuilder::CreateImage("star", card, Ui(i < 2 ? "star_full" : "star_empty"), {110, 110});
        // Centres at 20, 130 and 240 with a width of 100 leave gaps of 10.
        Rt(star)->Place({0.5f, 1}, {20.0f + 110.0f * static_cast<float>(i), -540}, {100, 100});
    }
    Image* lock = UiBuilder::CreateImage("lockImg", card, Ui("padlock"), {84, 102});
    Rt(lock)->Place({0.5f, 1}, {370, -530}, {84, 102});
    Text* lv = Label("lvlUnlockTxt", card, "Lv:12", 40, {140, 60}, kInk);
    Rt(lv)->Place({0.5f, 1}, {370, -630}, {140, 50});

    // Rich and wrapped text.
    Text* rich = Label("questTxt", card, "Level 7:<color=#2E7D32>Kill all enemies</color>  <b>+100</b>  <size=40><i>small</i></size>",
                       52, {900, 80}, kInk);
    Rt(rich)->Place({0.5f, 1}, {0, -690}, {900, 80});
    Image* bubble = UiBuilder::CreateImage("dialogBox", card, Ui("panel_inset"), {900, 170});
    bubble->SetSliced(SliceOf("panel_inset"));
    Rt(bubble)->Place({0.5f, 1}, {0, -785}, {900, 170});
    Text* dialog = Label("txtDialog", bubble->OwnerPtr(), "Hold and drag hero's tower up or down to move hero to enemy", 46,
                         {840, 150}, kInk);
    // Margins of 30 at the sides and 10 above and below turn the 900 by 170 bubble into the 840 by
    // 150 box the text was created with, so the words wrap inside its frame.
    Rt(dialog)->Stretch(30, 10, 30, 10);
    dialog->lineSpacing = 1.05f;

    // A toggle: the track swaps its picture, the knob slides.
    Section(card, "Toggle, list and figure", -990);
    Toggle* music = UiBuilder::CreateToggle("musicToggle", card, Ui("toggle_track_on"),
                                            Ui("toggle_track_off"), {200, 104}, true);
    // The borders come from the picture the toggle starts with: the on track here, the off track
    // for the sound toggle.
    music->Owner().GetBehaviour<Image>()->SetSliced(SliceOf("toggle_track_on"));
    Rt(music)->Place({0.5f, 1}, {-350, -1080}, {200, 104});
    Image* knob = UiBuilder::CreateImage("handle", music->OwnerPtr(), Ui("toggle_knob"), {96, 96});
    // Half the track is 100 and half the knob 48, so a centre at 48 leaves 4 at the right end, the
    // same as above and below. The off knob mirrors it at -48.
    Rt(knob)->Place({0.5f, 0.5f}, {48, 0}, {96, 96});
    Toggle* sound = UiBuilder::CreateToggle("soundToggle", card, Ui("toggle_track_on"),
                                            Ui("toggle_track_off"), {200, 104}, false);
    sound->Owner().GetBehaviour<Image>()->SetSliced(SliceOf("toggle_track_off"));
    Rt(sound)->Place({0.5f, 1}, {-350, -1260}, {200, 104});
    Image* knobOff = UiBuilder::CreateImage("handle", sound->OwnerPtr(), Ui("toggle_knob"), {96, 96});
    Rt(knobOff)->Place({0.5f, 0.5f}, {-48, 0}, {96, 96});
    Text* musicLabel = Label("musicTxt", card, "Music", 40, {200, 60}, kInk);
    Rt(musicLabel)->Place({0.5f, 1}, {-350, -1190}, {200, 50});
    Text* soundLabel = Label("soundTxt", card, "Sound", 40, {200, 60}, kInk);
    Rt(soundLabel)->Place({0.5f, 1}, {-350, -1370}, {200, 50});

    // A scroll view over a grid of level buttons, scrolled a little way down.
    Image* well = UiBuilder::CreateImage("levelWell", card, Ui("panel_inset"), {460, 560});
    well->SetSliced(SliceOf("panel_inset"));
    Rt(well)->Place({0.5f, 1}, {0, -1070}, {440, 540});
    ScrollRect* scroll = UiBuilder::CreateScrollView("levelScroll", well->OwnerPtr(), {420, 520});
    // Insets of 20 bring the 440 by 540 well down to a view of 400 by 500, and the grid's columns
    // are sized to that width.
    Rt(scroll)->Stretch(20, 20, 20, 20);
    auto* grid = scroll->content->Owner().AddBehaviour<GridLayoutGroup>();
    grid->cellSize = {124, 124};
    grid->spacing = {14, 14};
    // Three cells of 124 and two gaps of 14 make exactly 400, the width of the view, so side
    // padding or a larger cell would no longer fit.
    grid->columns = 3;
    // Forty buttons in threes need 14 rows, far taller than the view; the content has to grow to
    // hold them or there would be nothing to scroll.
    grid->fitContent = true;
    grid->padding = {0, 0, 10, 10};
    for (int level = 1; level <= 40; ++level) {
        // Parented to the scroll content and given no Place call, because the grid sets the
        // positions.
        Button* b = UiBuilder::CreateButton("levelBtn" + std::to_string(level), scroll->content->OwnerPtr(),
                                            Ui("button_blue_small"), {124, 124}, std::to_string(level), 48);
        b->Owner().GetBehaviour<Image>()->SetSliced(SliceOf("button_blue_small"), 0.6f);
        if (Text* t = b->Owner().FindChild("Text")->GetBehaviour<Text>()) {
            t->outlineColor = {0.1f, 0.1f, 0.2f, 0.8f};
            t->outlineWidth = 4;
        }
        // Levels 1 to 12 look open and 13 to 40 carry a padlock, so a partly scrolled list can
        // show both kinds.
        if (level > 12) {
            Image* padlock = UiBuilder::CreateImage("lock", b->OwnerPtr(), Ui("padlock"), {36, 44});
            Rt(padlock)->Place({1, 1}, {-4, -4}, {36, 44});
        }
    }
    // The fields are filled in right after the behaviour is added, in time for OnStart, which runs
    // once the build has ended.
    auto* scrollOnStart = scroll->Owner().AddBehaviour<ScrollOnStart>();
    scrollOnStart->scroll = scroll;
    scrollOnStart->to = 0.7f;

    // The hero in its idle loop, and the tutorial's focus ring and hand on the Play button.
    SceneObject* figureObject = world.CreateObject("skeletonGraphic", card);
    // This object is created bare, without a UiBuilder helper, so its RectTransform is added by
    // hand, ahead of the figure.
    RectTransform* figureRt = figureObject->AddBehaviour<RectTransform>();
    figureRt->Place({0.5f, 1}, {350, -1080}, {260, 420});
    // The box hangs from its top edge and covers 220 to 480 across, starting just where the list's
    // well ends.
    figureRt->pivot = {0.5f, 1};
    auto* figure = figureObject->AddBehaviour<UiSkeletonFigure>();
    figure->skeletonDataPath = "skeletons/hero.json";
    figure->initialSkinName = "01";
    figure->loop = true;
    figure->unitsHigh = 1.7f;
    figure->origin = {0.5f, 0.04f};
    figure->SetAnimationName("idle");
    // Comes after the path, skin, loop and animation name, so the figure is set up with those
    // values already in place.
    figure->Initialize(true);

    Image* ring = UiBuilder::CreateImage("focus", card, Ui("focus_ring"), {480, 220});
    ring->SetSliced(SliceOf("focus_ring"));
    // The ring shares Play's centre line and is 80 larger both ways, which leaves a margin of 40
    // around the button.
    Rt(ring)->Place({0.5f, 1}, {-250, -100}, {480, 220});
    // The ring covers the Play button, so it has to ignore the mouse or it would take the presses
    // meant for the button.
    ring->Owner().GetBehaviour<RectTransform>()->mouseFilter = MouseFilter::Ignore;
    Image* hand = UiBuilder::CreateImage("hand", card, Ui("hand"), {168, 208});
    Rt(hand)->Place({0.5f, 1}, {-390, -230}, {168, 208});
    // Puts the placed point near the top of the picture and left of its middle, so the position
    // names the spot on Play being pointed at and the rest of the hand hangs below.
    Rt(hand)->pivot = {0.36f, 0.97f};
    Rt(hand)->mouseFilter = MouseFilter::Ignore;
    (void)home;
}

}  // namespace desktop
