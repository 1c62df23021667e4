// The HUD, the result screens, the rate prompt and the debug panel of the game scene.
#include "scenes/GameScreens.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/GameUIManager.h"
#include "screens/HudCover.h"
#include "screens/LooseScreen.h"
#include "screens/RateScreen.h"
#include "screens/ScreenKit.h"
#include "screens/WinScreen.h"
#include "services/DebugLogPanel.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::UiBuilder;
using screens::ButtonKind;
using screens::ScreenKit;

// A HUD button anchored to a corner of the safe area.
engine::ui::Button* CornerButton(const std::string& name, SceneObject* canvas, const std::string& label, ButtonKind kind,
                                 Vector2 anchor, Vector2 position, Vector2 size) {
    // The kit places the button at the centre first; Place then moves it to its corner. Offsets
    // count from the anchor with y upwards, so buttons at the top need a negative y and those at
    // the right a negative x.
    engine::ui::Button* b = ScreenKit::Button(name, canvas, label, kind, {0, 0}, size, 46);
    UiBuilder::RectOf(b->OwnerPtr())->Place(anchor, position, size);
    return b;
}

// Shared by the win and lose screens. It ignores the pointer so that the picture does not take
// touches, and it sets no animation name, which is left to the screen that receives the figure.
engine::ui::UiSkeletonFigure* HeroFigure(SceneObject* parent, Vector2 position, Vector2 size) {
    RectTransform* rt = UiBuilder::CreateRect("skeletonGraphic", parent, size);
    rt->Place({0.5f, 0.5f}, position, size);
    rt->mouseFilter = engine::ui::MouseFilter::Ignore;
    auto* figure = rt->Owner().AddBehaviour<engine::ui::UiSkeletonFigure>();
    figure->skeletonDataPath = "skeletons/hero.json";
    figure->unitsHigh = 1.6f;
    figure->loop = true;
    return figure;
}

// The HUD over the level. Its controls share one group (`hud` on the canvas), which the result
// screens hide while they are shown.
screens::GameUIManager* BuildHud(SceneObject* root) {
    // The manager sits on the canvas itself and the controls under the "hud" child, so hiding that
    // group does not switch the manager off.
    auto* hud = root->AddBehaviour<screens::GameUIManager>();
    RectTransform* group = UiBuilder::CreateRect("hud", root);
    group->Stretch();
    // The group is stretched over the whole canvas and so lies over the board too; its filter must
    // not hold back touches that fall between the controls.
    group->mouseFilter = engine::ui::MouseFilter::Pass;
    SceneObject* canvas = group->OwnerPtr();
    hud->homeBtn = CornerButton("homeBtn", canvas, "Home", ButtonKind::Neutral, {0, 1}, {110, -175}, {170, 150});
    hud->replayBtn = CornerButton("replayBtn", canvas, "Replay", ButtonKind::Neutral, {0, 1}, {300, -175}, {190, 150});
    // Placed just under the corner buttons: those are 150 high around -175 and end at -250, while
    // this line is 90 high around -300 and starts at -255.
    engine::ui::Text* quest = UiBuilder::CreateText("questTxt", canvas, "Level 1:", 54, {760, 90});
    UiBuilder::RectOf(quest->OwnerPtr())->Place({0.5f, 1}, {0, -300}, {760, 90});
    quest->outlineColor = {0.1f, 0.08f, 0.2f, 0.9f};
    quest->outlineWidth = 5;
    hud->questTxt = quest;
    // The box carries the corner anchor, and the amount is placed relative to the box, so the two
    // move together.
    RectTransform* coinBox = UiBuilder::CreateRect("coinBox", canvas, {300, 110});
    coinBox->Place({1, 1}, {-200, -175}, {300, 110});
    coinBox->mouseFilter = engine::ui::MouseFilter::Ignore;
    hud->coinTxt = ScreenKit::CoinAmount("coinTxt", coinBox->OwnerPtr(), "0", {-20, 0}, 60);
    // Above the banner strip (bottom 150 units) and the home bar.
    hud->skipBtn = CornerButton("skipBtn", canvas, "Skip level", ButtonKind::Reward, {1, 0}, {-190, 300}, {300, 130});
    // The shop button's handler does nothing; it is authored but not shown, so no player meets a
    // button that does nothing.
    engine::ui::Button* shop = CornerButton("shopBtn", canvas, "Shop", ButtonKind::Reward, {0, 0}, {170, 300}, {220, 130});
    shop->Owner().SetActive(false);
    // Handed over even though it is hidden, so the manager's reference is set.
    hud->shopBtn = shop;
    return hud;
}

