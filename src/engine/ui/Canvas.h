// The root of a screen-space UI tree, drawn above the world.
//
// Put a Canvas (and a RectTransform) on a root scene object; its children are the UI. The canvas
// is laid out for `referenceResolution` (portrait 1080×1920) and scaled so that the reference
// fits inside the window's safe area: one canvas unit is Scale() pixels, and the canvas spans the
// whole safe area, so a wider or taller window simply shows more canvas around the reference
// (anchors put HUD corners in the window's corners). Canvas coordinates start at the window's
// bottom-left pixel, y up, like the pointer. Canvases draw and hit in `sortingOrder` (higher on
// top), ties by creation order.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 1920};

    // Pixels per canvas unit for the current window and safe area.
    float Scale() const;
    // The whole window and its safe part, in canvas units.
    UiRect ScreenRect() const;
    UiRect SafeRect() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // Creation order among canvases (ties of sortingOrder).
    long long CreationIndex() const { return creationIndex_; }

protected:
    void OnCreate() override;

private:
    friend class UiSystem;
    long long creationIndex_ = 0;
};

}  // namespace engine::ui
