// A scroll view: a drag that starts anywhere on it moves `content` inside `viewport`.
//
// A drag that starts on a button inside the view becomes the view's once the pointer has moved
// kDragThreshold canvas units: the button is released without a click. While dragged past an
// edge the content follows with growing resistance (Elastic) or stops (Clamped); after release it
// glides on with the release velocity, slowing by `decelerationRate` per second (inertia), and an
// elastic edge springs back over about `elasticity` seconds. The motion runs on real (unscaled)
// time in the UI's routing step at the start of each frame.
//
// Content smaller than the viewport counts as the viewport's size, aligned by its pivot. The
// normalised position is 0 at the content's left/bottom and 1 at its right/top: (0, 0) is the
// end of a top-down list, (0, 1) its start.
#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform;
class UiSystem;

class ScrollRect final : public Behaviour {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    static constexpr float kDragThreshold = 24;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rect when empty
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool Dragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

protected:
    void OnDisable() override;

private:
    friend class UiSystem;
    struct Bounds {
        UiRect view;
        UiRect content;  // already grown to the view's size where smaller
        bool valid = false;
    };
    static bool Current(const RectTransform* rt, std::uint64_t stamp);
    RectTransform* ViewRect() const;
    Bounds CurrentBounds() const;
    // How far content must move to sit within bounds (after moving it by `delta`).
    Vector2 Offset(const Bounds& b, Vector2 delta) const;
    void MoveContent(Vector2 canvasDelta);

    void BeginDrag(Vector2 canvasPoint);
    void Drag(Vector2 canvasPoint);
    void EndDrag();
    void StepMotion(float dt);

    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;  // content's anchored position at the start of the drag
    Vector2 contentMoved_;      // how far the content has moved since the drag began, canvas units
    Vector2 velocity_;
    Vector2 prevContentMoved_;
};

}  // namespace engine::ui