// The behaviour sits on the modal root with two children: `parent` holds the visible content and
// `hiddenRect` lies over it. They are created in that order because a later sibling is drawn on
// top.
screens::WinScreen* BuildWinScreen(SceneObject* canvas) {
    RectTransform* root = ScreenKit::ModalRoot("winScreen", canvas, true);
    auto* win = root->Owner().AddBehaviour<screens::WinScreen>();
    RectTransform* content = UiBuilder::CreateRect("parent", root->OwnerPtr());
    content->Stretch();
    content->mouseFilter = engine::ui::MouseFilter::Pass;
    win->parent = content;
    SceneObject* c = content->OwnerPtr();
    // The card is centred and 1400 high, so it reaches from 700 to -700; the offsets below are
    // measured from the same centre. Created first, it stays behind the rest of the content.
    ScreenKit::Card("winCard", c, {900, 1400});
    win->titleTxt = ScreenKit::Title("titleTxt", c, "Level complete!", {0, 590}, 820, 80);
    win->coinTxt = ScreenKit::CoinAmount("coinTxt", c, "0", {-40, 490}, 50);
    win->skeletonGraphic = HeroFigure(c, {0, 240}, {460, 440});
    ScreenKit::Body("rewardLabel", c, "Reward", {0, -30}, {600, 70}, 48);
    win->coinRewardTxt = ScreenKit::CoinAmount("coinRewardTxt", c, "+100", {-90, -120}, 100);
    // The button's own label is empty because its face is made of two children: the text on the
    // left and the coin amount on the right.
    engine::ui::Button* video = ScreenKit::Button("viewAdBtn", c, "", ButtonKind::Reward, {0, -290}, {720, 140});
    ScreenKit::Body("viewAdLabel", video->OwnerPtr(), "x5 with a video:", {-150, 0}, {400, 80}, 44)->color =
        engine::Color::White();
    // The authored 500 is the +100 above times the 5 in the label. These are three separate texts,
    // so a change to one has to be carried to the others.
    win->moreCoinRewardTxt = ScreenKit::CoinAmount("moreCoinRewardTxt", video->OwnerPtr(), "500", {170, 0}, 56);
    win->viewAdBtn = video;
    // Spans -385 to -535, and the Home button below it -555 to -665, which leaves 20 units between
    // them and 35 to the card's edge.
    win->touchToContinue = ScreenKit::Button("touchToContinue", c, "Continue", ButtonKind::Go, {0, -460}, {560, 150}, 64);
    win->backBtn = ScreenKit::Button("backBtn", c, "Home", ButtonKind::Neutral, {0, -610}, {320, 110}, 48);
    engine::ui::Button* shop = ScreenKit::Button("shopBtn", c, "Shop", ButtonKind::Reward, {330, 590}, {160, 90}, 40);
    shop->Owner().SetActive(false);  // does nothing, so not shown
    win->shopBtn = shop;
    win->graySp = ScreenKit::ButtonSprite();
    // Covers everything from the start of the payout to the scene change.
    RectTransform* cover = UiBuilder::CreateRect("hiddenRect", root->OwnerPtr());
    cover->Stretch();
    cover->Owner().AddBehaviour<engine::ui::ModalBlocker>();
    win->hiddenRect = cover;
    // Switched off last, once all the parts are in place; the screen stays hidden until something
    // activates its root.
    root->Owner().SetActive(false);
    return win;
}

