// A whole headless level: load, a winning move, the hero's decisions, the fight, GameOver.
// The counter "gameSecondsPerWallSecond" is how much faster than real time a level plays inside a
// running process: after its first run the skeletons are already parsed (a process parses each
// once), and exec, loading and exit are not in it; "firstRunWallMs" is the process's first run of
// that level. What one whole `quillmere-cli play` process does is scripts/measure-cli.sh's figure.
// "longestFrameMs" is the longest single frame of game logic after the hero's entrance (on a boss
// level, the swap to the arena among them), the median over runs of each run's longest, and
// "firstRunLongestFrameMs" the same in the process's first run of that level, which parses the
// skeletons no earlier level did.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "app/cli/HeadlessGame.h"
#include "app/cli/PlayCommand.h"
#include "engine/anim/SkeletonData.h"
#include "engine/data/Resources.h"
#include "progress/Config.h"

namespace {

void BM_PlayLevel(benchmark::State& state, int level, const char* moves) {
    const cli::PlayOptions options = *cli::ParsePlayOptions({"--level", std::to_string(level), "--moves", moves});
    std::FILE* sink = std::fopen("/dev/null", "w");
    double wall = 0;
    double played = 0;
    // Google Benchmark calls this more than once per level; the first call's first run is the one.
    static std::map<int, double> firstRunMs;
    for (auto _ : state) {
        progress::Config::Reset();
        double gameSeconds = 0;
        const auto start = std::chrono::steady_clock::now();
        cli::RunPlay(options, sink, sink, &gameSeconds);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        firstRunMs.emplace(level, seconds * 1000);
        wall += seconds;
        played += gameSeconds;
    }
    std::fclose(sink);
    state.counters["firstRunWallMs"] = firstRunMs.count(level) ? firstRunMs[level] : 0;
    state.counters["wallMsPerLevel"] = wall * 1000 / static_cast<double>(state.iterations());
    state.counters["gameSecondsPerWallSecond"] = wall > 0 ? played / wall : 0;
}
void BM_LongestFrame(benchmark::State& state, int level, const char* moves) {
    const cli::PlayOptions options = *cli::ParsePlayOptions({"--level", std::to_string(level), "--moves", moves});
    std::vector<double> longest;
    for (auto _ : state) {
        progress::Config::Reset();
        cli::HeadlessGame game;
        cli::GameSetup setup;
        setup.level = level;
        if (!game.Open(setup)) {
            state.SkipWithError("the level does not open");
            return;
        }
        game.Start();
        double worst = 0;
        auto last = std::chrono::steady_clock::now();
        game.onFrame = [&] {
            const auto now = std::chrono::steady_clock::now();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        };
        for (const cli::PlayMove& move : options.moves)
            if (game.Move(move).accepted) game.FinishTurn();
        game.RunToEnd();
        longest.push_back(worst);
    }
    if (longest.empty()) return;
    // Google Benchmark calls this more than once per level; the first call's first run is the one
    // (the level's own, not whichever level ran first).
    static std::map<int, double> firstRun;
    firstRun.emplace(level, longest.front());
    state.counters["firstRunLongestFrameMs"] = firstRun[level];
    std::sort(longest.begin(), longest.end());
    state.counters["longestFrameMs"] = longest[longest.size() / 2];
}

// Parsing one skeleton from its file: the biggest part of a process's first level load.
void BM_ParseSkeleton(benchmark::State& state, const char* path) {
    const engine::Resources resources;
    for (auto _ : state) benchmark::DoNotOptimize(engine::SkeletonData::Load(resources, path));
}

BENCHMARK_CAPTURE(BM_ParseSkeleton, Hero, "skeletons/hero.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayLevel, Level1, 1, "0:0:u")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayLevel, Level5, 5, "0:0:u 1:1:u")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestFrame, Level1, 1, "0:0:u")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestFrame, Level5Boss, 5, "0:0:u 1:1:u")->Unit(benchmark::kMillisecond);

}  // namespace
