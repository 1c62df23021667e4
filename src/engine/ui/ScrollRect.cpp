// ScrollRect: dragging, rubber-banding, inertia and the spring back, on canvas-unit bounds.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Scrolls by changing the content's anchored position, with the decisions taken on canvas-unit
// bounds of view and content. Drag places the content from where BeginDrag recorded it; StepMotion
// springs, glides or clamps it between drags and measures its speed during one. Both rely on
// contentMoved_, the running sum of what MoveContent has applied. Offset supplies the correction
// that brings the content's edges back to the view's.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Levels off toward viewSize as the pull grows: in a view of 1000, an overshoot of 100 gives
    // about 52 and one of 1000 about 355.
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * sign;
}

// Critically damped spring toward `target` (the classic game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for dt of 0 or more, so a long step still
    // decays.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A result past the target lands on it with velocity 0, so the spring does not swing to the
    // other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

bool ScrollRect::Current(const RectTransform* rt, std::uint64_t stamp) { return rt && rt->layoutStamp_ == stamp; }

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Owner().GetBehaviour<RectTransform>();
}

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
    Bounds b;
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    const std::uint64_t stamp = GetWorld().Ui().LayoutStamp();
    // Both rects must come from the latest layout pass to be comparable; otherwise b returns
    // without valid being set.
    if (!Current(view, stamp) || !Current(c, stamp)) return b;
    b.view = view->canvasRect_;
    // Where the content is now: its last layout moved by what it has moved since.
    Vector2 unit{1, 1};
    if (const RectTransform* parent = c->ParentRect(); Current(parent, stamp)) unit = parent->toCanvasScale_;
    // Content can move several times between layouts, so the shift is added here: 30 anchored
    // units under a parent scale of 0.5 move the rect by 15.
    const Vector2 moved = c->AnchoredPosition() - c->laidOutAnchored_;
    UiRect r = c->canvasRect_;
    r.xMin += moved.x * unit.x;
    r.xMax += moved.x * unit.x;
    r.yMin += moved.y * unit.y;
    r.yMax += moved.y * unit.y;
    // Smaller than the view: counts as the view's size, grown about the content's pivot.
    const Vector2 pivot = c->pivot;
    // Content 600 wide in a view of 1000 with pivot 0.5 grows by 200 on each side, so it rests by
    // its pivot.
    if (r.Width() < b.view.Width()) {
        const float d = b.view.Width() - r.Width();
        r.xMin -= d * pivot.x;
        r.xMax += d * (1 - pivot.x);
    }
    if (r.Height() < b.view.Height()) {
        const float d = b.view.Height() - r.Height();
        r.yMin -= d * pivot.y;
        r.yMax += d * (1 - pivot.y);
    }
    b.content = r;
    b.valid = true;
    return b;
}

