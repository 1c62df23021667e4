// The first-level tutorial: lesson 1 asks the player to drag the hero's tower and points at it;
// lesson 2, once a tower has been dragged upward on level 1, says that enemies' towers can be
// dragged too and points at an enemy's tower. Each lesson is marked done in the preference store
// ("TutComplete1", "TutComplete2") at the first accepted upward drag after it was shown. The boss
// lesson (ShowTut2) exists, and nothing calls it.
//
// Contract: one per game scene, reached through `instance`. The game controller calls ShowTut1
// when play begins, TutComplete when an upward move is accepted, HideFocus for a downward one, and
// reads IsInShowText every frame. Lesson progress lives only in the preference store.
#pragma once

#include <string>

#include "services/EventParam.h"
#include "tutorial/TutBase.h"

namespace tutorial {

class GameTutorial : public TutBase {
public:
    static thread_local GameTutorial* instance;

    static const std::string kLesson1;
    static const std::string kLesson2;
    static const std::string kBossLesson;

    // Offers lesson 1 when it is not done yet.
    void ShowTut1();
    // Hides ring and hand and marks the first lesson not yet done as done.
    void TutComplete();
    // The boss lesson, once; then `ac`. When it was shown before, nothing happens.
    void ShowTut2(Callback ac);
    // A hint: the ring on `pos` with the hand sweeping the way to drag.
    void ShowHint(engine::Vector3 pos, bool up) { ShowFocusMove(pos, 0, [] {}, up); }

    // Off: the lessons are never offered (the overlay still serves hints). The scene sets it
    // before the first frame.
    bool lessons = true;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlayerEndMoveEvent(engine::Behaviour* sender, const services::EventParam& param);
    // The follow-up of lesson 2: the ring on the first enemy not tagged "BigBoss".
    void PointAtEnemy();
};

}  // namespace tutorial
