// The random player: seeded gestures through the real pointer, invariants after every frame.
#include "app/cli/Monkey.h"

#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/data/Log.h"
#include "engine/data/Random.h"
#include "engine/scene/HappeningLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "progress/Config.h"
#include "engine/store/PreferenceStore.h"
#include "progress/StringDefine.h"
#include "scenes/GameScene.h"
#include "scenes/TutorialBuilder.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "sdk/StandInSettings.h"

namespace cli {

namespace {

constexpr double kFrame60 = 1.0 / 60.0;
constexpr double kFrame30 = 1.0 / 30.0;
// A level the gestures cannot finish is left for the next one after this many gestures.
constexpr long kGesturesPerLevel = 150;
// The menu is left for a level after this many gestures, if no Play or level button did it.
constexpr long kGesturesInMenu = 40;
// A decided level left to its result screens is replaced after this many seconds, if no button
// of theirs did it.
constexpr double kScreensLeadSeconds = 60;
// Levels are probed up to this number; the shipped ones are numbered from 1 without gaps.
constexpr int kMaxLevels = 999;
constexpr float kPi = 3.14159265f;
constexpr size_t kRecentLogLines = 30;

core::GameController* Controller() { return core::GameController::instance; }

bool Decided() {
    const core::GameController* c = Controller();
    return c && (c->currentGameState == core::GameState::Win || c->currentGameState == core::GameState::Loose);
}

engine::ui::RectTransform* RectOf(const engine::Behaviour& b) { return b.Owner().GetBehaviour<engine::ui::RectTransform>(); }

// "SCREEN/CONTROL" for the summary: the nearest screen above the control, else its top object.
std::string ControlLabel(const engine::SceneObject& control) {
    const engine::SceneObject* top = &control;
    for (const engine::SceneObject* o = control.Parent(); o; o = o->Parent()) {
        if (o->GetBehaviour<engine::ui::UiScreen>()) return o->Name() + "/" + control.Name();
        top = o;
    }
    return top->Name() + "/" + control.Name();
}

}  // namespace

Monkey::Monkey(const MonkeyOptions& options)
    : options_(options), platform_(world_), state_(0x9e3779b97f4a7c15ull ^ options.seed) {
    world_.Rng().Seed(options.seed);
    logListener_ = engine::Log::AddTap([this](engine::LogLevel, const std::string& line) {
        recentLog_.push_back(line);
        if (recentLog_.size() > kRecentLogLines) recentLog_.pop_front();
    });
    happeningListener_ = world_.Happenings().Listen([this](const std::string& kind, const engine::JsonValue& fields) {
        if (kind == "screen" && fields["shown"].AsBool(false)) stats_.screensShown.insert(fields["name"].AsString());
    });
}

Monkey::~Monkey() {
    world_.Happenings().Unlisten(happeningListener_);
    engine::Log::RemoveListener(logListener_);
    // The stand-ins are process-wide: the next run (or test) starts from their defaults.
    sdk::MobileAds::Reset();
    sdk::InAppPurchases::Reset();
}

std::uint64_t Monkey::Next() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Monkey::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

float Monkey::Between(float lo, float hi) {
    const double unit = static_cast<double>(Next() >> 11) / 9007199254740992.0;  // [0, 1)
    return lo + static_cast<float>(unit) * (hi - lo);
}

bool Monkey::Chance(int percent) { return Below(100) < percent; }

bool Monkey::Open() {
    // A run depends on its seed only, not on what an earlier run in this process left behind.
    progress::Config::Reset();
    if (const engine::Result<void> registered = scenes::RegisterScenes(world_); !registered) {
        failure_ = registered.error();
        return false;
    }
    while (levelCount_ < kMaxLevels && scenes::CheckLevel(world_, levelCount_ + 1).ok()) ++levelCount_;
    if (levelCount_ == 0) {
        failure_ = "no shipped level loads";
        return false;
    }
    if (options_.level < 1 || options_.level > levelCount_) {
        failure_ = "--level must be between 1 and " + std::to_string(levelCount_);
        return false;
    }
    level_ = options_.level;
    // The monkey plays a seasoned profile: the first-level tutorial would only hold the board.
    scenes::MarkLessonsDone(world_);
    // The player closes the ads and answers the purchase sheet: the monkey taps them.
    sdk::StandInSettings::ads = sdk::AdFill::Fill;
    sdk::MobileAds::Reset();
    sdk::MobileAds::SetAudience(sdk::AdAudience::Player);
    sdk::InAppPurchases::Reset();
    sdk::InAppPurchases::SetAudience(sdk::PurchaseAudience::Player);
    // The menu's Play opens the stored level: the run starts there.
    world_.Prefs().SetInt(progress::StringDefine::CurrentLevel, level_);
    world_.LoadSceneNow("Menu");
    return true;
}

bool Monkey::InMenu() const { return world_.ActiveSceneName() == "Menu"; }

void Monkey::LoadLevel(int level) {
    level_ = level;
    progress::Config::LevelSelect = level;
    // The deferred load, as a button in a frame would ask for it.
    world_.LoadScene("Game");
    loadPending_ = false;
    toMenuPending_ = false;
}

void Monkey::LoadMenu() {
    world_.LoadScene("Menu");
    loadPending_ = false;
    toMenuPending_ = false;
}

void Monkey::AfterFrame() {
    // A new scene, or a new attempt at a level (the monkey's load or a button's).
    if (world_.HasPendingSceneLoad()) return;
    const std::string& scene = world_.ActiveSceneName();
    if (scene != lastScene_) {
        lastScene_ = scene;
        if (InMenu()) {
            ++stats_.menuVisits;
            menuGestures_ = 0;
        }
    }
    core::GameController* controller = Controller();
    if (controller != controller_.Get()) {
        controller_ = controller;
        if (controller) {
            ++stats_.levelsStarted;
            levelGestures_ = 0;
            decidedAt_ = -1;
            loadPending_ = false;
            toMenuPending_ = false;
        }
    }
    if (!controller) return;
    if (const core::LevelManager* levels = core::LevelManager::instance; levels && levels->currentLevel > 0)
        level_ = levels->currentLevel;

    const double now = world_.Time().unscaledTime;
    if (Decided() && decidedAt_ < 0) {
        decidedAt_ = now;
        if (controller->currentGameState == core::GameState::Win) ++stats_.wins;
        else ++stats_.losses;
        const int choice = Below(100);
        if (choice < 45) {
            // The next level, loaded in the middle of the closing animations.
            loadDelay_ = Between(0, 5);
            loadPending_ = true;
        } else if (choice < 55) {
            loadDelay_ = Between(0, 5);
            toMenuPending_ = true;
        } else {
            // The result screens lead: Continue, Replay, Home, the videos.
            loadDelay_ = kScreensLeadSeconds;
            loadPending_ = true;
        }
    }
    if (decidedAt_ >= 0 && now - decidedAt_ >= loadDelay_) {
        if (loadPending_) LoadLevel(level_ % levelCount_ + 1);
        else if (toMenuPending_) LoadMenu();
    }
}

bool Monkey::Frame() {
    platform_.StepFixed(frameSeconds_);
    ++stats_.frames;
    failure_ = checker_.Check(world_);
    if (!failure_.empty()) return false;
    AfterFrame();
    return true;
}

bool Monkey::Frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!Frame()) return false;
    return true;
}

