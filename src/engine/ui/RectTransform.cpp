// RectTransform: setters that keep the layout rule's meaning, and the lookup of its object's parts.
#include "engine/ui/RectTransform.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Stores anchors, size and position as inputs, and reads the resulting rects back from UiSystem's
// layout pass, which the reading methods request first. A result counts only while this element's
// stamp equals the system's, which means the latest pass reached it. Setters that aim at a place
// on the canvas start from that result and convert the distance into anchored units. The
// behaviours found on the object are cached for the getters at the end.
void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 old = Owner().LocalPosition();
    // Only x and y are the anchored position, so the object's z is carried over.
    Owner().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Margins count inward but offsets count toward positive x and y, hence the minus signs: 20 on
    // every side gives offsets (20, 20) and (-20, -20), so sizeDelta becomes (-40, -40).
    SetOffsets({left, bottom}, {-right, -top});
}

Vector2 RectTransform::OffsetMin() const {
    const Vector2 a = AnchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 a = AnchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

// Inverse of OffsetMin and OffsetMax: offsets 10 and 110 with pivot 0.5 give a sizeDelta of 100
// and position 60, and 60 - 50 is 10 again. sizeDelta must be set first, as the position is
// computed from it.
void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    SetAnchoredPosition({offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y});
}

UiSystem& RectTransform::System() const { return GetWorld().Ui(); }

UiRect RectTransform::Rect() const {
    System().Layout();
    // With a differing stamp localRect_ is left from an earlier pass, so an empty rect is returned
    // instead.
    if (layoutStamp_ != System().LayoutStamp()) return {};
    return {0, 0, localRect_.Width(), localRect_.Height()};
}

UiRect RectTransform::CanvasRect() const {
    System().Layout();
    return layoutStamp_ == System().LayoutStamp() ? canvasRect_ : UiRect{};
}

UiRect RectTransform::ScreenRect() const {
    const UiRect r = CanvasRect();
    return {r.xMin * screenScale_, r.yMin * screenScale_, r.xMax * screenScale_, r.yMax * screenScale_};
}

Canvas* RectTransform::GetCanvas() const {
    System().Layout();
    return layoutStamp_ == System().LayoutStamp() ? laidOutUnder_.Get() : nullptr;
}

void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
    const UiRect now = CanvasRect();
    if (layoutStamp_ != System().LayoutStamp()) return;
    // The pivot point in canvas units now, and how far one anchored unit moves it.
    const Vector2 pivotNow{now.xMin + now.Width() * pivot.x, now.yMin + now.Height() * pivot.y};
    const RectTransform* parent = ParentRect();
    Vector2 unit{1, 1};
    // Anchored units are in the parent's space: moving 50 canvas units under a parent scaled by
    // 0.5 takes 100 anchored units. A scale of 0 divides as 1 below.
    if (parent && parent->layoutStamp_ == layoutStamp_) unit = parent->toCanvasScale_;
    const Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + (canvasPoint.x - pivotNow.x) / (unit.x != 0 ? unit.x : 1),
                         a.y + (canvasPoint.y - pivotNow.y) / (unit.y != 0 ? unit.y : 1)});
}

void RectTransform::SetParentKeepingPlace(RectTransform* parent) {
    // Read before the parent changes, because the next layout overwrites the rect.
    const UiRect before = CanvasRect();
    const bool wasLaidOut = layoutStamp_ == System().LayoutStamp();
    Owner().SetParent(parent ? parent->OwnerPtr() : nullptr, false);
    // Without an earlier rect there is no place to keep, and without a parent no rect to place it
    // in; anchors and size then stay as they were.
    if (!wasLaidOut || !parent) return;
    // Fixed anchors make the size independent of the new parent's size.
    const Vector2 mid{(anchorMin.x + anchorMax.x) * 0.5f, (anchorMin.y + anchorMax.y) * 0.5f};
    anchorMin = anchorMax = mid;
    // The new parent's scale is needed next, so the layout is brought up to date first.
    System().Layout();
    const Vector2 scale = parent->layoutStamp_ == System().LayoutStamp() ? parent->toCanvasScale_ : Vector2{1, 1};
    // With both anchors at one point sizeDelta is the full size: a canvas width of 300 under a
    // scale of 1.5 becomes 200.
    sizeDelta = {before.Width() / (scale.x != 0 ? scale.x : 1), before.Height() / (scale.y != 0 ? scale.y : 1)};
    SetCanvasPosition({before.xMin + before.Width() * pivot.x, before.yMin + before.Height() * pivot.y});
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* p = Owner().Parent();
    return p ? p->GetBehaviour<RectTransform>() : nullptr;
}

const RectTransform::Parts& RectTransform::GetParts() const {
    const auto& behaviours = Owner().Behaviours();
    // The cache is rebuilt when the number of behaviours differs. Its initial count of -1 matches
    // no real size, so the first call fills it.
    if (parts_.behaviourCount == behaviours.size()) return parts_;
    parts_ = Parts{};
    parts_.behaviourCount = behaviours.size();
    for (const auto& b : behaviours) {
        Behaviour* raw = b.get();
        // The casts also match derived classes, so a Button lands in the selectable slot. If two
        // behaviours fit one slot, the later one replaces the earlier.
        if (auto* i = dynamic_cast<Image*>(raw)) parts_.image = i;
        else if (auto* t = dynamic_cast<Text*>(raw)) parts_.text = t;
        else if (auto* s = dynamic_cast<Selectable*>(raw)) parts_.selectable = s;
        else if (auto* sr = dynamic_cast<ScrollRect*>(raw)) parts_.scroll = sr;
        else if (auto* l = dynamic_cast<LayoutGroup*>(raw)) parts_.layout = l;
        else if (auto* m = dynamic_cast<RectMask*>(raw)) parts_.mask = m;
        else if (auto* bl = dynamic_cast<ModalBlocker*>(raw)) parts_.blocker = bl;
        else if (auto* f = dynamic_cast<UiSkeletonFigure*>(raw)) parts_.figure = f;
        else if (auto* c = dynamic_cast<Canvas*>(raw)) parts_.canvas = c;
    }
    return parts_;
}

Image* RectTransform::GetImage() const { return GetParts().image.Get(); }
Text* RectTransform::GetText() const { return GetParts().text.Get(); }
Graphic* RectTransform::GetGraphic() const {
    if (Image* i = GetImage()) return i;
    return GetText();
}
Selectable* RectTransform::GetSelectable() const { return GetParts().selectable.Get(); }
ScrollRect* RectTransform::GetScrollRect() const { return GetParts().scroll.Get(); }
LayoutGroup* RectTransform::GetLayoutGroup() const { return GetParts().layout.Get(); }
RectMask* RectTransform::GetMask() const { return GetParts().mask.Get(); }
ModalBlocker* RectTransform::GetBlocker() const { return GetParts().blocker.Get(); }
UiSkeletonFigure* RectTransform::GetFigure() const { return GetParts().figure.Get(); }
Canvas* RectTransform::GetOwnCanvas() const { return GetParts().canvas.Get(); }

}  // namespace engine::ui
