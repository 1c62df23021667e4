// Cost of one menu frame headless: the main menu idle, and the level-select grid of forty pooled
// buttons open over it (layout, routing and the draw list the window would build). Read the grid
// as a ratio to the idle menu of the same run.
#include <benchmark/benchmark.h>

#include "engine/store/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameScene.h"

namespace {

void MenuFrames(benchmark::State& state, bool grid) {
    engine::World world;
    engine::MemoryPreferenceStore prefs;
    world.SetPrefs(&prefs);
    world.SetScreenSize({1080, 1920});
    platform::HeadlessPlatform headless(world);
    if (const engine::Result<void> registered = scenes::RegisterScenes(world); !registered) {
        state.SkipWithError(registered.error().c_str());
        world.SetPrefs(nullptr);
        return;
    }
    world.LoadSceneNow("Menu");
    for (int i = 0; i < 30; ++i) headless.StepFixed(1.0 / 60.0);
    if (grid) {
        if (engine::ui::RectTransform* map = world.Ui().Find("mapBtn"))
            if (auto* b = map->Owner().GetBehaviour<engine::ui::Button>()) b->Invoke();
        for (int i = 0; i < 30; ++i) headless.StepFixed(1.0 / 60.0);
    }
    engine::ui::UiDrawList draw;
    for (auto _ : state) {
        headless.StepFixed(1.0 / 60.0);
        world.Ui().BuildDrawList(draw);
        benchmark::DoNotOptimize(draw.Commands().size());
    }
    world.SetPrefs(nullptr);
}

void BM_MenuIdleFrame(benchmark::State& state) { MenuFrames(state, false); }
void BM_MenuLevelGridFrame(benchmark::State& state) { MenuFrames(state, true); }
BENCHMARK(BM_MenuIdleFrame);
BENCHMARK(BM_MenuLevelGridFrame);

}  // namespace
