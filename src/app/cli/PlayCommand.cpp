// The headless player: real scene, real pointer, real timings, at a fixed 60 frames a second.
#include "app/cli/PlayCommand.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "actors/PlayerController.h"
#include "app/cli/GameOverProbe.h"
#include "core/GameController.h"
#include "core/LevelMap.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/Camera.h"
#include "engine/FilePreferenceStore.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"

namespace cli {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxGameSeconds = 300;

using engine::JsonValue;

const char* StateName(core::GameState s) {
    switch (s) {
        case core::GameState::None: return "None";
        case core::GameState::Playing: return "Playing";
        case core::GameState::Win: return "Win";
        case core::GameState::Loose: return "Loose";
    }
    return "None";
}

JsonValue Cell(engine::Vector3Int c) {
    JsonValue v = JsonValue::MakeArray();
    v.Push(JsonValue::MakeNumber(c.x));
    v.Push(JsonValue::MakeNumber(c.y));
    return v;
}

void PrintLine(std::FILE* out, const JsonValue& v) {
    std::fputs((v.Dump() + "\n").c_str(), out);
    std::fflush(out);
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
    }
    return "rejected";
}

class Session {
public:
    Session(const PlayOptions& o, std::FILE* out, std::FILE* err) : options_(o), out_(out), err_(err), headless_(world_) {}

    int Run() {
        if (options_.seed) world_.Rng().Seed(*options_.seed);
        if (!OpenPrefs()) return 2;
        scenes::GameSceneSetup setup;
        if (!options_.levelFile.empty()) {
            const std::optional<std::string> text = ReadFile(options_.levelFile);
            if (!text) return Fail("cannot read level file '" + options_.levelFile + "'");
            setup.levelFileText = *text;
            setup.levelFileName = options_.levelFile;
            progress::Config::LevelSelect = 1;
        } else {
            progress::Config::LevelSelect = options_.level;
        }
        std::string error;
        if (!scenes::RegisterScenes(world_, setup, &error)) return Fail(error);
        // The level manager falls back to level 1 in the game; a player asked for this level.
        if (options_.levelFile.empty() && !scenes::CheckLevel(world_, options_.level, &error)) return Fail(error);

        const int logListener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
            gestureLog_.push_back(line);
            if (options_.log) {
                JsonValue v = JsonValue::MakeObject();
                v.Set("log", JsonValue::MakeString(line));
                PrintLine(out_, v);
            }
        });
        world_.LoadSceneNow("Game");
        auto* probe = world_.CreateObject("Play Probe")->AddBehaviour<GameOverProbe>();
        probe->onGameOver = [this](bool won) {
            gameOver_ = won;
            JsonValue v = JsonValue::MakeObject();
            v.Set("event", JsonValue::MakeString("GameOver"));
            v.Set("win", JsonValue::MakeBool(won));
            v.Set("gameSeconds", JsonValue::MakeNumber(Round(world_.Time().time)));
            PrintLine(out_, v);
        };

        RunUntil([] { return Controller() && Controller()->currentGameState != core::GameState::None; });
        for (size_t i = 0; i < options_.moves.size(); ++i) PlayMove(i, options_.moves[i]);
        // The hero's turn, then (when the level is decided) the end of the level.
        RunUntil([] {
            const core::GameController* c = Controller();
            return !c || !c->IsTouchBlocked() || c->currentGameState != core::GameState::Playing;
        });
        RunUntil([this] {
            const core::GameController* c = Controller();
            return !c || gameOver_.has_value() ||
                   (c->currentGameState != core::GameState::Win && c->currentGameState != core::GameState::Loose);
        });
        PrintSummary();
        engine::Log::RemoveListener(logListener);
        return 0;
    }

