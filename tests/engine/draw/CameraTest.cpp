// Which camera is the main one: the first active, enabled camera on an object tagged "MainCamera".
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// One scene holds five cameras, each but two ruled out for a different reason, and the test asks
// for the main one as objects change. Creation order matters, since the first camera that
// qualifies wins. After the opening frame the lookups follow each change directly, so they must
// see it without another frame.
TEST(CameraTest, MainIsTheFirstLiveTaggedEnabledCamera) {
    TestWorld t;
    engine::Camera* untagged = nullptr;
    engine::Camera* inactive = nullptr;
    engine::Camera* disabled = nullptr;
    engine::Camera* first = nullptr;
    engine::Camera* second = nullptr;
    t.BuildScene([&](engine::World& w) {
        untagged = w.CreateObject("plain")->AddBehaviour<engine::Camera>();
        engine::SceneObject* off = w.CreateObject("off");
        off->SetTag("MainCamera");
        inactive = off->AddBehaviour<engine::Camera>();
        off->SetActive(false);
        disabled = t.AddMainCamera();
        disabled->SetEnabled(false);
        first = t.AddMainCamera();
        second = t.AddMainCamera();
    });
    t.Frame();
    (void)untagged;
    (void)inactive;
    EXPECT_EQ(engine::Camera::Main(), first);
    // A disabled camera still leaves its object active, so that object counts here along with
    // first and second.
    EXPECT_EQ(t.world.FindObjectsWithTag("MainCamera").size(), 3u) << "the inactive one is left out";
    EXPECT_EQ(t.world.FindObjectsWithTag("MainCamera", true).size(), 4u);

    first->Owner().Destroy();
    EXPECT_EQ(engine::Camera::Main(), second) << "an object on its way out is not the main camera";
    second->Owner().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    disabled->SetEnabled(true);
    EXPECT_EQ(engine::Camera::Main(), disabled);
}

}  // namespace
