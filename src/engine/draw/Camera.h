// An orthographic camera on a scene object: it looks down -z at its object's position, and
// `orthographicSize` is half the height of the view in world units. The main camera is the first
// active camera whose object is tagged "MainCamera".
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"

namespace engine {

class Camera final : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

    static Camera* Main();

    // Screen pixels (origin bottom-left, y up) to world, and back; z of the result is the camera's.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // Width and height of the view in world units, for the screen size of the world.
    Vector2 ViewSize() const;
};

}  // namespace engine
