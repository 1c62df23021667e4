// Where a UI element sits: anchors in its parent's rect, a pivot, an anchored position and a size
// delta, as every screen lays itself out. One on every scene object that belongs to a canvas.
//
// Layout (all in canvas units, y up, done by UiSystem::Layout, never by this class):
//   anchor box   = parent rect min + anchorMin..anchorMax × parent size
//   size         = anchor box size + sizeDelta
//   pivot point  = anchor box min + anchor box size × pivot + anchored position
//   rect         = the box of that size with its pivot at the pivot point,
//                  then scaled about the pivot by the object's local scale (children too).
// The anchored position IS the scene object's local position (x, y): moving an object with
// SetLocalPosition moves it on screen, and a screen parked at (10000, 10000) is out of view.
// With coinciding anchors sizeDelta is the size; with stretched anchors it is the amount the
// rect is larger than its anchor box, and offsets (OffsetMin/Max, Stretch) read better.
//
// Child order is the scene object's: later children draw on top of earlier ones and are hit
// first. The UI behaviours on the same object (Image, Text, Button, ...) are found here.
#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine {
class SkeletonAnimation;
}

namespace engine::ui {

class Canvas;
class Graphic;
class Image;
class Text;
class Selectable;
class ScrollRect;
class LayoutGroup;
class RectMask;
class ModalBlocker;
class UiSkeletonFigure;
class UiSystem;

class RectTransform final : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    MouseFilter mouseFilter = MouseFilter::Stop;
    // Only for a direct child of a canvas: lay out against the whole window instead of the safe
    // area (full-screen dimmers and modal blockers that must cover the notch too).
    bool fillScreen = false;

    Vector2 AnchoredPosition() const { return Owner().LocalPosition().XY(); }
    void SetAnchoredPosition(Vector2 p);
    // Anchors and pivot to one point, then position and size: the common fixed-size element.
    void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size);
    // Anchors to the parent's corners with these margins (in canvas units, inward positive).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The rect's corners relative to the anchor box's corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    // The last layout's result (UiSystem::Layout runs first when the frame's layout may be stale).
    // Empty when the element is inactive or not under a canvas.
    UiRect Rect() const;        // own size, own local space (before the scale of itself and parents)
    UiRect CanvasRect() const;  // canvas units
    UiRect ScreenRect() const;  // UI (window) pixels, origin bottom-left (UiSystem::SetWindow)
    // The canvas this element was last laid out under, if any.
    Canvas* GetCanvas() const;
    // Puts the pivot at a canvas point (keeps anchors and size): "put it at the item's position".
    void SetCanvasPosition(Vector2 canvasPoint);
    // Re-parents (as the last child) keeping the element's place and size on screen.
    void SetParentKeepingPlace(RectTransform* parent);

    // The UI parent (the RectTransform of the parent object), if any.
    RectTransform* ParentRect() const;

    // The UI behaviours on this object (enabled or not; alive).
    Image* GetImage() const;
    Text* GetText() const;
    Graphic* GetGraphic() const;  // the image, else the text
    Selectable* GetSelectable() const;
    ScrollRect* GetScrollRect() const;
    LayoutGroup* GetLayoutGroup() const;
    RectMask* GetMask() const;
    ModalBlocker* GetBlocker() const;
    UiSkeletonFigure* GetFigure() const;
    Canvas* GetOwnCanvas() const;

private:
    friend class UiSystem;
    friend class ScrollRect;
    struct Parts {
        Ref<Image> image;
        Ref<Text> text;
        Ref<Selectable> selectable;
        Ref<ScrollRect> scroll;
        Ref<LayoutGroup> layout;
        Ref<RectMask> mask;
        Ref<ModalBlocker> blocker;
        Ref<UiSkeletonFigure> figure;
        Ref<Canvas> canvas;
        size_t behaviourCount = static_cast<size_t>(-1);
    };
    const Parts& GetParts() const;
    UiSystem& System() const;

    mutable Parts parts_;
    // Written by the layout pass.
    std::uint64_t layoutStamp_ = 0;
    UiRect localRect_;       // in the parent's local space, unscaled
    Vector2 toCanvasOffset_;  // canvas point = offset + scale × own-local point
    Vector2 toCanvasScale_{1, 1};
    UiRect canvasRect_;
    Vector2 laidOutAnchored_;  // the anchored position the last layout used
    UiRect clipRect_;  // canvas units; what masks above leave visible
    float screenScale_ = 1;  // pixels per canvas unit of its canvas
    Ref<Canvas> laidOutUnder_;
};

}  // namespace engine::ui
