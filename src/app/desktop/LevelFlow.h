// Until the window draws the UI canvas, the result screens, the rate prompt and the ad stand-ins
// are there but unseen, and a player could not answer them. This stand-in answers them for the
// player, through their own buttons, so the real screens still run the flow: after a pause to see
// the ending it closes a stand-in ad or the rating card, answers the rate prompt "Not now", and
// presses continue after a win (the reward is paid) or replay after a loss.
//
// Contract: a front end that does not draw the canvas adds one to every game scene it shows,
// alongside PlayWatch (the window draws it now and no longer adds one). Main thread only.
#pragma once

#include "engine/scene/Behaviour.h"

namespace desktop {

class LevelFlow final : public engine::Behaviour {
public:
    float delaySeconds = 2.5f;  // time to see the ending before the flow goes on

protected:
    void OnUpdate() override;

private:
    double since_ = -1;
};

}  // namespace desktop