// Follows the win screen's layout, but has no reward texts and no cover over the content.
screens::LooseScreen* BuildLoseScreen(SceneObject* canvas) {
    RectTransform* root = ScreenKit::ModalRoot("loseScreen", canvas, true);
    auto* lose = root->Owner().AddBehaviour<screens::LooseScreen>();
    RectTransform* content = UiBuilder::CreateRect("parent", root->OwnerPtr());
    content->Stretch();
    content->mouseFilter = engine::ui::MouseFilter::Pass;
    lose->parent = content;
    SceneObject* c = content->OwnerPtr();
    // As tall as the win card: its top covers the HUD's quest line whole (a shorter card cut the
    // line in half), and the Home button keeps clear of its bottom edge.
    ScreenKit::Card("loseCard", c, {900, 1400});
    lose->titleTxt = ScreenKit::Title("titleTxt", c, "Level failed", {0, 590}, 820, 80);
    lose->coinTxt = ScreenKit::CoinAmount("coinTxt", c, "0", {-40, 490}, 50);
    lose->skeletonGraphic = HeroFigure(c, {0, 210}, {460, 440});
    ScreenKit::Body("loseLabel", c, "The hero has fallen. Try another way!", {0, -100}, {760, 120}, 46);
    // The three buttons span -195 to -345, -360 to -480 and -505 to -615. The first gap is only 15
    // units, so a taller button means moving its neighbours.
    lose->touchToReplay = ScreenKit::Button("touchToReplay", c, "Replay", ButtonKind::Go, {0, -270}, {560, 150}, 64);
    lose->viewAdBtn = ScreenKit::Button("viewAdBtn", c, "Skip level with a video", ButtonKind::Reward, {0, -420}, {720, 120}, 46);
    lose->backBtn = ScreenKit::Button("backBtn", c, "Home", ButtonKind::Neutral, {0, -560}, {320, 110}, 46);
    engine::ui::Button* shop = ScreenKit::Button("shopBtn", c, "Shop", ButtonKind::Reward, {330, 590}, {160, 90}, 40);
    shop->Owner().SetActive(false);  // does nothing, so not shown
    lose->shopBtn = shop;
    root->Owner().SetActive(false);
    return lose;
}

// Unlike the win and lose builders, this one does not switch its root off. It also returns the
// behaviour that the manager keeps, where the other two screens are kept by their rects.
screens::RateScreen* BuildRateScreen(SceneObject* canvas) {
    RectTransform* root = ScreenKit::ModalRoot("rateScreen", canvas, false);
    auto* rate = root->Owner().AddBehaviour<screens::RateScreen>();
    SceneObject* r = root->OwnerPtr();
    ScreenKit::Card("rateCard", r, {860, 820});
    ScreenKit::Title("rateTitle", r, "Enjoying Quillmere?", {0, 290}, 800, 72);
    for (int i = 0; i < 5; ++i) {
        engine::ui::Image* star = UiBuilder::CreateImage("star" + std::to_string(i + 1), r, ScreenKit::StarSprite(),
                                                         {110, 110});
        // `i - 2` centres the row: the stars stand at -260, -130, 0, 130 and 260, and at 110 wide
        // they leave gaps of 20. They are plain images with no listener; the choice is made with
        // the buttons below.
        UiBuilder::RectOf(star->OwnerPtr())->Place({0.5f, 0.5f}, {static_cast<float>(i - 2) * 130, 150}, {110, 110});
    }
    ScreenKit::Body("rateBody", r, "A rating helps other players find the game.", {0, 20}, {760, 110}, 46);
    rate->rate5Btn = ScreenKit::Button("rate5Btn", r, "Rate 5 stars", ButtonKind::Go, {0, -130}, {560, 140}, 58);
    // The declining choice is kept in the field rate4Btn, so look for its handling under that
    // name.
    rate->rate4Btn = ScreenKit::Button("rate4Btn", r, "Not now", ButtonKind::Neutral, {0, -285}, {400, 110}, 48);
    return rate;
}

