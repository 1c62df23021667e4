// The shared headless driver: a real game scene stepped by the headless platform.
#include "app/cli/HeadlessGame.h"

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "actors/Entity.h"
#include "actors/PlayerController.h"
#include "app/cli/GameOverProbe.h"
#include "boss/BattleZeus.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/draw/Grid.h"
#include "engine/data/Log.h"
#include "engine/data/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "scenes/TutorialBuilder.h"

namespace cli {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxGameSeconds = 300;
constexpr double kLongFrame = 0.1;
// A jump never skips more than this, so a condition read between frames is seen in time.
constexpr double kMaxJump = 1.0;

core::GameController* Controller() { return core::GameController::instance; }

// Skeleton data is read-only once parsed; every game of this process shares the first parse, which
// is most of the cost of opening a level when the solver plays thousands of them. Games run on
// more than one thread (a hint search beside the window's game), so the list is locked.
using SkeletonList = std::map<std::string, std::shared_ptr<const engine::SkeletonData>>;
std::mutex g_skeletonsMutex;
SkeletonList g_skeletons;

SkeletonList SharedSkeletons() {
    std::lock_guard<std::mutex> lock(g_skeletonsMutex);
    return g_skeletons;
}

void KeepSkeletons(const SkeletonList& loaded) {
    std::lock_guard<std::mutex> lock(g_skeletonsMutex);
    for (const auto& [path, data] : loaded) g_skeletons.emplace(path, data);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Why the game turned a gesture down, read from the game's own log lines of that gesture.
std::string RejectionReason(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        if (l == "touching tile block not null:False") return "not pickable";
        if (l.rfind("moveUp: ", 0) == 0 && l.find(" False offset.y:") != std::string::npos) return "out of bounds";
        if (l == "ok: False") return "blocked";
        if (l == "wtffffffffff") return "dialogue shown";
    }
    return "rejected";
}

template <class T>
size_t LiveCount(const std::vector<engine::Ref<T>>& list) {
    size_t n = 0;
    for (const auto& r : list)
        if (r) ++n;
    return n;
}

}  // namespace

const char* GameStateName(core::GameState s) {
    switch (s) {
        case core::GameState::None: return "None";
        case core::GameState::Playing: return "Playing";
        case core::GameState::Win: return "Win";
        case core::GameState::Loose: return "Loose";
    }
    return "None";
}

const char* ResultName(core::GameState s) {
    return s == core::GameState::Win ? "win" : s == core::GameState::Loose ? "lose" : "undecided";
}

HeadlessGame::HeadlessGame() : headless_(world_) {}

HeadlessGame::~HeadlessGame() {
    if (logListener_ >= 0) engine::Log::RemoveListener(logListener_);
}

engine::Result<void> HeadlessGame::Open(const GameSetup& setup) {
    jump_ = setup.jump;
    if (setup.seed) world_.Rng().Seed(*setup.seed);
    if (!setup.prefsFile.empty()) {
        const std::string& path = setup.prefsFile;
        const auto slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.empty()) return engine::Error{"--prefs needs a file name"};
        prefs_ = std::make_unique<engine::FilePreferenceStore>(folder, name);
        prefs_->Load();
        world_.SetPrefs(prefs_.get());
    }
    if (!setup.newPlayer) scenes::MarkLessonsDone(world_);
    scenes::GameSceneSetup scene;
    const bool fromFile = !setup.levelFile.empty() || !setup.levelText.empty();
    if (fromFile) {
        if (setup.levelText.empty()) {
            const std::optional<std::string> text = ReadFile(setup.levelFile);
            if (!text) return engine::Error{"cannot read level file '" + setup.levelFile + "'"};
            scene.levelFileText = *text;
        } else {
            scene.levelFileText = setup.levelText;
        }
        scene.levelFileName = setup.levelFile;
        scene.levelFileTilesets = TilesetsBeside(setup.levelFile);
        progress::Config::LevelSelect = 1;
    } else {
        progress::Config::LevelSelect = setup.level;
    }
    if (engine::Result<void> registered = scenes::RegisterScenes(world_, scene); !registered) return registered;
    // The level manager falls back to level 1 in the game; a player asked for this level.
    if (fromFile) return {};
    return scenes::CheckLevel(world_, setup.level);
}

void HeadlessGame::Start() {
    logListener_ = engine::Log::AddTap([this](engine::LogLevel, const std::string& line) {
        gestureLog_.push_back(line);
        if (onLog) onLog(line);
    });
    for (const auto& [path, data] : SharedSkeletons()) world_.Animation().Share(path, data);
    world_.LoadSceneNow("Game");
    auto* probe = world_.CreateObject("Play Probe")->AddBehaviour<GameOverProbe>();
    probe->onGameOver = [this](bool won) {
        gameOver_ = won;
        if (onGameOver) onGameOver(won, world_.Time().time);
    };
    // The entrance approaches its home a fraction of the way each frame; long frames only make it
    // settle in fewer steps (the rule allows a whole phase per frame), so a search takes them.
    const double entranceFrame = jump_ ? kLongFrame : kFrame;
    while (!(Controller() && Controller()->currentGameState != core::GameState::None) && !TimedOut())
        headless_.StepFixed(entranceFrame);
    KeepSkeletons(world_.Animation().Loaded());
}

bool HeadlessGame::TimedOut() const { return world_.Time().time >= kMaxGameSeconds; }

template <class Done>
void HeadlessGame::RunUntil(Done done, bool jump) {
    while (!done() && !TimedOut()) {
        if (jump) headless_.StepToNextDue(kMaxJump);
        else headless_.StepFixed(kFrame);
        if (onFrame) onFrame();
    }
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames && !TimedOut(); ++i) {
        headless_.StepFixed(kFrame);
        if (onFrame) onFrame();
    }
}

