// What the window shows first of a level that is played again: the first frame of its entrance,
// never the scene as built.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/GameOverlay.h"
#include "core/GameController.h"
#include "engine/scene/Ref.h"
#include "platform/shared/DrawList.h"
#include "platform/shared/SceneCollector.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "support/TestWorld.h"

namespace {

// What the window would show after a frame: the camera's view, the badges and every vertex drawn.
struct Picture {
    platform::DrawView view;
    std::vector<std::string> badges;
    platform::DrawList list;
};

Picture Draw(engine::World& world) {
    Picture p;
    p.view = platform::SceneCollector::ViewOf(world);
    const platform::SceneExtras extras = desktop::GameOverlay::Collect(world, p.view);
    for (const auto& label : extras.labels) p.badges.push_back(label.text);
    platform::SceneCollector collector;
    collector.Collect(world, p.view, extras, p.list);
    return p;
}

// The largest distance between two pictures' vertices; infinite when they differ in shape.
double Distance(const platform::DrawList& a, const platform::DrawList& b) {
    if (a.Vertices().size() != b.Vertices().size()) return INFINITY;
    double worst = 0;
    for (size_t i = 0; i < a.Vertices().size(); ++i)
        worst = std::fmax(worst, std::hypot(a.Vertices()[i].x - b.Vertices()[i].x, a.Vertices()[i].y - b.Vertices()[i].y));
    return worst;
}

TEST(DesktopFirstFrame, AReplayedLevelsFirstFrameIsTheFirstFrameOfItsEntrance) {
    // A scene loaded at the end of a frame used to be drawn once as built, before any of its
    // objects had started: the default camera instead of the board's framing, no badges, the hero
    // hanging where its map object was placed, figures unturned. Its first drawn frame must be the
    // one a fresh start shows: the entrance's first.
    progress::Config::Reset();
    progress::Config::LevelSelect = 2;
    testing_support::TestWorld t;
    ASSERT_TRUE(scenes::RegisterScenes(t.world));
    t.world.LoadSceneNow("Game");
    t.Frame(0);  // a fresh start's first frame, at no time as a loaded scene's is
    const Picture fresh = Draw(t.world);
    ASSERT_TRUE(t.RunUntil([] { return core::GameController::instance &&
                                       core::GameController::instance->currentGameState == core::GameState::Playing; }, 10));

    // Replay reloads the game scene by its build index, as the result screens do.
    const engine::Ref<core::GameController> before(core::GameController::instance);
    t.world.LoadScene(t.world.ActiveSceneBuildIndex());
    t.Frame();
    ASSERT_FALSE(before) << "the scene was loaded at the end of that frame; the window draws now";
    const Picture replayed = Draw(t.world);
    EXPECT_EQ(replayed.view.centre, fresh.view.centre);
    EXPECT_FLOAT_EQ(replayed.view.unitsPerPixel, fresh.view.unitsPerPixel);
    EXPECT_EQ(replayed.badges, fresh.badges);
    EXPECT_LT(Distance(replayed.list, fresh.list), 1e-4) << "every figure and block where the entrance starts them";
    progress::Config::Reset();
}

}  // namespace
