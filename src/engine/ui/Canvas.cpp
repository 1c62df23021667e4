// Canvas: the fit of the reference resolution into the window's safe area.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Converts between window pixels and canvas units by a single factor, which the world's UiSystem
// works out for this canvas and which is asked for again on each call.
void Canvas::OnCreate() { GetWorld().Ui().RegisterCanvas(this); }

float Canvas::Scale() const { return GetWorld().Ui().ScaleFor(*this); }

UiRect Canvas::ScreenRect() const {
    const Vector2 px = GetWorld().Ui().WindowSize();
    const float s = Scale();
    return {0, 0, px.x / s, px.y / s};
}

UiRect Canvas::SafeRect() const {
    const Vector2 px = GetWorld().Ui().WindowSize();
    const SafeArea a = GetWorld().Ui().GetSafeArea();
    const float s = Scale();
    // Right and top are insets from the far edges: 1080 pixels wide with a right inset of 40 at
    // scale 2 ends at 520.
    return {a.left / s, a.bottom / s, (px.x - a.right) / s, (px.y - a.top) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixels) const { return pixels * (1.0f / Scale()); }

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * Scale(); }

}  // namespace engine::ui