engine::Vector3 Monkey::PointOnBoard() {
    const core::MapController* map = core::MapController::instance;
    if (map && !map->mainTileBlocks.empty()) {
        const auto& blocks = map->mainTileBlocks;
        if (const core::TileBlock* block = blocks[static_cast<size_t>(Below(static_cast<int>(blocks.size())))].Get()) {
            const engine::Vector3 at = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
            return {at.x + Between(-0.3f, 0.3f), at.y + Between(-0.3f, 0.3f), at.z};
        }
    }
    return {Between(-3, 3), Between(-3, 5), 0};
}

bool Monkey::Run() {
    while (stats_.gestures < options_.gestures) {
        ++stats_.gestures;
        frameSeconds_ = Chance(10) ? kFrame30 : kFrame60;
        if (world_.HasPendingSceneLoad()) {
            // A button asked for a scene: it loads at the end of the next frame.
            if (!Frame()) return false;
        } else if (InMenu()) {
            if (++menuGestures_ > kGesturesInMenu) LoadLevel(level_);
        } else if (++levelGestures_ > kGesturesPerLevel && !loadPending_) {
            LoadLevel(level_ % levelCount_ + 1);
        }

        // Sometimes let the hero's turn finish; otherwise the gesture lands in the middle of it.
        if (Chance(40) && Controller()) {
            for (int i = 0; i < 900; ++i) {
                const core::GameController* c = Controller();
                if (!c || Decided() || world_.HasPendingSceneLoad() || BoardCovered()) break;
                if (c->currentGameState == core::GameState::Playing && !c->IsTouchBlocked()) break;
                if (!Frame()) return false;
            }
        } else if (!Frames(Below(25))) {
            return false;
        }
        if (InMenu()) MenuGesture();
        else Gesture();
        if (!failure_.empty()) return false;
        failure_ = checker_.CheckProfile(world_);
        if (!failure_.empty()) return false;
    }
    // The last gesture's consequences are checked too.
    return Frames(120);
}

bool Monkey::BoardCovered() {
    const engine::Vector2 size = world_.ScreenSize();
    return world_.Ui().HitTest(world_.Ui().ScreenToWindow({size.x / 2, size.y / 2})).taken;
}

