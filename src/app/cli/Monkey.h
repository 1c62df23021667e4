// The random player behind `quillmere-cli monkey`: one world, the whole game from its first scene
// (the menu), and a stream of taps, drags, long presses, scroll drags and presses on empty space
// chosen by a seeded generator.
//
// Contract: build one with options, call Open (false with `Failure()` set when the levels do not
// load), then Run. Run plays until the gestures are used up or an invariant breaks; the counts
// and the failure (with the level and the gesture's number) are read afterwards. The run opens at
// the menu with the profile's level set to the options' level, and taps whatever controls a
// finger can reach there (every menu screen, the switches, the purchase sheet, which it answers
// itself) until a Play or level button takes it into a level. On the board, between gestures it
// sometimes waits for the hero's turn to end and sometimes does not, so presses land during moves,
// fights and level ends; about one gesture in ten taps a button the screens show (the HUD, and
// mostly the result screens, the rate prompt and the ad stand-ins while one covers the board; the
// monkey closes the ads itself). When a level is decided it either loads the next one after a
// random delay (so loads also land during the closing animations) or leaves it to the screens'
// buttons, and now and then goes back to the menu; now and then it reloads the level in the
// middle of a turn, as a retry button would. The stand-ins' audiences are the player's for the
// run and put back to their defaults when the monkey ends.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "app/cli/InvariantChecker.h"
#include "app/cli/MonkeyCommand.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace core {
class GameController;
}

namespace cli {

struct MonkeyStats {
    long gestures = 0;
    long frames = 0;
    int levelsStarted = 0;
    int wins = 0;
    int losses = 0;
    int reloadsMidTurn = 0;
    long controlTaps = 0;  // taps on a control a finger could reach (buttons, switches)
    long scrollDrags = 0;  // drags inside a scroll view (level select, skins, library)
    int menuVisits = 0;    // times the menu scene was opened
    // Every screen shown at some moment of the run, and every control a tap clicked, as
    // "SCREEN/CONTROL" (SCREEN: the nearest screen holding it, or its canvas).
    std::set<std::string> screensShown;
    std::set<std::string> controlsClicked;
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
    void MenuGesture();
    // A tap on a control a press would reach now; false when there is none.
    bool TapControl();
    // A drag inside a scroll view in sight; false when there is none.
    bool ScrollDrag();
    void PressOnEmptySpace();
    // The board is covered by a modal screen (a result screen, an ad, the rate prompt ...).
    bool BoardCovered();
    bool InMenu() const;
    // One frame and the checks after it; false once an invariant broke.
    bool Frame();
    bool Frames(int n);
    void LoadLevel(int level);
    void LoadMenu();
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
    // When the level is decided and the result screens lead, after this long a load is forced.
    bool toMenuPending_ = false;
    long menuGestures_ = 0;
    std::string lastScene_;
    engine::Ref<core::GameController> controller_;
    std::deque<std::string> recentLog_;
    int logListener_ = -1;
    int happeningListener_ = -1;
};

}  // namespace cli