// The panel is 1500 high, so it reaches from 750 to -750. The title fills 725 to 635, the scroll
// view 590 to -610 and the close button -630 to -730; a taller part would run into the next.
void BuildDebugLogPanel(SceneObject* canvas) {
    engine::ui::Image* panel = UiBuilder::CreateImage("debugLogPanel", canvas, ScreenKit::PanelSprite(), {1000, 1500},
                                                      {0.06f, 0.07f, 0.12f, 0.94f});
    UiBuilder::RectOf(panel->OwnerPtr())->Place({0.5f, 0.5f}, {0, 0}, {1000, 1500});
    auto* log = panel->Owner().AddBehaviour<services::DebugLogPanel>();
    engine::ui::Text* title = UiBuilder::CreateText("debugLogTitle", panel->OwnerPtr(), "Log", 56, {600, 90});
    UiBuilder::RectOf(title->OwnerPtr())->Place({0.5f, 1}, {0, -70}, {600, 90});
    engine::ui::ScrollRect* scroll = UiBuilder::CreateScrollView("scrollRect", panel->OwnerPtr(), {940, 1200});
    UiBuilder::RectOf(scroll->OwnerPtr())->Place({0.5f, 0.5f}, {0, -10}, {940, 1200});
    // The layout goes on the scroll view's content, not on the view, so lines added there stack
    // up. With fitContent the content grows with its lines, which gives the view something to
    // scroll.
    auto* lines = scroll->content->Owner().AddBehaviour<engine::ui::VerticalLayoutGroup>();
    lines->spacing = 4;
    lines->fitContent = true;
    engine::ui::Text* pref = UiBuilder::CreateText("pref", panel->OwnerPtr(), "", 30, {940, 40}, {0.85f, 0.95f, 0.85f, 1});
    log->pref = pref;
    log->container = scroll->content;
    log->scrollRect = scroll;
    engine::ui::Button* close = ScreenKit::Button("closeLogBtn", panel->OwnerPtr(), "Close", ButtonKind::Close, {0, -680}, {300, 100}, 46);
    // The listener holds a Ref instead of the raw pointer: if the panel has been destroyed, Get
    // returns null and the click does nothing.
    engine::Ref<services::DebugLogPanel> panelRef = log;
    close->AddListener([panelRef] {
        if (services::DebugLogPanel* p = panelRef.Get()) p->Hide();
    });
}

}  // namespace

// Creation order is also drawing order on the canvas: the HUD lies at the bottom, then the win,
// lose and rate screens, with the log panel on top.
void BuildGameScreens(engine::World& world) {
    engine::ui::Canvas* canvas = UiBuilder::CreateCanvas(world, "GameCanvas");
    SceneObject* root = canvas->OwnerPtr();
    screens::GameUIManager* hud = BuildHud(root);
    hud->winScreen = UiBuilder::RectOf(BuildWinScreen(root)->OwnerPtr());
    hud->loseScreen = UiBuilder::RectOf(BuildLoseScreen(root)->OwnerPtr());
    // Must run after BuildHud and after both screens are stored, since it reads them back from the
    // manager. The name "hud" has to match the group created in BuildHud. The rate screen gets no
    // HudCover, so it does not hide the HUD this way.
    for (RectTransform* screen : {hud->winScreen.Get(), hud->loseScreen.Get()})
        screen->Owner().AddBehaviour<screens::HudCover>()->hud = engine::Ref<SceneObject>(root->FindChild("hud"));
    hud->rateScreen = BuildRateScreen(root);
    BuildDebugLogPanel(root);
}

}  // namespace scenes
