// Cost of one frame of a busy scene: 200 objects, each with a per-frame behaviour, a routine and
// an endless tween.
#include <benchmark/benchmark.h>

#include "engine/scene/Behaviour.h"
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Measures a simulated frame in which each object carries three kinds of work: an update callback,
// a timed coroutine and a looping tween. None of them ends by itself, so the load lasts however
// many iterations the benchmark library runs.
class Spinner : public engine::Behaviour {
protected:
    void OnStart() override {
        StartRoutine(Tick());
        engine::Tween::MoveLocalY(&Owner(), 1.0f, 0.5f).SetLoops(-1, engine::LoopType::Restart);
    }
    void OnUpdate() override { Owner().SetLocalRotation(Owner().LocalRotation() + 1); }

private:
    engine::Routine Tick() {
        for (;;) {
            // With steps of 1/60 s this wait spans about six frames, so the routine resumes in
            // only some of the measured ones.
            co_await engine::WaitSeconds(0.1f);
            Owner().SetLocalPosition(Owner().LocalPosition() + engine::Vector3{0.01f, 0, 0});
        }
    }
};

void BM_BusyFrame(benchmark::State& state) {
    engine::World world;
    platform::HeadlessPlatform headless(world);
    world.RegisterScene("Bench", [](engine::World& w) {
        for (int i = 0; i < 200; ++i) w.CreateObject("o")->AddBehaviour<Spinner>();
    });
    world.LoadSceneNow("Bench");
    for (auto _ : state) headless.StepFixed(1.0 / 60.0);
}
BENCHMARK(BM_BusyFrame);

}  // namespace

BENCHMARK_MAIN();
