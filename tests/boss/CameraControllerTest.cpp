// The camera behaviour: the report that ends a won level, and the framing of each board.
#include <gtest/gtest.h>

#include "boss/BoardFraming.h"
#include "boss/CameraController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/draw/Camera.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"
#include "support/TestWorld.h"

namespace {

using boss::BoardFraming;
using boss::CameraController;

// Keeps the result and the time of each GameOver in order of arrival. Only the latest sender is
// kept, as each post overwrites it.
class GameOverLog : public engine::Behaviour {
public:
    std::vector<std::pair<bool, double>> posts;
    engine::Behaviour* sender = nullptr;

protected:
    void OnCreate() override {
        services::RegisterListener(this, services::EventID::GameOver, services::Listener::Bind(this, &GameOverLog::Heard));
    }

private:
    void Heard(engine::Behaviour* from, const services::EventParam& p) {
        sender = from;
        posts.emplace_back(*services::Unbox<bool>(p), GetWorld().Time().time);
    }
};

TEST(CameraControllerTest, EachZoomInPostsOneGameOverASecondLaterAndTheCameraStaysPut) {
    testing_support::TestWorld t;
    CameraController* camera = nullptr;
    GameOverLog* log = nullptr;
    // The controller shares its object with the Camera, which is how the last check below finds
    // the Camera again. The log is part of the same scene, so it is listening before the first
    // ZoomIn.
    t.BuildScene([&](engine::World& w) {
        engine::Camera* cam = t.AddMainCamera(4.5f);
        camera = cam->Owner().AddBehaviour<CameraController>();
        log = w.CreateObject("Log")->AddBehaviour<GameOverLog>();
    });
    t.Frame();
    ASSERT_EQ(CameraController::instance, camera);
    const engine::Vector3 at = camera->Position();
    const double start = t.Now();
    // The two calls overlap: the second comes at 0.5 s, while the first is still waiting. At 0.95
    // s neither is due, and at 2.15 s both are, at 1.0 s and 1.5 s. A later call must therefore
    // neither cancel nor delay an earlier one, and each post carries the result given to its own
    // call.
    camera->ZoomIn({7, 7, 0}, true);
    t.Advance(0.5);
    camera->ZoomIn({-3, 2, 0}, false);
    t.Advance(0.45);
    EXPECT_TRUE(log->posts.empty());
    t.Advance(1.2);
    ASSERT_EQ(log->posts.size(), 2u);
    EXPECT_TRUE(log->posts[0].first);
    EXPECT_NEAR(log->posts[0].second - start, 1.0, 0.03);
    EXPECT_FALSE(log->posts[1].first);
    EXPECT_NEAR(log->posts[1].second - start, 1.5, 0.03);
    EXPECT_EQ(log->sender, camera);
    // Both targets lay away from the camera, so a real zoom would have changed the position or the
    // size.
    EXPECT_EQ(camera->Position(), at);
    EXPECT_FLOAT_EQ(camera->Owner().GetBehaviour<engine::Camera>()->orthographicSize, 4.5f);
}

TEST(CameraFramingTest, TheViewShowsTheWholeBoardAndNeverComesCloserThanAuthored) {
    struct Case {
        const char* name;
        std::vector<engine::Vector3> towers;
        float aspect;
        engine::Vector2 centre;
        float halfHeight;
    };
    // Each tower needs 0.5 + 0.3 to each side, 1.9 + 0.3 above and 1.5 + 0.3 below.
    const Case cases[] = {
        {"one tower keeps the authored size", {{0, 0, 0}}, 0.5625f, {0, 0.2f}, 4.5f},
        {"a wide board is fitted by its width", {{-4, 0, 0}, {4, 1, 0}}, 0.5f, {0, 0.7f}, (8 + 1.6f) / 2 / 0.5f},
        {"a tall board is fitted by its height", {{0, -6, 0}, {1, 6, 0}}, 0.5625f, {0.5f, 0.2f}, (12 + 4.0f) / 2},
        {"no screen: only the height counts", {{0, -6, 0}, {0, 6, 0}}, 0, {0, 0.2f}, 8},
    };
    // The larger of three half heights wins: the authored 4.5, what the height needs, and what the
    // width needs divided by the aspect. For the wide board the height runs from -1.8 to 3.2 and
    // needs 2.5, while the width needs 4.8 / 0.5 = 9.6, so 9.6 is used. The centre lies at y = 0.7
    // rather than 0.5 because a tower needs more room above than below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardFraming::View v = BoardFraming::Fit(c.towers, c.aspect, 4.5f, {});
        EXPECT_NEAR(v.centre.x, c.centre.x, 1e-4);
        EXPECT_NEAR(v.centre.y, c.centre.y, 1e-4);
        EXPECT_NEAR(v.halfHeight, c.halfHeight, 1e-4);
    }
    // With no towers there is nothing to fit, so the view passed in last comes back unchanged,
    // even though its 6 differs from the authored 4.5.
    const BoardFraming::View kept = BoardFraming::Fit({}, 0.5f, 4.5f, {{3, 4}, 6});
    EXPECT_EQ(kept.centre, engine::Vector2(3, 4));
    EXPECT_EQ(kept.halfHeight, 6);
}

// Every shipped level, in the game scene: every tower and what stands on it is inside the view.
TEST(CameraFramingTest, TheGameSceneFramesEveryShippedBoard) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        progress::Config::Reset();
        progress::Config::LevelSelect = level;
        testing_support::TestWorld t;
        // The screen size is set before the scene loads, so that the framing is worked out for
        // this portrait shape of 0.5625.
        t.world.SetScreenSize({540, 960});
        ASSERT_TRUE(scenes::RegisterScenes(t.world));
        t.world.LoadSceneNow("Game");
        t.Frame();
        const engine::Camera* cam = engine::Camera::Main();
        const core::MapController* map = core::MapController::instance;
        ASSERT_TRUE(cam && map);
        const engine::Vector2 view = cam->ViewSize();
        const engine::Vector3 centre = cam->Position();
        for (const auto& block : map->mainTileBlocks) {
            // A tower's reference point is half a unit above its cell's position; the reaches to
            // the sides, above and below are measured from there.
            const engine::Vector3 p = map->tilemap->CellToWorld(block->posIntInTileMap) + engine::Vector3{0, 0.5f, 0};
            EXPECT_LE(std::abs(p.x - centre.x) + BoardFraming::kHalfWidth, view.x / 2);
            EXPECT_LE(p.y + BoardFraming::kAbove, centre.y + view.y / 2);
            EXPECT_GE(p.y - BoardFraming::kBelow, centre.y - view.y / 2);
        }
    }
    // The loop resets Config only before each level, so the last choice is cleared here.
    progress::Config::Reset();
}

}  // namespace
