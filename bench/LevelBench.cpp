// A whole headless level: load, a winning move, the hero's decisions, the fight, GameOver.
// The counter "gameSecondsPerWallSecond" is how much faster than real time a level plays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/cli/PlayCommand.h"
#include "progress/Config.h"

namespace {

void BM_PlayLevel(benchmark::State& state, int level, const char* moves) {
    cli::PlayOptionsResult parsed = cli::ParsePlayOptions({"--level", std::to_string(level), "--moves", moves});
    std::FILE* sink = std::fopen("/dev/null", "w");
    double wall = 0;
    double played = 0;
    for (auto _ : state) {
        progress::Config::Reset();
        double gameSeconds = 0;
        const auto start = std::chrono::steady_clock::now();
        cli::RunPlay(parsed.options, sink, sink, &gameSeconds);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += gameSeconds;
    }
    std::fclose(sink);
    state.counters["wallMsPerLevel"] = wall * 1000 / static_cast<double>(state.iterations());
    state.counters["gameSecondsPerWallSecond"] = wall > 0 ? played / wall : 0;
}
BENCHMARK_CAPTURE(BM_PlayLevel, Level1, 1, "0:0:u")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayLevel, Level5, 5, "0:0:u 1:1:u")->Unit(benchmark::kMillisecond);

}  // namespace