MoveResult HeadlessGame::Move(const PlayMove& move) {
    auto reject = [this](const std::string& reason) {
        ++rejected_;
        return MoveResult{false, reason};
    };
    // Wait until touch input is accepted again.
    RunUntil(
        [] {
            const core::GameController* c = Controller();
            return !c || c->currentGameState != core::GameState::Playing || !c->IsTouchBlocked();
        },
        jump_);
    core::GameController* controller = Controller();
    if (!controller || controller->currentGameState != core::GameState::Playing) return reject("not playing");
    core::TileBlock* block = nullptr;
    core::MapController* map = core::MapController::instance;
    if (!map || !map->HasTileBlockAt({move.x, move.y, 0}, block) || !block) return reject("no block");

    // Press at the standing point, hold 0.1 s, move 1.5 drag steps, release.
    const engine::Vector3 from = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
    const float cellHeight = map->grid ? map->grid->cellSize.y : 0.5f;
    const float drag = 1.5f * (cellHeight + controller->offsetMove) * (move.up ? 1.0f : -1.0f);
    gestureLog_.clear();
    headless_.PointerDownWorld(from);
    Step(1);
    // 0.1 s held: six frames at 60 Hz, one long frame in a search (the hold is read by the clock).
    if (jump_) headless_.StepFixed(6 * kFrame);
    else Step(6);
    headless_.PointerMoveWorld({from.x, from.y + drag, from.z});
    Step(1);
    headless_.PointerUp();
    Step(1);
    controller = Controller();
    const bool moving = controller && controller->IsTouchBlocked();
    if (!moving) return reject(RejectionReason(gestureLog_));
    ++accepted_;
    return MoveResult{true, ""};
}

bool HeadlessGame::Tap(const std::string& path) {
    world_.Ui().Layout();
    engine::ui::RectTransform* target = world_.Ui().Find(path);
    if (!target) return false;
    const engine::ui::UiRect r = target->ScreenRect();
    headless_.PointerDownScreen({(r.xMin + r.xMax) * 0.5f, (r.yMin + r.yMax) * 0.5f});
    Step(1);
    headless_.PointerUp();
    Step(1);
    return true;
}

void HeadlessGame::Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

void HeadlessGame::FinishTurn() {
    RunUntil(
        [] {
            const core::GameController* c = Controller();
            return !c || !c->IsTouchBlocked() || c->currentGameState != core::GameState::Playing;
        },
        jump_);
}

bool HeadlessGame::Decided() const {
    const core::GameController* c = Controller();
    return c && (c->currentGameState == core::GameState::Win || c->currentGameState == core::GameState::Loose);
}

void HeadlessGame::RunToEnd() {
    // The hero's turn, then (when the level is decided) the end of the level.
    FinishTurn();
    RunUntil(
        [this] {
            const core::GameController* c = Controller();
            return !c || gameOver_.has_value() ||
                   (c->currentGameState != core::GameState::Win && c->currentGameState != core::GameState::Loose);
        },
        jump_);
}

std::vector<BoardActor> HeadlessGame::Actors() const {
    if (entitiesVersion_ != world_.StructureVersion()) {
        entities_.clear();
        for (const actors::Entity* e : world_.FindObjectsOfType<actors::Entity>(true)) entities_.push_back(e);
        entitiesVersion_ = world_.StructureVersion();
    }
    std::vector<BoardActor> list;
    for (const actors::Entity* e : entities_) {
        // What the world's search would skip today: a destroyed or inactive object's.
        if (e->Owner().IsDestroyRequested() || !e->Owner().ActiveInHierarchy()) continue;
        if (e->entityType == actors::EntityType::Player || e->entityState == actors::EntityState::Die) continue;
        BoardActor a;
        a.id = e->instanceId;
        a.type = e->entityType;
        a.point = e->point;
        if (const core::TileBlock* b = e->currentTileBlockOn.Get()) a.cell = b->posIntInTileMap;
        list.push_back(a);
    }
    return list;
}

GameOutcome HeadlessGame::Outcome() const {
    GameOutcome o;
    const core::GameController* c = Controller();
    o.state = c ? c->currentGameState : core::GameState::None;
    o.gameOver = gameOver_;
    o.bossBattle = boss::BattleZeus::instance && boss::BattleZeus::instance->Staged();
    o.coinVsZeus = progress::Config::CoinVsZeus;
    const actors::PlayerController* hero = actors::PlayerController::instance;
    const core::TileBlock* heroBlock = hero ? hero->currentTileBlockOn.Get() : nullptr;
    if (hero && heroBlock) {
        o.hasHero = true;
        o.heroCell = heroBlock->posIntInTileMap;
        o.heroPoint = hero->point;
        for (const auto& member : heroBlock->neighborTileBlocks)
            if (member) o.group.push_back(member->posIntInTileMap);
    }
    o.enemies = c ? LiveCount(c->allEnemies) : 0;
    o.padlocks = c ? LiveCount(c->padLocks) : 0;
    o.accepted = accepted_;
    o.rejected = rejected_;
    o.gameSeconds = world_.Time().time;
    return o;
}

core::TilesetReader TilesetsBeside(const std::string& mapPath) {
    const auto slash = mapPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : mapPath.substr(0, slash + 1);
    return [folder](const std::string& source) {
        return ReadFile(!source.empty() && source[0] == '/' ? source : folder + source);
    };
}

}  // namespace cli
