// One headless run of the game scene on one level: the driver that play, solve and validate share.
//
// Contract: a caller makes one HeadlessGame per run, calls Open, then (optionally setting the
// sinks first) Start, then Move for each gesture, then RunToEnd, and reads Outcome. Everything
// runs through the real scene, the real pointer and the real timings; nothing here knows the
// rules. The game owns its world and platform; the level's objects die with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/PlayOptions.h"
#include "actors/EntityType.h"
#include "core/GameState.h"
#include "core/LevelMap.h"
#include "engine/data/Math.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace engine {
class FilePreferenceStore;
}
namespace actors {
class Entity;
}

namespace cli {

struct GameSetup {
    int level = 0;          // played when levelFile and levelText are empty
    std::string levelFile;  // read from disk when levelText is empty
    std::string levelText;  // an already read map (the solver reads a file once, not per replay)
    std::optional<unsigned> seed;
    std::string prefsFile;  // empty: preferences in memory
    // For a search: between gestures step to the next due moment instead of at 60 Hz, and take the
    // entrance and the gesture's hold in long frames. The board ends every turn as at 60 Hz (the
    // solver's tests compare the two); only the timings differ.
    bool jump = false;
    // An empty profile as a first run has it: the first-level tutorial shows. Otherwise both of
    // its lessons are marked done before the scene loads, so the board takes drags at once.
    bool newPlayer = false;
};

struct MoveResult {
    bool accepted = false;
    std::string reason;  // why the game turned it down; empty when accepted
};

struct GameOutcome {
    core::GameState state = core::GameState::None;
    std::optional<bool> gameOver;  // what GameOver said, when it was sent
    bool bossBattle = false;       // the boss arena took the board's place
    int coinVsZeus = 0;            // the boss battle's score as Config holds it
    bool hasHero = false;
    engine::Vector3Int heroCell;
    double heroPoint = 0;
    std::vector<engine::Vector3Int> group;  // the hero's group, its own block left out
    size_t enemies = 0;
    size_t padlocks = 0;
    int accepted = 0;
    int rejected = 0;
    double gameSeconds = 0;
};

// An actor on the board other than the hero, as a turn report names it.
struct BoardActor {
    int id = 0;
    actors::EntityType type = actors::EntityType::None;
    float point = 0;
    engine::Vector3Int cell;
};

class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Seeds, opens the preferences and registers the scenes with the level. Fails, in words, on a
    // missing file or a level that does not load.
    engine::Result<void> Open(const GameSetup& setup);

    // Hears every log line from Start on (the game's own, e.g. the gesture's verdicts).
    std::function<void(const std::string& line)> onLog;
    // Called after every frame from Move, FinishTurn and RunToEnd on (not during the entrance).
    std::function<void()> onFrame;
    // Hears GameOver as the scene's dispatcher sends it.
    std::function<void(bool won, double gameSeconds)> onGameOver;

    // Loads the game scene and runs until the hero's entrance is over (or the level has none).
    void Start();
    // One drag through the real pointer: waits for input to be accepted, presses on the block at
    // `move`'s cell, holds 0.1 s, drags 1.5 steps up or down and releases.
    MoveResult Move(const PlayMove& move);
    // Taps the UI control named `path` ("btnNext", "winScreen/btnNext") through the real pointer:
    // a press at its centre, one frame, the release, one frame. False when no such control shows.
    bool Tap(const std::string& path);
    // Runs `seconds` of game at 60 Hz (the tutorial types in real time, which the headless clock is).
    void Wait(double seconds);
    // Runs until input is accepted again or the level is decided.
    void FinishTurn();
    // FinishTurn, then, when the level is decided, on until GameOver is sent.
    void RunToEnd();

    // Read at any moment; the counts and seconds so far.
    GameOutcome Outcome() const;
    bool Decided() const;
    // The actors still on the board (not dying, not taken), in the order they were made.
    std::vector<BoardActor> Actors() const;
    // Whether the game's time limit for one run is used up (a level that never settles).
    bool TimedOut() const;

    engine::World& GetWorld() { return world_; }

private:
    template <class Done>
    void RunUntil(Done done, bool jump);
    void Step(int frames);

    engine::World world_;
    platform::HeadlessPlatform headless_;
    // Every Entity behaviour of the world, active or not, in creation order, as of the world's
    // structure version `entitiesVersion_`: Actors() reads it every frame of a play, and the
    // world's search walks every behaviour of every object.
    mutable std::vector<const actors::Entity*> entities_;
    mutable std::uint64_t entitiesVersion_ = ~std::uint64_t{0};
    std::unique_ptr<engine::FilePreferenceStore> prefs_;
    std::vector<std::string> gestureLog_;
    std::optional<bool> gameOver_;
    int logListener_ = -1;
    bool jump_ = false;
    int accepted_ = 0;
    int rejected_ = 0;
};

// Reads the tilesets a map file names from the folder the map is in (as Tiled does).
core::TilesetReader TilesetsBeside(const std::string& mapPath);

// The JSON-free names the summary uses.
const char* GameStateName(core::GameState state);
const char* ResultName(core::GameState state);

}  // namespace cli
