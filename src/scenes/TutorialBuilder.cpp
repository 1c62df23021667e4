// The tutorial overlay's objects and their authored values.
#include "scenes/TutorialBuilder.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "progress/StringDefine.h"
#include "screens/ScreenKit.h"
#include "screens/UiArt.h"
#include "tutorial/GameHint.h"
#include "tutorial/GameTutorial.h"
#include "tutorial/HandAnimator.h"

namespace scenes {

namespace {

using engine::ui::UiBuilder;

// Beneath the HUD's canvas: its buttons stay above the dialogue, and a result screen, modal, covers
// a lesson that shows as the level ends (lesson 2 follows the hero's step, which may win it).
constexpr int kCanvasOrder = -1;
// Under the level's title, clear of the HUD's buttons along the bottom (which would stand over
// it) and of the ring and hand, which point low on the board.
const engine::Vector2 kBoxSize{980, 230};
constexpr float kBoxTop = 390;

engine::SceneObject* WorldSprite(engine::World& world, const char* name, engine::SceneObject* parent,
                                 engine::SpritePtr sprite, const char* layer, int order) {
    engine::SceneObject* object = world.CreateObject(name, parent);
    auto* renderer = object->AddBehaviour<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingLayerName = layer;
    renderer->sortingOrder = order;
    return object;
}

}  // namespace

void BuildTutorial(engine::World& world, bool lessons) {
    // The ring lies on the board above every tower top and under the actors; the hand is above all.
    engine::SceneObject* focus =
        WorldSprite(world, "focus", nullptr, engine::Sprite::Create("tut_focus", {1.5f, 0.9f}), "Board", 10000);
    focus->SetActive(false);
    engine::SceneObject* hand = world.CreateObject("hand");
    hand->AddBehaviour<tutorial::HandAnimator>();
    // The fingertip is the hand's origin: the drawn hand hangs below and a little right of it. The
    // UI's pointing hand (168 x 208, its fingertip at 36 % across and 2 % down), 1.25 units tall.
    WorldSprite(world, "handSprite", hand, engine::Sprite::Create("ui/hand", {1.25f * 168 / 208, 1.25f}, {0.36f, 0.98f}), "UI",
                100);
    hand->SetActive(false);

    engine::ui::Canvas* canvas = UiBuilder::CreateCanvas(world, "TutorialCanvas", kCanvasOrder);
    engine::SceneObject* root = canvas->OwnerPtr();
    // The whole box is the next button: a tap anywhere on it types the rest or closes it.
    engine::ui::Button* next = UiBuilder::CreateButton("btnNext", root, screens::ScreenKit::PanelSprite(), kBoxSize);
    UiBuilder::RectOf(next->OwnerPtr())->Place({0.5f, 1}, {0, -kBoxTop}, kBoxSize);
    if (auto* box = next->Owner().GetBehaviour<engine::ui::Image>()) {
        box->color = screens::ScreenKit::CardColor();
        box->SetSliced(screens::UiArt::SliceOf("ui/panel"), screens::UiArt::SliceScale("ui/panel", kBoxSize));
    }
    // Two lines: every text the game shows in it fits them, clear of the next label.
    engine::ui::Text* text = UiBuilder::CreateText("txtDialog", next->OwnerPtr(), "", 48, {880, 140},
                                                   {0.22f, 0.16f, 0.1f, 1});
    UiBuilder::RectOf(text->OwnerPtr())->Place({0.5f, 1}, {0, -28}, {880, 140});
    text->alignment = engine::ui::TextAnchor::UpperLeft;
    engine::ui::Text* hint = UiBuilder::CreateText("nextLabel", next->OwnerPtr(), "Next >", 42, {300, 60},
                                                   {0.16f, 0.45f, 0.2f, 1});
    // Above the card's bottom rim (its lowest 33 units).
    UiBuilder::RectOf(hint->OwnerPtr())->Place({1, 0}, {-44, 36}, {300, 56});
    hint->alignment = engine::ui::TextAnchor::LowerRight;
    next->Owner().SetActive(false);
    // The focus action's button: hidden, since over the board it would take the very drag the
    // ring asks for; the game's focus actions do nothing.
    engine::ui::Button* action = UiBuilder::CreateButton("btnAction", root, nullptr, {10, 10});
    action->Owner().SetActive(false);

    auto* tut = world.CreateObject("GameTutorial")->AddBehaviour<tutorial::GameTutorial>();
    tut->hand = hand;
    tut->focus = focus;
    tut->btnAction = action;
    tut->btnNext = next;
    tut->txtDialog = text;
    tut->lessons = lessons;

    // The hint button, bottom left, level with the HUD's skip button on the right and above the
    // banner strip; GameHint shows it from level 2 on.
    engine::ui::Button* hintButton =
        screens::ScreenKit::Button("hintBtn", root, "Hint", screens::ButtonKind::Reward, {0, 0}, {240, 130}, 46);
    UiBuilder::RectOf(hintButton->OwnerPtr())->Place({0, 0}, {190, 300}, {240, 130});
    hintButton->Owner().SetActive(false);
    world.CreateObject("GameHint")->AddBehaviour<tutorial::GameHint>()->hintBtn = hintButton;
}

void MarkLessonsDone(engine::World& world) {
    world.Prefs().SetInt(progress::StringDefine::TutComplete1, 1);
    world.Prefs().SetInt(progress::StringDefine::TutComplete2, 1);
}

}  // namespace scenes
