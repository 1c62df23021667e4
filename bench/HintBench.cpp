// The frame loop while the hint on the hardest level is worked out: the search runs on the hint
// worker's thread, so a frame of the game's own logic must cost what it costs without a hint.
// Level 40 is played headless, its frames paced at 60 a second of real time as a device's loop
// runs them (back to back, the game's clock would race past its own time limit long before the
// search ends): first ten seconds with no search, then the player taps Hint (paid with coins) and
// the frames go on until the ring shows. Counters, in milliseconds of wall time that one frame's
// game logic took: plainLongestMs, plainMeanMs before the tap; hintLongestMs, hintMeanMs while the
// search runs; hintFrames frames went by meanwhile; searchMs is the worker's time for the search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/cli/HeadlessGame.h"
#include "app/cli/HintWorker.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/Config.h"
#include "sdk/MobileAds.h"
#include "tutorial/GameHint.h"

namespace {

struct FrameTally {
    double longest = 0;
    double total = 0;
    long frames = 0;
    void Add(double ms) {
        longest = std::max(longest, ms);
        total += ms;
        ++frames;
    }
    double Mean() const { return frames ? total / static_cast<double>(frames) : 0; }
};

// One frame of game logic, then the rest of its sixtieth of a second asleep.
double TimedFrame(cli::HeadlessGame& game) {
    const auto start = std::chrono::steady_clock::now();
    game.Wait(1.0 / 60);
    const auto end = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_FramesWhileHinting(benchmark::State& state, int level) {
    FrameTally plain, hinting;
    double searchMs = 0;
    for (auto _ : state) {
        progress::Config::Reset();
        sdk::MobileAds::Reset();
        sdk::MobileAds::SetFill(false);  // no video: the hint is paid with coins, at once
        cli::HintWorker worker;
        const cli::HintInstall installed(&worker);
        cli::HeadlessGame game;
        cli::GameSetup setup;
        setup.level = level;
        if (!game.Open(setup)) {
            state.SkipWithError("the level does not open");
            return;
        }
        game.GetWorld().Prefs().SetInt("Coin", 1000);
        game.Start();
        for (int i = 0; i < 600; ++i) plain.Add(TimedFrame(game));
        if (!game.Tap("hintBtn")) {
            state.SkipWithError("no hint button");
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (tutorial::GameHint::instance && !tutorial::GameHint::instance->LastAnswer() &&
               std::chrono::steady_clock::now() < until)
            hinting.Add(TimedFrame(game));
        if (!tutorial::GameHint::instance || !tutorial::GameHint::instance->LastAnswer()) {
            state.SkipWithError("no hint within two minutes");
            return;
        }
        searchMs += worker.LastMilliseconds();
    }
    sdk::MobileAds::Reset();
    state.counters["plainLongestMs"] = plain.longest;
    state.counters["plainMeanMs"] = plain.Mean();
    state.counters["hintLongestMs"] = hinting.longest;
    state.counters["hintMeanMs"] = hinting.Mean();
    state.counters["hintFrames"] = static_cast<double>(hinting.frames) / static_cast<double>(state.iterations());
    state.counters["searchMs"] = searchMs / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_FramesWhileHinting, Level40, 40)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
