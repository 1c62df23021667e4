// The camera behaviour of the game scene: frames the level's board once it exists, and is the
// last step of every won level, reporting GameOver one second after it is called.
//
// Contract: authored on the main camera's object (ArenaTemplates), reached through `instance`.
// Called with the hero's position by the encounter resolution (a won level without the battle),
// by the hero's WinIE (a rescue without the battle) and by the hero when the boss reports
// ZeusDie. ZoomIn never moves the camera; the framing happens once, before the first frame.
#pragma once

#include "boss/LevelCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"
#include "engine/time/Routine.h"

namespace boss {

class CameraController : public engine::Behaviour {
public:
    static thread_local CameraController* instance;

    LevelCamera levelCam;
    // The closest view the framing allows: the authored size of the game scene's camera.
    float minHalfHeight = 4.5f;

    // Posts GameOver with `gameWin` one second (scaled) later; `target` is not used.
    void ZoomIn(engine::Vector3 target, bool gameWin);

    // Centres the camera on the board of MapController::instance and sizes it to show all of it.
    void FrameBoard();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

private:
    engine::Routine ZoomInIE(bool gameWin);
};

}  // namespace boss