bool Monkey::TapControl() {
    std::vector<engine::ui::Selectable*> controls;
    for (engine::ui::Selectable* s : world_.FindObjectsOfType<engine::ui::Selectable>())
        if (s->Interactable() && s->Enabled() && RectOf(*s)) controls.push_back(s);
    if (controls.empty()) return false;
    // A control hidden under a modal screen or scrolled out of its view is not reachable: a few
    // tries at a point a press there would click.
    for (int attempt = 0; attempt < 8; ++attempt) {
        engine::ui::Selectable* control = controls[static_cast<size_t>(Below(static_cast<int>(controls.size())))];
        const engine::ui::UiRect r = RectOf(*control)->ScreenRect();
        if (r.Empty()) continue;
        const engine::Vector2 window{Between(r.xMin, r.xMax), Between(r.yMin, r.yMax)};
        if (world_.Ui().HitTest(window).click != control) continue;
        // Read before the press: a click may end the control's scene.
        const std::string label = ControlLabel(control->Owner());
        const std::string name = control->Owner().Name();
        platform_.PointerDownScreen(world_.Ui().WindowToScreen(window));
        if (!Frames(1 + Below(4))) return true;
        platform_.PointerUp();
        Frame();
        ++stats_.controlTaps;
        if (world_.Ui().LastPress().clicked == name) stats_.controlsClicked.insert(label);
        return true;
    }
    return false;
}

bool Monkey::ScrollDrag() {
    std::vector<engine::ui::ScrollRect*> views;
    for (engine::ui::ScrollRect* v : world_.FindObjectsOfType<engine::ui::ScrollRect>())
        if (v->Enabled() && RectOf(*v)) views.push_back(v);
    if (views.empty()) return false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        engine::ui::ScrollRect* view = views[static_cast<size_t>(Below(static_cast<int>(views.size())))];
        const engine::ui::UiRect r = RectOf(*view)->ScreenRect();
        if (r.Empty()) continue;
        const engine::Vector2 window{Between(r.xMin, r.xMax), Between(r.yMin, r.yMax)};
        if (world_.Ui().HitTest(window).drag != view) continue;
        // A flick or a slow pull, up or down, sometimes past the list's end.
        const engine::Vector2 from = world_.Ui().WindowToScreen(window);
        const engine::Vector2 to{from.x + Between(-40, 40), from.y + Between(-900, 900)};
        platform_.PointerDownScreen(from);
        if (!Frames(1 + Below(3))) return true;
        const int steps = 2 + Below(10);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            platform_.PointerMoveScreen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            if (!Frame()) return true;
        }
        platform_.PointerUp();
        Frame();
        ++stats_.scrollDrags;
        return true;
    }
    return false;
}

void Monkey::PressOnEmptySpace() {
    // A press anywhere (or just off the screen), maybe dragged.
    const engine::Vector2 size = world_.ScreenSize();
    const engine::Vector2 at{Between(-20, size.x + 20), Between(-20, size.y + 20)};
    platform_.PointerDownScreen(at);
    if (!Frames(1 + Below(10))) return;
    if (Chance(50)) {
        platform_.PointerMoveScreen({at.x + Between(-300, 300), at.y + Between(-300, 300)});
        if (!Frames(1 + Below(5))) return;
    }
    platform_.PointerUp();
    Frame();
}

void Monkey::MenuGesture() {
    const int kind = Below(100);
    if (kind < 75 && TapControl()) return;
    if (kind < 90 && ScrollDrag()) return;
    PressOnEmptySpace();
}

void Monkey::Gesture() {
    const int kind = Below(100);
    if (kind < 2) {
        // A retry in the middle of whatever is going on.
        ++stats_.reloadsMidTurn;
        LoadLevel(level_);
        Frame();
        return;
    }
    // The HUD's buttons now and then; while a result screen, an ad or the rate prompt covers the
    // board, mostly their buttons.
    if ((kind < 10 || (kind < 75 && BoardCovered())) && TapControl()) return;
    if (kind < 14) {
        PressOnEmptySpace();
        return;
    }
    const engine::Vector3 from = PointOnBoard();
    platform_.PointerDownWorld(from);
    if (kind < 30) {
        // A tap, or a long press that never moves.
        if (!Frames(Chance(70) ? Below(3) : 20 + Below(60))) return;
        platform_.PointerUp();
        Frame();
        return;
    }
    if (!Frames(1 + Below(20))) return;
    engine::Vector3 to;
    if (kind < 75) {
        // Up or down by about one or two steps: what a player means, so levels get played through.
        const float rise = Between(0.4f, 1.6f) * (Chance(50) ? 1.0f : -1.0f);
        to = {from.x + Between(-0.2f, 0.2f), from.y + rise, from.z};
    } else {
        // Any length, any direction.
        const float angle = Between(0, 2 * kPi);
        const float length = Between(0, 4);
        to = {from.x + length * std::cos(angle), from.y + length * std::sin(angle), from.z};
    }
    const int steps = 1 + Below(12);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        platform_.PointerMoveWorld({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z});
        if (!Frame()) return;
    }
    if (Chance(20) && !Frames(Below(30))) return;
    platform_.PointerUp();
    Frame();
}

}  // namespace cli
