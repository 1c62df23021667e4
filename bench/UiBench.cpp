// Cost of one frame of the level-select screen's UI: a scroll view holding a 4-column grid of 40
// level buttons, each a picture with a "Level N" text, laid out, handed the pointer (hit-tested;
// every 30th frame starts or ends a press) and turned into a draw list, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine::ui;

void BM_LevelGridFrame(benchmark::State& state) {
    engine::World world;
    world.SetScreenSize({1080, 1920});
    world.RegisterScene("Bench", [](engine::World& w) {
        Canvas* canvas = UiBuilder::CreateCanvas(w, "Canvas");
        auto panel = engine::Sprite::Create("panel", {2, 2});
        Image* back = UiBuilder::CreateImage("levelScreen", canvas->OwnerPtr(), panel, {1000, 1700});
        back->SetSliced({40, 40, 40, 40});
        ScrollRect* scroll = UiBuilder::CreateScrollView("levelScroll", back->OwnerPtr(), {940, 1500});
        auto* grid = scroll->content->Owner().AddBehaviour<GridLayoutGroup>();
        grid->cellSize = {200, 200};
        grid->spacing = {30, 30};
        grid->columns = 4;
        grid->fitContent = true;
        auto button = engine::Sprite::Create("button", {2, 2});
        for (int level = 1; level <= 40; ++level) {
            Button* b = UiBuilder::CreateButton("levelBtn", scroll->content->OwnerPtr(), button, {200, 200},
                                                "Level " + std::to_string(level), 44);
            b->Owner().GetBehaviour<Image>()->SetSliced({30, 30, 30, 30});
            b->AddListener([] {});
        }
    });
    world.LoadSceneNow("Bench");
    UiSystem& ui = world.Ui();
    UiDrawList list;
    engine::PointerState pointer;
    pointer.position = {400, 900};
    long frame = 0;
    size_t commands = 0;
    for (auto _ : state) {
        const long phase = frame++ % 30;
        pointer.pressed = phase == 0;
        pointer.released = phase == 15;
        pointer.held = phase < 15;
        benchmark::DoNotOptimize(ui.Route(pointer, 1.0f / 60.0f));
        ui.BuildDrawList(list);
        commands = list.Commands().size();
        benchmark::ClobberMemory();
    }
    state.counters["drawCommands"] = static_cast<double>(commands);
}
BENCHMARK(BM_LevelGridFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
