// The board's framing and the report that ends a won level.
#include "boss/CameraController.h"

#include <vector>

#include "boss/BoardFraming.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Tilemap.h"
#include "engine/scene/World.h"
#include "services/EventDispatcherExtension.h"
#include "services/EventParam.h"

namespace boss {

thread_local CameraController* CameraController::instance = nullptr;

void CameraController::OnCreate() { instance = this; }

void CameraController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Before the first frame every level object has been built, so the whole board is there.
void CameraController::OnStart() { FrameBoard(); }

void CameraController::FrameBoard() {
    engine::Camera* camera = Owner().GetBehaviour<engine::Camera>();
    const core::MapController* map = core::MapController::instance;
    if (!camera || !map) return;
    // Where each tower stands by its cell, not where it is now: the hero's tower is out of sight
    // until its entrance raises it.
    const engine::Tilemap* cells = map->tilemap.Get();
    std::vector<engine::Vector3> towers;
    for (const auto& block : map->mainTileBlocks) {
        if (!block) continue;
        towers.push_back(cells ? cells->CellToWorld(block->posIntInTileMap) + engine::Vector3{0, 0.5f, 0}
                               : block->Position());
    }
    const engine::Vector2 screen = GetWorld().ScreenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0;
    const engine::Vector3 at = Owner().Position();
    const BoardFraming::View view =
        BoardFraming::Fit(towers, aspect, minHalfHeight, {{at.x, at.y}, camera->orthographicSize});
    Owner().SetPosition({view.centre.x, view.centre.y, at.z});
    camera->orthographicSize = view.halfHeight;
}

void CameraController::ZoomIn(engine::Vector3 /*target*/, bool gameWin) { StartRoutine(ZoomInIE(gameWin)); }

engine::Routine CameraController::ZoomInIE(bool gameWin) {
    co_await engine::WaitSeconds(1.0f);
    services::PostEvent(this, services::EventID::GameOver, services::BoxBool(gameWin));
}

}  // namespace boss
