// The random player behind `quillmere-cli monkey`: one world, the real game scene, and a stream of
// taps, drags, long presses and presses on empty space chosen by a seeded generator.
//
// Contract: build one with options, call Open (false with `Failure()` set when the levels do not
// load), then Run. Run plays until the gestures are used up or an invariant breaks; the counts
// and the failure (with the level and the gesture's number) are read afterwards. Between
// gestures it sometimes waits for the hero's turn to end and sometimes does not, so presses land
// during moves, fights and level ends. When a level is decided it loads the next one after a
// random delay (so loads also land during the closing animations), and taps the buttons the screens
// show (the HUD, the result screens, the rate prompt, the ad stand-ins); now and then it reloads the
// level in the middle of a turn, as a retry button would.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "app/cli/InvariantChecker.h"
#include "app/cli/MonkeyCommand.h"
#include "engine/data/Math.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace cli {

struct MonkeyStats {
    long gestures = 0;
    long frames = 0;
    int levelsStarted = 0;
    int wins = 0;
    int losses = 0;
    int reloadsMidTurn = 0;
    long controlTaps = 0;  // taps on a shown button of the screens
};

class Monkey {
public:
    explicit Monkey(const MonkeyOptions& options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    bool Open();
    // True when every frame kept the invariants.
    bool Run();

    const MonkeyStats& Stats() const { return stats_; }
    const std::string& Failure() const { return failure_; }
    int FailedLevel() const { return level_; }
    long FailedGesture() const { return stats_.gestures; }
    int LevelCount() const { return levelCount_; }
    // The game's last log lines before the end of the run, oldest first (printed with a failure).
    const std::deque<std::string>& RecentLog() const { return recentLog_; }

private:
    // The generator is the project's own so a seed plays the same with every standard library.
    std::uint64_t Next();
    int Below(int n);
    float Between(float lo, float hi);
    bool Chance(int percent);

    void Gesture();
    // One frame and the checks after it; false once an invariant broke.
    bool Frame();
    bool Frames(int n);
    void LoadLevel(int level);
    void AfterFrame();
    engine::Vector3 PointOnBoard();

    MonkeyOptions options_;
    engine::World world_;
    platform::HeadlessPlatform platform_;
    InvariantChecker checker_;
    MonkeyStats stats_;
    std::string failure_;
    std::uint64_t state_;
    double frameSeconds_ = 1.0 / 60.0;
    int levelCount_ = 0;
    int level_ = 1;
    long levelGestures_ = 0;
    double decidedAt_ = -1;
    double loadDelay_ = 0;
    bool loadPending_ = false;
    std::deque<std::string> recentLog_;
    int logListener_ = -1;
};

}  // namespace cli
