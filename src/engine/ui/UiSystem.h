// The world's UI: every canvas, laid out, hit-tested, handed the pointer once per frame, and
// flattened into a draw list. Reached through World::Ui().
//
// Routing (frame step 1, after input is frozen; see World.h): on a press the topmost element
// under it decides. Hit order is the reverse of draw order: canvases by sortingOrder, then
// depth-first in child order, children above their parent. An element can be hit when it is
// active, its mouse filter is not Ignore, the point is inside its rect and inside every mask
// above it, and it is one of: a visible Image, an interactable Button or Toggle with a visible
// graphic, a ScrollRect, a ModalBlocker (which takes the press wherever it lands). Inactive,
// invisible and non-interactable elements are never hit. From the element hit, the first
// interactable Button/Toggle up its chain gets the click, the first ScrollRect the drag. A Pass
// element with neither lets the press go on to what lies beneath. When the UI takes a press it
// owns the whole gesture until release, and World::Pointer() shows no press, hold or release of
// it: the game (the tower drag) sees only presses no control took.
//
// Layout is plain math (no renderer): it runs whenever asked (routing, drawing, a RectTransform's
// rect) and always from scratch, so whatever game code changed is seen.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {
class World;
class SceneObject;
}

namespace engine::ui {

class Canvas;
class RectTransform;
class Selectable;
class ScrollRect;
class FontMetrics;

// Pixels of the window that notches and rounded corners cover.
struct SafeArea {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Set by the platform. The UI covers the whole window, which may be larger than the world's
    // screen (a desktop window letterboxes the portrait board inside it): `windowPixels` is its
    // size and `screenOrigin` where the world's screen (and so the pointer's origin) lies in it.
    // Without a call the UI covers the world's screen exactly.
    void SetWindow(Vector2 windowPixels, Vector2 screenOrigin) {
        window_ = windowPixels;
        screenOrigin_ = screenOrigin;
    }
    // The UI's pixels: the window, or the world's screen.
    Vector2 WindowSize() const;
    // Pointer positions (world screen pixels) to UI pixels and back.
    Vector2 ScreenToWindow(Vector2 screen) const { return screen + screenOrigin_; }
    Vector2 WindowToScreen(Vector2 window) const { return window - screenOrigin_; }
    // Set by the platform; the canvases lay out inside it (window pixels).
    void SetSafeArea(SafeArea insets) { safeArea_ = insets; }
    SafeArea GetSafeArea() const { return safeArea_; }
    // Not owned; null restores the fixed headless metrics.
    void SetFontMetrics(const FontMetrics* metrics) { metrics_ = metrics; }
    const FontMetrics& Metrics() const;

    void Layout();

    struct Hit {
        RectTransform* element = nullptr;  // what the press landed on (null: nothing of the UI)
        Selectable* click = nullptr;
        ScrollRect* drag = nullptr;
        bool taken = false;  // the UI owns the press
    };
    Hit HitTest(Vector2 screenPixels);

    // Frame step 1: takes the platform's pointer, returns what the world may see of it.
    PointerState Route(const PointerState& raw, float unscaledDelta);
    // The UI owns the gesture under way.
    bool OwnsGesture() const { return gesture_.taken; }

    // What the last press did: the element it landed on ("" when the UI did not take it), the
    // control it pressed and the control it clicked on release ("" for none); for the CLI's taps.
    struct PressReport {
        std::string landedOn;
        std::string pressed;
        std::string clicked;
        bool taken = false;
        bool dragged = false;
    };
    const PressReport& LastPress() const { return lastPress_; }

    void BuildDrawList(UiDrawList& out);

    // The active, visible element whose object is named `path`'s last part, inside objects named
    // by the earlier parts ("winScreen/btnNext": a btnNext somewhere under a winScreen). A
    // control (Button, Toggle) wins over a plain element; among equals the topmost. Null if none.
    RectTransform* Find(const std::string& path);

    // Canvases, back to front (alive ones).
    std::vector<Canvas*> Canvases();

    // Used by Canvas and RectTransform.
    void RegisterCanvas(Canvas* canvas);
    std::uint64_t LayoutStamp() const { return stamp_; }
    World& GetWorld() const { return world_; }
    float ScaleFor(const Canvas& canvas) const;

private:
    struct HitEntry {
        RectTransform* element;
        UiRect screenRect;  // already clipped
        bool modal;
    };
    struct DrawEntry {
        RectTransform* element;
        UiRect clip;  // canvas units
        float scale;  // pixels per canvas unit
    };
    struct Gesture {
        bool taken = false;
        bool dragging = false;
        Ref<Selectable> click;
        Ref<ScrollRect> drag;
        Vector2 start;
    };

    void LayoutCanvas(Canvas& canvas);
    void LayoutNode(RectTransform& rt, const UiRect& parentRect, Vector2 parentOffset, Vector2 parentScale,
                    const UiRect& clip, float screenScale, Canvas& canvas, size_t depth);
    std::vector<RectTransform*>& ChildListAt(size_t depth);
    void AddHitEntry(RectTransform& rt, float screenScale);
    Hit Resolve(RectTransform* element, bool modal);
    Hit HitAt(Vector2 screenPixels);  // on the last layout
    void Press(const PointerState& raw);
    void Move(const PointerState& raw);
    void Release(const PointerState& raw);
    Vector2 ToCanvas(Vector2 pixels) const;
    void EmitElement(const DrawEntry& e, UiDrawList& out);

    World& world_;
    Vector2 window_{0, 0};
    Vector2 screenOrigin_{0, 0};
    SafeArea safeArea_;
    const FontMetrics* metrics_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    long long canvasCount_ = 0;
    std::uint64_t stamp_ = 0;
    std::vector<HitEntry> hits_;
    std::vector<DrawEntry> draws_;
    std::vector<Ref<ScrollRect>> scrolls_;
    Gesture gesture_;
    PressReport lastPress_;
    // The active children of the node being laid out at each depth, kept between layouts so a
    // layout allocates nothing once the tree has been seen (a deque: deeper lists are added
    // without moving the shallower ones still in use further up the walk).
    std::deque<std::vector<RectTransform*>> childLists_;
};

}  // namespace engine::ui
