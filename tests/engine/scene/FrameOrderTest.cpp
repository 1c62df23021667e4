// The frame's order as World.h writes it down, seen from inside one frame: every step leaves a
// probe, and the sequence must be exactly the written one, so swapping any two steps of
// World::Step fails here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Tween.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Routine.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// What the frame did, in order, with the frame each probe saw.
struct Probes {
    bool on = false;  // only the measured frame is written down
    std::vector<std::string> steps;
    std::vector<std::int64_t> frames;
    World* world = nullptr;

    void Hit(const std::string& step) {
        if (!on) return;
        steps.push_back(step);
        frames.push_back(world->Time().frameCount);
    }
};

// Writes its moments down; OnUpdate also does what the frame's later steps answer for.
class Probe : public Behaviour {
public:
    Probes* probes = nullptr;
    std::function<void()> onUpdate;
    const char* startName = nullptr;
    const char* disableName = nullptr;
    const char* destroyName = nullptr;
    const char* triggerName = nullptr;
    bool destroySelfOnCreate = false;

protected:
    void OnCreate() override {
        if (destroySelfOnCreate) Owner().Destroy();
    }
    void OnStart() override {
        if (startName) probes->Hit(startName);
    }
    void OnUpdate() override {
        if (!onUpdate) return;
        probes->Hit("behaviour update");
        auto once = std::move(onUpdate);
        onUpdate = nullptr;
        once();
    }
    void OnDisable() override {
        if (disableName) probes->Hit(disableName);
    }
    void OnDestroy() override {
        if (destroyName) probes->Hit(destroyName);
    }
    void OnTriggerEnter(Collider2D&) override {
        if (triggerName) probes->Hit(triggerName);
    }
};

Routine WaitThenHit(Probes* probes) {
    co_await WaitSeconds(0.05f);
    probes->Hit("routine");
}

constexpr const char* kFigure = R"({"name": "f", "parts": [{"name": "p", "shape": "rect", "size": [1, 1]}],
  "animations": {"clip": {"duration": 1, "events": [{"name": "hit", "time": 0.05}]}}})";

TEST(FrameOrderTest, OneFrameRunsItsStepsInTheWrittenOrder) {
    testing_support::TestWorld t;
    Probes probes;
    probes.world = &t.world;
    // Something of the next scene destroys itself as it comes to life: that waits for the next
    // frame's destruction step, which is what tells destruction-then-load from the reverse.
    t.world.RegisterScene("Next", [&](World& w) {
        probes.Hit("scene load");
        SceneObject* doomed = w.CreateObject("Doomed");
        auto* doomedProbe = doomed->AddBehaviour<Probe>();
        doomedProbe->probes = &probes;
        doomedProbe->destroyName = "destroyed as the next scene came to life";
        doomedProbe->destroySelfOnCreate = true;
    });

    SceneObject* runner = nullptr;
    t.BuildScene([&](World& w) {
        // A figure whose event falls inside the measured frame (the warm-up is shorter).
        auto* figure = w.CreateObject("Figure")->AddBehaviour<SkeletonAnimation>();
        figure->skeletonData = SkeletonData::Parse(kFigure).ValueOr(nullptr);
        figure->SetAnimationName("clip");
        figure->AnimationState().Event.Add([&](TrackEntry&, const SkeletonEvent&) { probes.Hit("skeleton event"); });
        // A trigger gate and a body the update moves into it.
        SceneObject* gate = w.CreateObject("Gate");
        gate->SetPosition({5, 0, 0});
        gate->AddBehaviour<BoxCollider2D>()->isTrigger = true;
        auto* gateProbe = gate->AddBehaviour<Probe>();
        gateProbe->probes = &probes;
        gateProbe->triggerName = "trigger contact";
        runner = w.CreateObject("Runner");
        runner->AddBehaviour<BoxCollider2D>();
        runner->AddBehaviour<Rigidbody2D>();
    });
    t.Frame(0.01);
    ASSERT_TRUE(runner);

    // Made between frames, so each has its moment in the next one. The victim is kept across
    // loads, so only the destruction step removes it, and the load cannot do it first.
    SceneObject* victim = t.world.CreateObject("Victim");
    victim->DontDestroyOnLoad();
    auto* victimProbe = victim->AddBehaviour<Probe>();
    victimProbe->probes = &probes;
    victimProbe->destroyName = "deferred destruction";

    SceneObject* starter = t.world.CreateObject("Starter");
    auto* probe = starter->AddBehaviour<Probe>();
    probe->probes = &probes;
    probe->startName = "behaviour start";
    probe->onUpdate = [&] {
        victim->Destroy();
        runner->SetPosition({5, 0, 0});
        t.world.LoadScene("Next");
    };
    probe->StartRoutine(WaitThenHit(&probes));
    Tween::Custom(Ref<Object>(probe), [&]() -> Tween::Writer {
        return [&](float progress) {
            if (progress >= 1) probes.Hit("tween step");
        };
    }, 0.05f).OnComplete([&] { probes.Hit("tween completion"); });

    SceneObject* sparks = t.world.CreateObject("Sparks");
    auto* sparksProbe = sparks->AddBehaviour<Probe>();
    sparksProbe->probes = &probes;
    sparksProbe->disableName = "particles finished";
    auto* particles = sparks->AddBehaviour<ParticleSystem>();
    particles->duration = 0.02f;
    particles->startLifetime = 0.02f;
    particles->burstCount = 1;
    particles->emissionRate = 0;
    particles->stopAction = ParticleSystem::StopAction::Disable;
    particles->Play();

    probes.on = true;
    t.Frame(0.1);
    probes.on = false;

    EXPECT_EQ(probes.steps, (std::vector<std::string>{"behaviour start", "behaviour update", "routine", "tween step",
                                                      "tween completion", "skeleton event", "particles finished",
                                                      "trigger contact", "deferred destruction", "scene load"}));
    for (std::int64_t frame : probes.frames) EXPECT_EQ(frame, probes.frames.front()) << "all in one frame";
    EXPECT_EQ(t.world.ActiveSceneName(), "Next");
}

}  // namespace
