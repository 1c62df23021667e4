// Orthographic screen-to-world conversion.
#include "engine/draw/Camera.h"

#include "engine/scene/World.h"

namespace engine {

Camera* Camera::Main() {
    World* w = World::Current();
    if (!w) return nullptr;
    // Tag first: a string compare per object instead of a type test per behaviour (the pointer asks
    // on every gesture frame, and a board holds hundreds of objects).
    for (SceneObject* o : w->FindObjectsWithTag("MainCamera"))
        for (const auto& b : o->Behaviours())
            if (auto* c = dynamic_cast<Camera*>(b.get()); c && c->Enabled()) return c;
    return nullptr;
}

Vector2 Camera::ViewSize() const {
    const Vector2 screen = GetWorld().ScreenSize();
    const float h = orthographicSize * 2;
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    return {h * aspect, h};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector2 size = GetWorld().ScreenSize();
    const Vector3 c = Owner().Position();
    const float unitsPerPixel = size.y > 0 ? orthographicSize * 2 / size.y : 0;
    return {c.x + (screen.x - size.x * 0.5f) * unitsPerPixel, c.y + (screen.y - size.y * 0.5f) * unitsPerPixel, c.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 size = GetWorld().ScreenSize();
    const Vector3 c = Owner().Position();
    const float pixelsPerUnit = orthographicSize > 0 ? size.y / (orthographicSize * 2) : 0;
    return {size.x * 0.5f + (world.x - c.x) * pixelsPerUnit, size.y * 0.5f + (world.y - c.y) * pixelsPerUnit};
}

}  // namespace engine