private:
    static core::GameController* Controller() { return core::GameController::instance; }
    static double Round(double v) { return std::round(v * 1000) / 1000; }

    int Fail(const std::string& message) {
        std::fprintf(err_, "quillmere-cli play: %s\n", message.c_str());
        return 2;
    }

    bool OpenPrefs() {
        if (options_.prefsFile.empty()) return true;
        const std::string& path = options_.prefsFile;
        const auto slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.empty()) {
            Fail("--prefs needs a file name");
            return false;
        }
        prefs_ = std::make_unique<engine::FilePreferenceStore>(folder, name);
        prefs_->Load();
        world_.SetPrefs(prefs_.get());
        return true;
    }

    bool TimeLeft() const { return world_.Time().time < kMaxGameSeconds; }

    template <class Done>
    void RunUntil(Done done) {
        while (!done() && TimeLeft()) headless_.StepFixed(kFrame);
    }

    void Step(int frames) {
        for (int i = 0; i < frames && TimeLeft(); ++i) headless_.StepFixed(kFrame);
    }

    void PlayMove(size_t index, const PlayMove& move) {
        JsonValue line = JsonValue::MakeObject();
        line.Set("move", JsonValue::MakeNumber(static_cast<double>(index + 1)));
        line.Set("cell", Cell({move.x, move.y, 0}));
        line.Set("dir", JsonValue::MakeString(move.up ? "u" : "d"));
        auto reject = [&](const std::string& reason) {
            ++rejected_;
            line.Set("accepted", JsonValue::MakeBool(false));
            line.Set("reason", JsonValue::MakeString(reason));
            PrintLine(out_, line);
        };
        // Wait until touch input is accepted again.
        RunUntil([] {
            const core::GameController* c = Controller();
            return !c || c->currentGameState != core::GameState::Playing || !c->IsTouchBlocked();
        });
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
        Step(6);  // 0.1 s held
        headless_.PointerMoveWorld({from.x, from.y + drag, from.z});
        Step(1);
        headless_.PointerUp();
        Step(1);
        controller = Controller();
        const bool moving = controller && controller->IsTouchBlocked();
        if (!moving) return reject(RejectionReason(gestureLog_));
        ++accepted_;
        line.Set("accepted", JsonValue::MakeBool(true));
        PrintLine(out_, line);
    }

    void PrintSummary() {
        const core::GameController* c = Controller();
        const core::GameState state = c ? c->currentGameState : core::GameState::None;
        JsonValue s = JsonValue::MakeObject();
        s.Set("result", JsonValue::MakeString(state == core::GameState::Win     ? "win"
                                              : state == core::GameState::Loose ? "lose"
                                                                                : "undecided"));
        s.Set("state", JsonValue::MakeString(StateName(state)));
        s.Set("gameOver", gameOver_ ? JsonValue::MakeBool(*gameOver_) : JsonValue());
        JsonValue group = JsonValue::MakeArray();
        const actors::PlayerController* hero = actors::PlayerController::instance;
        const core::TileBlock* heroBlock = hero ? hero->currentTileBlockOn.Get() : nullptr;
        if (hero && heroBlock) {
            JsonValue h = JsonValue::MakeObject();
            h.Set("cell", Cell(heroBlock->posIntInTileMap));
            h.Set("point", JsonValue::MakeNumber(hero->point));
            s.Set("hero", h);
            for (const auto& member : heroBlock->neighborTileBlocks)
                if (member) group.Push(Cell(member->posIntInTileMap));
        } else {
            s.Set("hero", JsonValue());
        }
        s.Set("group", group);
        s.Set("enemies", JsonValue::MakeNumber(c ? static_cast<double>(LiveCount(c->allEnemies)) : 0));
        s.Set("padlocks", JsonValue::MakeNumber(c ? static_cast<double>(LiveCount(c->padLocks)) : 0));
        JsonValue moves = JsonValue::MakeObject();
        moves.Set("accepted", JsonValue::MakeNumber(accepted_));
        moves.Set("rejected", JsonValue::MakeNumber(rejected_));
        s.Set("moves", moves);
        s.Set("gameSeconds", JsonValue::MakeNumber(Round(world_.Time().time)));
        PrintLine(out_, s);
    }

    template <class T>
    static size_t LiveCount(const std::vector<engine::Ref<T>>& list) {
        size_t n = 0;
        for (const auto& r : list)
            if (r) ++n;
        return n;
    }

    const PlayOptions& options_;
    std::FILE* out_;
    std::FILE* err_;
    engine::World world_;
    platform::HeadlessPlatform headless_;
    std::unique_ptr<engine::FilePreferenceStore> prefs_;
    std::vector<std::string> gestureLog_;
    std::optional<bool> gameOver_;
    int accepted_ = 0;
    int rejected_ = 0;
};

}  // namespace

int RunPlay(const PlayOptions& options, std::FILE* out, std::FILE* err) {
    Session session(options, out, err);
    return session.Run();
}

}  // namespace cli