Vector2 ScrollRect::Offset(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    if (!b.valid || movementType == MovementType::Unrestricted) return offset;
    const float minX = b.content.xMin + delta.x, maxX = b.content.xMax + delta.x;
    const float minY = b.content.yMin + delta.y, maxY = b.content.yMax + delta.y;
    if (horizontal) {
        // The offset is the move that closes the gap: content starting at 20 in a view starting at
        // 0 gives -20.
        if (minX > b.view.xMin) offset.x = b.view.xMin - minX;
        else if (maxX < b.view.xMax) offset.x = b.view.xMax - maxX;
    }
    if (vertical) {
        if (maxY < b.view.yMax) offset.y = b.view.yMax - maxY;
        else if (minY > b.view.yMin) offset.y = b.view.yMin - minY;
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 unit{1, 1};
    if (const RectTransform* parent = c->ParentRect(); Current(parent, GetWorld().Ui().LayoutStamp()))
        unit = parent->toCanvasScale_;
    const Vector2 a = c->AnchoredPosition();
    c->SetAnchoredPosition({a.x + canvasDelta.x / (unit.x != 0 ? unit.x : 1), a.y + canvasDelta.y / (unit.y != 0 ? unit.y : 1)});
    // Summed in canvas units, without the division by the parent's scale, so it compares directly
    // with pointer distances.
    contentMoved_ = contentMoved_ + canvasDelta;
}

void ScrollRect::BeginDrag(Vector2 canvasPoint) {
    dragging_ = true;
    velocity_ = {0, 0};
    dragStartPointer_ = canvasPoint;
    // Drag works from this start and the whole pointer distance, so the rubber band is not applied
    // again to an already damped position.
    dragStartContent_ = contentMoved_;
}

void ScrollRect::Drag(Vector2 canvasPoint) {
    if (!dragging_) return;
    const Bounds b = CurrentBounds();
    Vector2 pointerDelta = canvasPoint - dragStartPointer_;
    if (!horizontal) pointerDelta.x = 0;
    if (!vertical) pointerDelta.y = 0;
    Vector2 target = dragStartContent_ + pointerDelta;
    // Offset expects a move from the present place, while target is a running sum, so what has
    // been applied is subtracted.
    const Vector2 offset = Offset(b, target - contentMoved_);
    target = target + offset;
    if (movementType == MovementType::Elastic) {
        // The offset put the target on the edge; this gives back the damped part, so a pull 100
        // past the edge of a 1000-unit view shows about 52.
        if (offset.x != 0) target.x -= RubberDelta(offset.x, b.view.Width());
        if (offset.y != 0) target.y -= RubberDelta(offset.y, b.view.Height());
    }
    MoveContent(target - contentMoved_);
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::StepMotion(float dt) {
    // The drag speed below divides by dt, so an empty step must stop here.
    if (!content || dt <= 0) return;
    const Bounds b = CurrentBounds();
    if (!b.valid) return;
    const Vector2 offset = Offset(b, {0, 0});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 step;
        float* v[2] = {&velocity_.x, &velocity_.y};
        const float off[2] = {offset.x, offset.y};
        float* s[2] = {&step.x, &step.y};
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && off[axis] != 0) {
                *s[axis] = SmoothDamp(0, off[axis], *v[axis], elasticity, dt);
                if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
            } else if (inertia) {
                *v[axis] *= std::pow(decelerationRate, dt);
                // pow makes the decay depend on time, not step count: a rate of 0.25 keeps half
                // the speed after 0.5 seconds. Speeds under 1 unit per second are cut, as the
                // decay alone only creeps toward zero.
                if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
                *s[axis] = *v[axis] * dt;
            } else {
                *v[axis] = 0;
            }
        }
        if (!horizontal) step.x = velocity_.x = 0;
        if (!vertical) step.y = velocity_.y = 0;
        // Clamped cuts the step at the edge: 30 toward an edge 10 away becomes 10.
        if (movementType == MovementType::Clamped) step = step + Offset(b, step);
        MoveContent(step);
    }
    if (dragging_ && inertia) {
        const Vector2 frameVelocity = (contentMoved_ - prevContentMoved_) * (1 / dt);
        // Smooths the speed a release will glide with: at dt 0.02 the newest measurement counts
        // for 20%, from 0.1 on for all of it.
        const float t = std::min(1.0f, dt * 10);
        velocity_ = {Mathf::Lerp(velocity_.x, frameVelocity.x, t), Mathf::Lerp(velocity_.y, frameVelocity.y, t)};
    }
    prevContentMoved_ = contentMoved_;
}

Vector2 ScrollRect::NormalizedPosition() const {
    GetWorld().Ui().Layout();
    const Bounds b = CurrentBounds();
    if (!b.valid) return {0, 0};
    auto axis = [](float viewMin, float contentMin, float contentSize, float viewSize) {
        const float hidden = contentSize - viewSize;
        // With nothing hidden there is no range to divide by, so the answer is just 0 or 1.
        if (hidden <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        // 0 shows the left or bottom end: content of 3000 starting 500 before a view of 1000 gives
        // 500 / 2000 = 0.25.
        return (viewMin - contentMin) / hidden;
    };
    return {axis(b.view.xMin, b.content.xMin, b.content.Width(), b.view.Width()),
            axis(b.view.yMin, b.content.yMin, b.content.Height(), b.view.Height())};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    GetWorld().Ui().Layout();
    const Bounds b = CurrentBounds();
    if (!b.valid) return;
    const float hiddenX = b.content.Width() - b.view.Width();
    const float hiddenY = b.content.Height() - b.view.Height();
    Vector2 delta;
    if (hiddenX > 0) delta.x = (b.view.xMin - p.x * hiddenX) - b.content.xMin;
    if (hiddenY > 0) delta.y = (b.view.yMin - p.y * hiddenY) - b.content.yMin;
    MoveContent(delta);
    // Counts the jump as already measured, so a drag in progress does not read it as speed.
    prevContentMoved_ = contentMoved_;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

}  // namespace engine::ui
