// The headless driver's view of the board: the actor list it keeps between frames against a fresh
// search of the world, while actors fall, are eaten, are made and are hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Entity.h"
#include "app/cli/HeadlessGame.h"
#include "app/cli/PlayOptions.h"
#include "core/TileBlock.h"
#include "progress/Config.h"

namespace {

// What Actors() must say, found the slow way: every live, active, undying actor but the hero.
std::vector<cli::BoardActor> Searched(engine::World& world) {
    std::vector<cli::BoardActor> list;
    for (const actors::Entity* e : world.FindObjectsOfType<actors::Entity>()) {
        if (e->entityType == actors::EntityType::Player || e->entityState == actors::EntityState::Die) continue;
        cli::BoardActor a;
        a.id = e->instanceId;
        a.type = e->entityType;
        a.point = e->point;
        if (const core::TileBlock* b = e->currentTileBlockOn.Get()) a.cell = b->posIntInTileMap;
        list.push_back(a);
    }
    return list;
}

std::string Describe(const std::vector<cli::BoardActor>& list) {
    std::string s;
    for (const cli::BoardActor& a : list)
        s += std::to_string(a.id) + ":" + std::string(actors::EntityTypeName(a.type)) + "@" + std::to_string(a.cell.x) +
             "," + std::to_string(a.cell.y) + "=" + std::to_string(a.point) + " ";
    return s;
}

struct Watched {
    int frames = 0;
    int mismatches = 0;
    size_t most = 0;
    size_t fewest = ~size_t{0};
};

// Plays `moves` on `level` (a shipped level) comparing the two lists after every frame; `meddle`
// may change the board between frames.
Watched Watch(int level, const std::string& moves, const std::function<void(cli::HeadlessGame&, int)>& meddle = {}) {
    progress::Config::Reset();
    cli::GameSetup setup;
    setup.level = level;
    setup.seed = 7;
    cli::HeadlessGame game;
    EXPECT_TRUE(game.Open(setup).ok());
    game.Start();
    Watched w;
    game.onFrame = [&] {
        ++w.frames;
        if (meddle) meddle(game, w.frames);
        const std::vector<cli::BoardActor> kept = game.Actors();
        const std::vector<cli::BoardActor> searched = Searched(game.GetWorld());
        const std::string a = Describe(kept), b = Describe(searched);
        if (a != b && ++w.mismatches <= 3) ADD_FAILURE() << "frame " << w.frames << "\n kept:     " << a << "\n searched: " << b;
        w.most = std::max(w.most, searched.size());
        w.fewest = std::min(w.fewest, searched.size());
    };
    const engine::Result<std::vector<cli::PlayMove>> parsed = cli::ParseMoves(moves);
    EXPECT_TRUE(parsed.ok());
    for (const cli::PlayMove& m : parsed.ValueOr({})) {
        if (game.Move(m).accepted) game.FinishTurn();
    }
    game.RunToEnd();
    progress::Config::Reset();
    return w;
}

TEST(HeadlessGameTest, TheKeptActorListIsTheBoardAtEveryFrame) {
    struct Case {
        int level;
        const char* moves;
    };
    // Level 1: an enemy falls. Level 5: the boss battle makes its own figures after the board.
    // Level 4: two drags, food and a fight.
    const Case cases[] = {{1, "0:0:u"}, {4, "0:1:u 0:0:u"}, {5, "0:0:u 1:1:u"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const Watched w = Watch(c.level, c.moves);
        EXPECT_GT(w.frames, 60);
        EXPECT_EQ(w.mismatches, 0);
        EXPECT_LT(w.fewest, w.most) << "the board changed while it was watched";
    }
}

TEST(HeadlessGameTest, TheKeptActorListFollowsActorsHiddenShownDestroyedAndMade) {
    actors::Entity* hidden = nullptr;
    const Watched w = Watch(4, "0:1:u 0:0:u", [&](cli::HeadlessGame& game, int frame) {
        engine::World& world = game.GetWorld();
        std::vector<actors::Entity*> all = world.FindObjectsOfType<actors::Entity>();
        if (frame == 2) {
            for (actors::Entity* e : all)
                if (e->entityType != actors::EntityType::Player) {
                    hidden = e;
                    break;
                }
            ASSERT_NE(hidden, nullptr);
            hidden->Owner().SetActive(false);
        }
        if (frame == 5) hidden->Owner().SetActive(true);
        if (frame == 8) {
            // A new actor on an object of its own, then (later) one destroyed.
            actors::Entity* made = world.CreateObject("Made Actor")->AddBehaviour<actors::Entity>();
            made->entityType = actors::EntityType::Food;
            made->point = 3;
        }
        if (frame == 12) {
            for (actors::Entity* e : all)
                if (e->Owner().Name() == "Made Actor") e->Owner().Destroy();
        }
    });
    EXPECT_EQ(w.mismatches, 0);
}

}  // namespace
