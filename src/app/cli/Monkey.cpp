// The random player: seeded gestures through the real pointer, invariants after every frame.
#include "app/cli/Monkey.h"

#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "core/MapController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "core/TileBlock.h"
#include "engine/data/Log.h"
#include "engine/data/Random.h"
#include "engine/scene/SceneObject.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "scenes/TutorialBuilder.h"

namespace cli {

namespace {

constexpr double kFrame60 = 1.0 / 60.0;
constexpr double kFrame30 = 1.0 / 30.0;
// A level the gestures cannot finish is left for the next one after this many gestures.
constexpr long kGesturesPerLevel = 150;
// Levels are probed up to this number; the shipped ones are numbered from 1 without gaps.
constexpr int kMaxLevels = 999;
constexpr float kPi = 3.14159265f;
constexpr size_t kRecentLogLines = 30;

core::GameController* Controller() { return core::GameController::instance; }

bool Decided() {
    const core::GameController* c = Controller();
    return c && (c->currentGameState == core::GameState::Win || c->currentGameState == core::GameState::Loose);
}

}  // namespace

Monkey::Monkey(const MonkeyOptions& options)
    : options_(options), platform_(world_), state_(0x9e3779b97f4a7c15ull ^ options.seed) {
    world_.Rng().Seed(options.seed);
    logListener_ = engine::Log::AddTap([this](engine::LogLevel, const std::string& line) {
        recentLog_.push_back(line);
        if (recentLog_.size() > kRecentLogLines) recentLog_.pop_front();
    });
}

Monkey::~Monkey() { engine::Log::RemoveListener(logListener_); }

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
    std::string error;
    if (!scenes::RegisterScenes(world_, {}, &error)) {
        failure_ = error;
        return false;
    }
    while (levelCount_ < kMaxLevels && scenes::CheckLevel(world_, levelCount_ + 1, nullptr)) ++levelCount_;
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
    progress::Config::LevelSelect = level_;
    world_.LoadSceneNow("Game");
    ++stats_.levelsStarted;
    return true;
}

void Monkey::LoadLevel(int level) {
    level_ = level;
    progress::Config::LevelSelect = level;
    // The deferred load, as a button in a frame would ask for it.
    world_.LoadScene("Game");
    ++stats_.levelsStarted;
    levelGestures_ = 0;
    decidedAt_ = -1;
    loadPending_ = false;
}

void Monkey::AfterFrame() {
    const double now = world_.Time().unscaledTime;
    if (Decided() && decidedAt_ < 0) {
        decidedAt_ = now;
        loadDelay_ = Between(0, 5);
        loadPending_ = true;
        if (Controller()->currentGameState == core::GameState::Win) ++stats_.wins;
        else ++stats_.losses;
    }
    if (loadPending_ && now - decidedAt_ >= loadDelay_) LoadLevel(level_ % levelCount_ + 1);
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
        ++levelGestures_;
        if (!loadPending_ && levelGestures_ > kGesturesPerLevel) LoadLevel(level_ % levelCount_ + 1);
        frameSeconds_ = Chance(10) ? kFrame30 : kFrame60;

        // Sometimes let the hero's turn finish; otherwise the gesture lands in the middle of it.
        if (Chance(40)) {
            for (int i = 0; i < 900; ++i) {
                const core::GameController* c = Controller();
                if (c && c->currentGameState == core::GameState::Playing && !c->IsTouchBlocked()) break;
                if (!Frame()) return false;
            }
        } else if (!Frames(Below(25))) {
            return false;
        }
        Gesture();
        if (!failure_.empty()) return false;
    }
    // The last gesture's consequences are checked too.
    return Frames(120);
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
    if (kind < 10) {
        // A tap on a control the screens show now: the HUD's buttons, a result screen's, the rate
        // prompt's, the ad stand-ins' (or, in the menu, Play).
        std::vector<engine::ui::RectTransform*> shown;
        for (engine::ui::Button* b : world_.FindObjectsOfType<engine::ui::Button>())
            if (b->Interactable())
                if (auto* rt = b->Owner().GetBehaviour<engine::ui::RectTransform>()) shown.push_back(rt);
        if (!shown.empty()) {
            const engine::ui::UiRect r = shown[static_cast<size_t>(Below(static_cast<int>(shown.size())))]->ScreenRect();
            platform_.PointerDownScreen({Between(r.xMin, r.xMax), Between(r.yMin, r.yMax)});
            if (!Frames(1 + Below(4))) return;
            platform_.PointerUp();
            Frame();
            ++stats_.controlTaps;
            return;
        }
    }
    if (kind < 14) {
        // A press on empty space (or just off the screen), maybe dragged.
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
