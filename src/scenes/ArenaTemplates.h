// The boss arena of the game scene as the editor would have authored it: the `render` root with
// its two tile-block columns, the boss, its strike and gold figures, firstPos and goldPoint, the
// blurred cover, the BattleZeus staging that ties them together, and the camera behaviour.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace scenes {

// Builds the arena in front of `camera` (the main camera's object), so it is framed wherever the
// camera frames the board, and adds the CameraController to that object. Called once by
// BuildGameScene, after the camera exists.
void BuildArena(engine::World& world, engine::SceneObject& camera);

}  // namespace scenes
