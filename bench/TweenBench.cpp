// Cost of one frame stepping 200 endless tweens: half plain moves, half two-part sequences.
#include <benchmark/benchmark.h>

#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Times the stepping of looping tweens alone: the scene is filled once, before the timed loop, and
// no object carries a behaviour of its own.
void BM_TweenFrame(benchmark::State& state) {
    engine::World world;
    platform::HeadlessPlatform headless(world);
    world.RegisterScene("Bench", [](engine::World& w) {
        // Each pass makes two objects, one under a plain tween and one under a sequence, so 100
        // passes give 200.
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject* o = w.CreateObject("o");
            engine::Tween::Move(o, {1, 2, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
            engine::SceneObject* p = w.CreateObject("p");
            engine::Sequence seq = engine::Tween::NewSequence();
            seq.Append(engine::Tween::MoveX(p, 3, 0.3f)).Join(engine::Tween::Rotate(p, 90, 0.2f)).SetLoops(-1);
        }
    });
    world.LoadSceneNow("Bench");
    for (auto _ : state) headless.StepFixed(1.0 / 60.0);
}
BENCHMARK(BM_TweenFrame);

}  // namespace
