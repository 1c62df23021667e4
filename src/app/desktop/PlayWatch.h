// What the window tells about play, for its log and its --stats line: every ending seen (wins and
// losses, across scene loads), and the first frame of each visit of the game scene at which a
// press would be read as a gesture ("Level N takes touches", which a test driving a real mouse
// waits for), and each tutorial dialogue once it is typed out ("Dialogue typed at X,Y: TEXT", X,Y
// the centre of its box in window pixels from the top left, where a player taps to close it), and
// each hint once its ring shows ("Hint shown at X:Y:u"). It
// changes nothing in the game: the HUD and the result screens run the level flow.
//
// Contract: the desktop front end adds one to every game scene it shows (a scene load drops it,
// so the front end adds a fresh one when none is found). Main thread only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "services/EventParam.h"

namespace desktop {

struct EndingTally {
    int wins = 0;
    int losses = 0;
};

class PlayWatch final : public engine::Behaviour {
public:
    void GameOverEvent(engine::Behaviour* sender, const services::EventParam& param);

    // Whether a press now would be read as a gesture: the level is being played, input is not
    // locked (the hero's turn is over) and no tutorial dialogue is shown.
    static bool GameTakesTouches();
    static const EndingTally& Endings() { return tally_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void AnnounceDialogue();
    void AnnounceHint();
    bool ended_ = false;
    bool announced_ = false;
    bool dialogueAnnounced_ = false;
    bool hintAnnounced_ = false;
    static thread_local EndingTally tally_;
};

}  // namespace desktop
