// The world every test drives: a fresh engine World with a memory preference store and a headless
// platform, plus the few verbs tests need (build a scene, step, run until, drag the pointer).
#pragma once

#include <functional>
#include <string>

#include "engine/draw/Camera.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace testing_support {

class TestWorld {
public:
    TestWorld() : platform(world) {}

    engine::World world;
    platform::HeadlessPlatform platform;

    // Registers `build` as the scene "Test" (or `name`) and loads it now.
    void BuildScene(std::function<void(engine::World&)> build, const std::string& name = "Test") {
        world.RegisterScene(name, std::move(build));
        world.LoadSceneNow(name);
    }

    // A main camera at the origin whose view is `halfHeight` world units tall above and below.
    engine::Camera* AddMainCamera(float halfHeight = 5) {
        engine::SceneObject* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->SetPosition({0, 0, -10});
        auto* cam = o->AddBehaviour<engine::Camera>();
        cam->orthographicSize = halfHeight;
        return cam;
    }

    void Frame(double dt = 1.0 / 60.0) { platform.StepFixed(dt); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) platform.StepFixed(dt);
    }
    void Advance(double seconds, double dt = 1.0 / 60.0) { platform.Advance(seconds, dt); }
    bool RunUntil(const std::function<bool()>& done, double timeout = 10, bool jump = false) {
        return platform.RunUntil(done, timeout, jump);
    }

    void Press(engine::Vector3 worldPoint) { platform.PointerDownWorld(worldPoint); }
    void Hold(engine::Vector3 worldPoint) { platform.PointerMoveWorld(worldPoint); }
    void Release() { platform.PointerUp(); }
    // Press at `from`, move to `to` over `frames` frames, release.
    void Drag(engine::Vector3 from, engine::Vector3 to, int frames = 10) {
        Press(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Hold({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z});
            Frame();
        }
        Release();
        Frame();
    }

    double Now() const { return world.Time().time; }
};

}  // namespace testing_support
