// The desktop window's stand-in for the win and lose screens: hears GameOver on the game scene's
// event dispatcher and, after a pause to see the ending, goes on to the next level after a win or
// plays the same level again after a loss.
//
// Contract: the desktop front end adds one to every game scene it shows (a scene load drops it,
// so the front end adds a fresh one when none is found). After a win it stores the progress as
// the win screen does: "CurrentLevel" = the level played + 1 when Config::LevelSelect is 0. A level
// picked with --level leaves the stored progress alone, as a level-select pick does, and the
// stand-in moves Config::LevelSelect on to the next level itself. Before the scene reloads, every
// pooled object is taken back, as the screens do. The screens replace this class.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "services/EventParam.h"

namespace desktop {

struct EndingTally {
    int wins = 0;
    int losses = 0;
};

class LevelFlow final : public engine::Behaviour {
public:
    float delaySeconds = 2.5f;  // time to see the ending before the next level opens
    int maxLevel = 40;

    void GameOverEvent(engine::Behaviour* sender, const services::EventParam& param);

    // What the last GameOver said; 0 before any, 1 won, -1 lost (tests, the log).
    int Outcome() const { return outcome_; }

    // Whether a press now would be read as a gesture: the level is being played and input is not
    // locked (the hero's turn is over). The first frame of a visit where it holds, the log says
    // "Level N takes touches" (what a test driving a real mouse waits for).
    static bool GameTakesTouches();

    // Every ending this process has seen, across scene loads (the window's --stats line).
    static const EndingTally& Endings() { return tally_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Routine NextLevelIE(bool won);

    int outcome_ = 0;
    bool announced_ = false;
    static inline EndingTally tally_;
};

}  // namespace desktop
