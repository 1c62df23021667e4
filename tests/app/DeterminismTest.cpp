// Replays: the same level, gestures and seed end in the same board whether played twice, at 30 Hz,
// at 60 Hz or stepping from one due moment to the next.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "actors/PlayerController.h"
#include "app/GameDriver.h"
#include "app/cli/PlayOptions.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"

namespace {

using engine::Vector3Int;

using testing_support::Stepping;

// What one replay leaves behind, copied out as plain values so that it outlives the world it was
// read from. The defaults stand for nothing found, so two runs that end without a hero still
// agree.
struct EndState {
    core::GameState state = core::GameState::None;
    bool hasHero = false;
    Vector3Int heroCell;
    float heroPoint = 0;
    std::vector<Vector3Int> group;
    std::vector<Vector3Int> blocks;  // every block's cell, in board order
    size_t enemies = 0;
    size_t padlocks = 0;

    // The hero's power is compared exactly and both vectors in order, so the same blocks listed in
    // another order count as a different board.
    bool operator==(const EndState& o) const {
        return state == o.state && hasHero == o.hasHero && heroCell == o.heroCell && heroPoint == o.heroPoint &&
               group == o.group && blocks == o.blocks && enemies == o.enemies && padlocks == o.padlocks;
    }
};

std::ostream& operator<<(std::ostream& out, const Vector3Int& c) { return out << "(" << c.x << "," << c.y << ")"; }

std::ostream& operator<<(std::ostream& out, const EndState& s) {
    out << "state " << static_cast<int>(s.state) << ", hero " << (s.hasHero ? "" : "none ") << s.heroCell << " power "
        << s.heroPoint << ", group";
    for (const auto& c : s.group) out << " " << c;
    out << ", blocks";
    for (const auto& c : s.blocks) out << " " << c;
    return out << ", enemies " << s.enemies << ", padlocks " << s.padlocks;
}

core::GameController* Controller() { return core::GameController::instance; }

// Plays `moves` on `level` through the real pointer. The finger's own frames are short in every
// mode (a gesture needs them); everything between gestures is stepped the way `stepping` says.
EndState Play(int level, const std::vector<cli::PlayMove>& moves, unsigned seed, Stepping stepping) {
    // The driver resets the config and seeds its own new world before loading the scene, so each
    // run starts from the same settings. That world ends with this function, hence the copying
    // below.
    testing_support::GameDriver game(level, seed, stepping);
    EXPECT_TRUE(game.registered);
    game.Enter();
    // Drag returns false when the level is already over or no block stands at the cell, and the
    // remaining moves are then dropped. A drag the game itself refuses still returns true, so the
    // list goes on.
    for (const cli::PlayMove& move : moves)
        if (!game.Drag(move)) break;
    game.RunUntil(&testing_support::GameDriver::Settled);
    // The closing walk, fight or celebration plays out.
    game.RunFor(6);

    EndState s;
    s.state = Controller() ? Controller()->currentGameState : core::GameState::None;
    if (const core::MapController* map = core::MapController::instance)
        for (const auto& b : map->mainTileBlocks)
            if (b) s.blocks.push_back(b->posIntInTileMap);
    const actors::PlayerController* hero = actors::PlayerController::instance;
    // The hero counts only while it stands on a block; without one, the hero fields and the group
    // keep their defaults.
    if (const core::TileBlock* heroBlock = hero ? hero->currentTileBlockOn.Get() : nullptr) {
        s.hasHero = true;
        s.heroCell = heroBlock->posIntInTileMap;
        s.heroPoint = hero->point;
        for (const auto& member : heroBlock->neighborTileBlocks)
            if (member) s.group.push_back(member->posIntInTileMap);
    }
    if (const core::GameController* c = Controller()) {
        // Empty slots are skipped, so the count can be smaller than the list's length.
        for (const auto& e : c->allEnemies) s.enemies += e ? 1 : 0;
        for (const auto& p : c->padLocks) s.padlocks += p ? 1 : 0;
    }
    return s;
}

// One replay on one level. In the moves "2:0:d 2:1:d" the block at (2,0) is dragged down first,
// then the one at (2,1).
struct ReplayCase {
    const char* name;
    int level;
    const char* moves;
    bool wins;  // the moves are the level's solution
};

std::ostream& operator<<(std::ostream& out, const ReplayCase& c) { return out << c.name; }

class DeterminismTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(DeterminismTest, EveryWayOfSteppingEndsOnTheSameBoard) {
    const ReplayCase& c = GetParam();
    const auto parsed = cli::ParseMoves(c.moves);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const std::vector<cli::PlayMove>& moves = *parsed;
    const unsigned seed = 77;
    const EndState first = Play(c.level, moves, seed, Stepping::Hz60);
    // Runs that never got into the level would all match one another, so the reference run must
    // have reached a real state and, as checked below, have blocks on its board.
    EXPECT_NE(first.state, core::GameState::None);
    if (c.wins) {
        EXPECT_EQ(first.state, core::GameState::Win) << first;
    }
    EXPECT_FALSE(first.blocks.empty());
    // Steps exactly like the reference, so a mismatch here cannot come from the step length.
    EXPECT_EQ(Play(c.level, moves, seed, Stepping::Hz60), first) << "played twice at 60 Hz";
    // The finger's frames are 1/30 s long here too: the 0.12 s hold takes 4 of them where 60 Hz
    // takes 8, about 0.133 s either way.
    EXPECT_EQ(Play(c.level, moves, seed, Stepping::Hz30), first) << "at 30 Hz";
    EXPECT_EQ(Play(c.level, moves, seed, Stepping::Jump), first) << "jumping to the next due moment";
}

// Wins, a plain walk, moves the game refuses, and fights that go either way.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, DeterminismTest,
                         ::testing::Values(ReplayCase{"Level1Win", 1, "0:0:u", true}, ReplayCase{"Level2Win", 2, "2:0:d 2:1:d", true},
                                           ReplayCase{"Level3Win", 3, "1:0:u 0:0:u", true},
                                           ReplayCase{"Level4Win", 4, "2:0:d 2:1:d", true},
                                           ReplayCase{"Level5Win", 5, "0:0:u 1:1:u", true},
                                           ReplayCase{"Level2Wander", 2, "2:1:d 0:0:u 1:0:d 2:0:u", false},
                                           ReplayCase{"Level3Wander", 3, "0:0:u 1:1:d 1:0:u 2:1:u", false},
                                           ReplayCase{"Level4Wander", 4, "2:1:d 1:0:u 0:1:d 2:0:u 1:1:u", false},
                                           ReplayCase{"Level5Wander", 5, "1:1:u 1:0:d 0:1:u 0:0:d", false}),
                         [](const ::testing::TestParamInfo<ReplayCase>& p) { return std::string(p.param.name); });

}  // namespace
