// UiSystem: the layout pass, hit-testing, pointer routing and the draw list.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonFigure.h"

namespace engine::ui {

namespace {

UiRect Scaled(const UiRect& r, float s) { return {r.xMin * s, r.yMin * s, r.xMax * s, r.yMax * s}; }

// Maps opposite edges and sorts them again, because a negative scale swaps them: 10..30 with
// offset 100 and scale -1 gives 90 and 70, stored as 70..90. Left unsorted, the rect would count
// as Empty().
UiRect Mapped(const UiRect& r, Vector2 offset, Vector2 scale) {
    const float x0 = offset.x + scale.x * r.xMin, x1 = offset.x + scale.x * r.xMax;
    const float y0 = offset.y + scale.y * r.yMin, y1 = offset.y + scale.y * r.yMax;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Children that take part in layout: active, with a RectTransform.
void ActiveChildren(const SceneObject& o, std::vector<RectTransform*>& out) {
    out.clear();
    for (SceneObject* c : o.Children()) {
        // The child's own flag is enough, since the walk starts at an active canvas and descends
        // only through children that passed this test. A child without a RectTransform is left out
        // together with its whole subtree.
        if (!c->ActiveSelf() || c->IsDestroyRequested()) continue;
        // RectTransform is final: its exact type is the whole test, cheaper than a dynamic cast.
        for (const auto& b : c->Behaviours()) {
            Behaviour& behaviour = *b;
            if (typeid(behaviour) == typeid(RectTransform)) {
                out.push_back(static_cast<RectTransform*>(&behaviour));
                break;
            }
        }
    }
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

const FontMetrics& UiSystem::Metrics() const { return metrics_ ? *metrics_ : FixedFontMetrics::Instance(); }

void UiSystem::RegisterCanvas(Canvas* canvas) {
    // A second call for the same canvas changes nothing, so it keeps its first creation index and
    // with it its place among canvases of equal sortingOrder.
    for (const auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvas->creationIndex_ = canvasCount_++;
    canvases_.emplace_back(canvas);
}

std::vector<Canvas*> UiSystem::Canvases() {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                    canvases_.end());
    std::vector<Canvas*> out;
    for (const auto& c : canvases_) out.push_back(c.Get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationIndex() < b->CreationIndex();
    });
    return out;
}

Vector2 UiSystem::WindowSize() const { return window_.x > 0 && window_.y > 0 ? window_ : world_.ScreenSize(); }

float UiSystem::ScaleFor(const Canvas& canvas) const {
    const Vector2 px = WindowSize();
    const float w = std::max(1.0f, px.x - safeArea_.left - safeArea_.right);
    const float h = std::max(1.0f, px.y - safeArea_.bottom - safeArea_.top);
    const Vector2 ref = canvas.referenceResolution;
    // The smaller ratio wins, so the reference resolution fits both ways: a usable area of
    // 540x1200 pixels with a 1080x1920 reference gives min(0.5, 0.625) = 0.5, with height to
    // spare.
    const float s = std::min(w / std::max(1.0f, ref.x), h / std::max(1.0f, ref.y));
    return s > 0 ? s : 1;
}

// ---- layout

void UiSystem::Layout() {
    // Each element reached by this pass stores the new stamp, so one still holding an older stamp
    // was not laid out this time.
    ++stamp_;
    hits_.clear();
    draws_.clear();
    scrolls_.clear();
    for (Canvas* c : Canvases())
        if (c->IsActiveAndEnabled()) LayoutCanvas(*c);
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    auto* root = canvas.Owner().GetBehaviour<RectTransform>();
    if (!root) return;
    const float scale = ScaleFor(canvas);
    const UiRect safe = canvas.SafeRect();
    const UiRect screen = canvas.ScreenRect();
    root->layoutStamp_ = stamp_;
    // The root simply takes the safe area: its own anchors, size and scale are not applied, so its
    // units are canvas units and its mapping is the identity.
    root->localRect_ = safe;
    root->toCanvasOffset_ = {0, 0};
    root->toCanvasScale_ = {1, 1};
    root->canvasRect_ = safe;
    root->clipRect_ = screen;
    root->screenScale_ = scale;
    root->laidOutUnder_ = &canvas;
    root->laidOutAnchored_ = root->AnchoredPosition();
    draws_.push_back({root, screen, scale});
    AddHitEntry(*root, scale);
    std::vector<RectTransform*>& children = ChildListAt(0);
    ActiveChildren(canvas.Owner(), children);
    // A fillScreen child is measured against the whole screen and can reach under the notches; the
    // clip is the screen too, so it is not cut back. Children start at depth 1 because list 0 is
    // still being walked here.
    for (RectTransform* child : children)
        LayoutNode(*child, child->fillScreen ? screen : safe, {0, 0}, {1, 1}, screen, scale, canvas, 1);
}

std::vector<RectTransform*>& UiSystem::ChildListAt(size_t depth) {
    while (childLists_.size() <= depth) childLists_.emplace_back();
    return childLists_[depth];
}

void UiSystem::LayoutNode(RectTransform& rt, const UiRect& parentRect, Vector2 parentOffset, Vector2 parentScale,
                          const UiRect& clip, float screenScale, Canvas& canvas, size_t depth) {
    std::vector<RectTransform*>& children = ChildListAt(depth);
    ActiveChildren(rt.Owner(), children);
    LayoutGroup* group = rt.GetLayoutGroup();
    if (group && !group->Enabled()) group = nullptr;

    const Vector2 parentSize = parentRect.Size();
    const Vector2 aMin{parentRect.xMin + rt.anchorMin.x * parentSize.x, parentRect.yMin + rt.anchorMin.y * parentSize.y};
    const Vector2 aMax{parentRect.xMin + rt.anchorMax.x * parentSize.x, parentRect.yMin + rt.anchorMax.y * parentSize.y};
    const Vector2 span = aMax - aMin;
    if (group && group->fitContent) {
        // The height has to be settled before the size is computed below. Size is the anchor span
        // plus sizeDelta, so the span is taken off: 500 wanted with anchors 200 apart stores 300.
        // This overwrites the element's own sizeDelta.y on each layout.
        const float width = span.x + rt.sizeDelta.x;
        const float wanted = group->padding.top + group->padding.bottom +
                             group->PreferredHeight(children, width - group->padding.left - group->padding.right);
        rt.sizeDelta.y = wanted - span.y;
    }
    const Vector2 size = span + rt.sizeDelta;
    const Vector2 anchored = rt.AnchoredPosition();
    // The pivot sits at its fraction of the anchor span, moved by the anchored position. With both
    // anchors at 50, pivot 0.5, position 10 and width 40, the pivot lands on 60 and the rect
    // covers 40..80.
    const Vector2 pivotPoint{aMin.x + span.x * rt.pivot.x + anchored.x, aMin.y + span.y * rt.pivot.y + anchored.y};
    const UiRect local{pivotPoint.x - size.x * rt.pivot.x, pivotPoint.y - size.y * rt.pivot.y,
                       pivotPoint.x + size.x * (1 - rt.pivot.x), pivotPoint.y + size.y * (1 - rt.pivot.y)};
    const Vector3 s3 = rt.Owner().LocalScale();
    const Vector2 s{s3.x, s3.y};
    // Chosen so that scaling leaves the pivot where it was. Under an unscaled parent, pivot 100
    // and scale 2 give offset -100: point 100 still maps to 100, while 110 maps to 120.
    const Vector2 offset{parentOffset.x + parentScale.x * (pivotPoint.x - s.x * pivotPoint.x),
                         parentOffset.y + parentScale.y * (pivotPoint.y - s.y * pivotPoint.y)};
    const Vector2 scale{parentScale.x * s.x, parentScale.y * s.y};

    rt.layoutStamp_ = stamp_;
    rt.localRect_ = local;
    rt.toCanvasOffset_ = offset;
    rt.toCanvasScale_ = scale;
    rt.canvasRect_ = Mapped(local, offset, scale);
    rt.clipRect_ = clip;
    rt.screenScale_ = screenScale;
    rt.laidOutUnder_ = &canvas;
    rt.laidOutAnchored_ = anchored;

    UiRect childClip = clip;
    // Needs canvasRect_, set just above. Intersecting means a nested mask can only narrow what the
    // outer masks leave.
    if (RectMask* mask = rt.GetMask(); mask && mask->Enabled()) childClip = clip.Intersect(rt.canvasRect_);
    // Parents enter both lists before their children: drawing goes forward through draws_ and so
    // paints children on top, while HitAt goes backward through hits_ and so meets them first.
    draws_.push_back({&rt, childClip, screenScale});
    AddHitEntry(rt, screenScale);
    if (ScrollRect* sr = rt.GetScrollRect()) scrolls_.emplace_back(sr);

    // Must come before the loop, which reads each child's transform anew and so picks up what the
    // group has set on it.
    if (group) group->Arrange(children, size);
    for (RectTransform* child : children)
        LayoutNode(*child, local, offset, scale, childClip, screenScale, canvas, depth + 1);
}

void UiSystem::AddHitEntry(RectTransform& rt, float screenScale) {
    if (rt.mouseFilter == MouseFilter::Ignore) return;
    const bool modal = rt.GetBlocker() && rt.GetBlocker()->Enabled();
    bool body = modal;
    if (ScrollRect* sr = rt.GetScrollRect(); sr && sr->Enabled()) body = true;
    if (Selectable* sel = rt.GetSelectable(); sel && sel->Enabled()) {
        if (!sel->Interactable()) return;  // never hit, not even its picture
        const Graphic* g = sel->TargetGraphic();
        const Text* label = rt.GetText();
        // A Text makes its element hittable only beside an enabled, interactable Selectable; a
        // plain label adds no body, and the press goes to what lies beneath.
        if ((g && g->Visible()) || (label && label->Visible())) body = true;
    }
    if (const Image* image = rt.GetImage(); image && image->Visible()) body = true;
    if (!body) return;
    const UiRect clipped = rt.canvasRect_.Intersect(rt.clipRect_);
    // A modal entry is kept even when its rect is clipped away, because HitAt takes it without
    // looking at the rect.
    if (clipped.Empty() && !modal) return;
    hits_.push_back({&rt, Scaled(clipped, screenScale), modal});
}

// ---- hit-testing and routing

UiSystem::Hit UiSystem::Resolve(RectTransform* element, bool /*modal*/) {
    Hit h;
    h.element = element;
    h.taken = true;
    // Click and drag are looked up separately, nearest first, so a press on a button inside a
    // scroll view finds both, and Move later decides between them. The canvas object itself is
    // still examined before the climb stops.
    for (RectTransform* rt = element; rt; rt = rt->ParentRect()) {
        if (!h.click)
            if (Selectable* sel = rt->GetSelectable(); sel && sel->IsActiveAndEnabled() && sel->Interactable()) h.click = sel;
        if (!h.drag)
            if (ScrollRect* sr = rt->GetScrollRect(); sr && sr->IsActiveAndEnabled()) h.drag = sr;
        if (rt->GetOwnCanvas()) break;
    }
    return h;
}

UiSystem::Hit UiSystem::HitAt(Vector2 screenPixels) {
    // Going from the topmost entry down, a modal entry ends the search wherever the point is. The
    // blocker's children were added after it, so they are tested first and stay usable.
    for (size_t i = hits_.size(); i-- > 0;) {
        const HitEntry& e = hits_[i];
        if (e.modal) return Resolve(e.element, true);
        if (!e.screenRect.Contains(screenPixels)) continue;
        Hit h = Resolve(e.element, false);
        if (e.element->mouseFilter == MouseFilter::Pass && !h.click && !h.drag) continue;
        return h;
    }
    return {};
}

UiSystem::Hit UiSystem::HitTest(Vector2 screenPixels) {
    Layout();
    return HitAt(screenPixels);
}

Vector2 UiSystem::ToCanvas(Vector2 pixels) const {
    const ScrollRect* drag = gesture_.drag.Get();
    const RectTransform* rt = drag ? drag->Owner().GetBehaviour<RectTransform>() : nullptr;
    const float s = rt && rt->screenScale_ > 0 ? rt->screenScale_ : 1;
    // Only scaled, not shifted: at 0.5 pixels per canvas unit, 10 pixels become 20 units. The
    // scale comes from the gesture's ScrollRect, so gesture_.drag has to be set first; without
    // one, pixels come back unchanged.
    return pixels * (1 / s);
}

void UiSystem::Press(const PointerState& raw) {
    // Both are cleared even if the UI then declines the press, so LastPress() never mixes two
    // presses and an untaken press leaves no control from the previous gesture.
    gesture_ = Gesture{};
    lastPress_ = PressReport{};
    const Hit h = HitAt(raw.position);
    if (!h.taken) return;
    gesture_.taken = true;
    gesture_.click = h.click;
    gesture_.drag = h.drag;
    gesture_.start = raw.position;
    lastPress_.taken = true;
    lastPress_.landedOn = h.element->Name();
    if (h.click) {
        lastPress_.pressed = h.click->Name();
        h.click->SetPressed(true);
    }
}

void UiSystem::Move(const PointerState& raw) {
    ScrollRect* drag = gesture_.drag.Get();
    Selectable* click = gesture_.click.Get();
    // Only the local pointer is dropped. The gesture stays taken, so a scroll view switched off in
    // mid-drag does not hand the rest of the press to the world.
    if (drag && !drag->IsActiveAndEnabled()) drag = nullptr;
    if (drag && !gesture_.dragging) {
        const Vector2 moved = ToCanvas(raw.position) - ToCanvas(gesture_.start);
        // Crossing the threshold turns the press into a drag for good: the click target is
        // forgotten, so letting go over the button no longer clicks it. The drag begins at the
        // press point, so the distance covered before the threshold is passed on as well.
        if (moved.Length() >= ScrollRect::kDragThreshold) {
            gesture_.dragging = true;
            lastPress_.dragged = true;
            drag->BeginDrag(ToCanvas(gesture_.start));
            if (click) click->SetPressed(false);
            gesture_.click = nullptr;
            click = nullptr;
        }
    }
    if (gesture_.dragging) {
        if (drag) drag->Drag(ToCanvas(raw.position));
        return;
    }
    if (click) {
        // The pressed look follows the pointer, off when it slides away and on again when it
        // returns, while gesture_.click is kept so that coming back can still click.
        const Hit over = HitAt(raw.position);
        click->SetPressed(over.click == click);
    }
}

void UiSystem::Release(const PointerState& raw) {
    if (gesture_.dragging) {
        if (ScrollRect* drag = gesture_.drag.Get()) drag->EndDrag();
    } else if (Selectable* click = gesture_.click.Get()) {
        // The hit is resolved again at the release point and must lead to the same control;
        // landing on a child picture counts, since Resolve climbs to the control. One disabled
        // during the hold does not click.
        const bool over = click->IsActiveAndEnabled() && click->Interactable() && HitAt(raw.position).click == click;
        // The pressed state is cleared before Click(), so whatever the click sets off finds the
        // control already released.
        click->SetPressed(false);
        if (over) {
            lastPress_.clicked = click->Name();
            click->Click();
        }
    }
    gesture_ = Gesture{};
}

PointerState UiSystem::Route(const PointerState& raw, float unscaledDelta) {
    Layout();
    PointerState out = raw;
    PointerState ui = raw;
    ui.position = ScreenToWindow(raw.position);
    // Press runs before Move and Release, so a tap that starts and ends within one frame still
    // makes a full click. Move also runs on the release frame, letting a quick last movement
    // become a drag instead of a click.
    if (ui.pressed) Press(ui);
    if (gesture_.taken) {
        if (ui.held || ui.released) Move(ui);
        if (ui.released) Release(ui);
        // Release has already reset the gesture by now, but this block was entered while it was
        // taken, so the world does not see the release either. The position is left as it came.
        out.pressed = out.held = out.released = false;
    }
    // The list dates from the layout at the top, and a click may have run since, so each reference
    // is resolved and its state checked again. Scroll views are stepped every frame, with or
    // without a gesture.
    for (const Ref<ScrollRect>& sr : scrolls_)
        if (ScrollRect* s = sr.Get(); s && s->IsActiveAndEnabled()) s->StepMotion(unscaledDelta);
    return out;
}

// ---- lookup

RectTransform* UiSystem::Find(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    Layout();
    RectTransform* best = nullptr;
    bool bestIsControl = false;
    for (const DrawEntry& e : draws_) {
        RectTransform* rt = e.element;
        if (rt->Name() != parts.back()) continue;
        // Earlier parts name ancestors, outermost first.
        size_t want = parts.size() - 1;
        // Counts down the path parts still to be matched, innermost first, and passes over other
        // objects in between. For "shop/row/btnBuy", want starts at 2, an ancestor named row makes
        // it 1 and a shop above that makes it 0.
        for (SceneObject* a = rt->Owner().Parent(); a && want > 0; a = a->Parent())
            if (a->Name() == parts[want - 1]) --want;
        if (want > 0) continue;
        const UiRect shown = rt->canvasRect_.Intersect(rt->clipRect_);
        if (shown.Empty()) continue;
        if (const Graphic* g = rt->GetGraphic(); g && !g->Visible() && !rt->GetSelectable()) continue;
        const bool control = rt->GetSelectable() != nullptr;
        // Entries come back to front, so a later match replaces an earlier one and the topmost
        // remains; once a control is found, only another control can replace it.
        if (control || !bestIsControl) {
            best = rt;
            bestIsControl = control;
        }
    }
    return best;
}

// ---- drawing

void UiSystem::BuildDrawList(UiDrawList& out) {
    Layout();
    out.Clear();
    for (const DrawEntry& e : draws_) EmitElement(e, out);
}

namespace {

void AddQuad(UiDrawList& out, int clip, const Sprite* sprite, UiRect rect, UiRect uv, Color color, float density,
             bool repeat = false) {
    if (rect.Empty()) return;
    UiDrawCommand& c = out.Add();
    c.kind = UiDrawCommand::Kind::Quad;
    c.clip = clip;
    c.sprite = sprite;
    c.rect = rect;
    c.uv = uv;
    c.color = color;
    c.density = density;
    c.repeat = repeat;
}

void EmitImage(const Image& image, const Sprite* sprite, UiRect px, float pixelsPerUnit, int clip, UiDrawList& out) {
    const Color color = image.DrawColor();
    if (sprite && image.Repeats()) {
        // One tile is painted, at the density one tile covers.
        const Vector2 tile{sprite->Size().x * image.textureTiling.x, sprite->Size().y * image.textureTiling.y};
        // The absolute value allows negative tiling and the floor prevents division by zero. A
        // tile 2 world units wide over 200 pixels gives 100 pixels per unit; the larger axis wins,
        // so neither is painted too coarsely.
        const float density = std::max(px.Width() / std::max(std::fabs(tile.x), 1e-4f), px.Height() / std::max(std::fabs(tile.y), 1e-4f));
        AddQuad(out, clip, sprite, px, image.RepeatedUv(), color, density, true);
        return;
    }
    if (!sprite || image.type == Image::Type::Simple) {
        UiRect r = px;
        if (sprite && image.preserveAspect) {
            const Vector2 native = sprite->Size();
            if (native.x > 0 && native.y > 0) {
                // Fits the sprite inside the rect and centres it: a 1x1 sprite in 200x100 pixels
                // gets k = 100 and a 100x100 quad.
                const float k = std::min(px.Width() / native.x, px.Height() / native.y);
                const Vector2 c = px.Center();
                r = {c.x - native.x * k / 2, c.y - native.y * k / 2, c.x + native.x * k / 2, c.y + native.y * k / 2};
            }
        }
        const Vector2 size = sprite ? sprite->Size() : Vector2{1, 1};
        const float density = std::max(r.Width() / std::max(size.x, 1e-4f), r.Height() / std::max(size.y, 1e-4f));
        AddQuad(out, clip, sprite, r, {0, 0, 1, 1}, color, density);
        return;
    }
    // Nine-slice: corners at their size (shrunk together when the rect is smaller than both).
    const Vector2 native = sprite->Size() * Image::kUnitsPerWorldUnit;
    const Border& b = image.border;
    float l = b.left * image.borderScale * pixelsPerUnit, r = b.right * image.borderScale * pixelsPerUnit;
    float bo = b.bottom * image.borderScale * pixelsPerUnit, t = b.top * image.borderScale * pixelsPerUnit;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves no middle
    // column instead of letting the corners overlap.
    if (l + r > px.Width() && l + r > 0) {
        const float k = px.Width() / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + t > px.Height() && bo + t > 0) {
        const float k = px.Height() / (bo + t);
        bo *= k;
        t *= k;
    }
    const float xs[4] = {px.xMin, px.xMin + l, px.xMax - r, px.xMax};
    const float ys[4] = {px.yMin, px.yMin + bo, px.yMax - t, px.yMax};
    // Taken from the unshrunk borders, so a squeezed corner still shows all of its art: a left
    // border of 20 on a picture 100 wide ends at u = 0.2.
    const float us[4] = {0, native.x > 0 ? b.left / native.x : 0, native.x > 0 ? 1 - b.right / native.x : 1, 1};
    // v = 0 at the picture's top row: the bottom border is at the end of v.
    const float vs[4] = {1, native.y > 0 ? 1 - b.bottom / native.y : 1, native.y > 0 ? b.top / native.y : 0, 0};
    // Rows go upward while v goes downward, so the two v values are swapped to keep each uv rect's
    // minimum below its maximum. Pieces made empty by a zero border are dropped in AddQuad.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            AddQuad(out, clip, sprite, {xs[col], ys[row], xs[col + 1], ys[row + 1]},
                    {us[col], vs[row + 1], us[col + 1], vs[row]}, color, Image::kUnitsPerWorldUnit * image.borderScale * pixelsPerUnit);
}

}  // namespace

void UiSystem::EmitElement(const DrawEntry& e, UiDrawList& out) {
    RectTransform& rt = *e.element;
    const float s = e.scale;
    const UiRect px = Scaled(rt.canvasRect_, s);
    // The element draws inside what the masks above it leave (its own mask clips only its children).
    const UiRect clipPx = Scaled(rt.clipRect_, s);
    const UiRect visible = px.Intersect(clipPx);
    // An element with a Text continues even when its rect is hidden, as nothing here confines the
    // glyphs to that rect.
    if (visible.Empty() && !rt.GetText()) return;
    // A clip that leaves the whole window shown is no clip.
    const Vector2 window = WindowSize();
    const bool clipped = clipPx.xMin > 0 || clipPx.yMin > 0 || clipPx.xMax < window.x || clipPx.yMax < window.y;
    int clip = 0;
    // Called only when something is about to be drawn, so elements that draw nothing add no clip.
    // Consecutive elements under the same mask reuse the last entry; index 0, the whole screen, is
    // never compared.
    auto clipIndex = [&]() {
        if (clip == 0 && clipped) {
            const auto& clips = out.Clips();
            clip = clips.size() > 1 && clips.back() == clipPx ? static_cast<int>(clips.size()) - 1 : out.AddClip(clipPx);
        }
        return clip;
    };
    if (const Image* image = rt.GetImage(); image && image->Visible()) {
        const Sprite* sprite = image->sprite.get();
        // State sprites apply only when this image is the control's target graphic. Disabled comes
        // before pressed, and a state without its own sprite keeps the normal one.
        if (const Selectable* sel = rt.GetSelectable(); sel && sel->TargetGraphic() == image) {
            if (!sel->Interactable() && sel->disabledSprite) sprite = sel->disabledSprite.get();
            else if (sel->IsPressed() && sel->pressedSprite) sprite = sel->pressedSprite.get();
        }
        EmitImage(*image, sprite, px, s * rt.toCanvasScale_.y, clipIndex(), out);
    }
    if (UiSkeletonFigure* figure = rt.GetFigure(); figure && figure->IsActiveAndEnabled() && figure->Valid()) {
        UiDrawCommand& c = out.Add();
        c.kind = UiDrawCommand::Kind::Figure;
        c.clip = clipIndex();
        c.rect = px;
        c.figure = figure;
    }
    if (const Text* text = rt.GetText(); text && text->Visible() && !text->GetText().empty()) {
        // Text is laid out at the unscaled local size and scaled glyph by glyph afterwards, so
        // scaling an object does not change its line breaks.
        const TextLayoutResult& layout = text->LayoutFor(rt.localRect_.Size());
        const float k = s * rt.toCanvasScale_.y;
        const float kx = s * rt.toCanvasScale_.x;
        const Vector2 topLeft{rt.localRect_.xMin, rt.localRect_.yMax};
        // Glyphs carry their own colours, so only the ratio by which DrawColor() changes the
        // text's alpha is applied: 0.25 against 0.5 halves every glyph's alpha. A text alpha of
        // zero uses 1 to avoid the division.
        const float alpha = text->color.a > 0 ? text->DrawColor().a / text->color.a : 1;
        const int ci = clipIndex();
        for (const PlacedGlyph& g : layout.glyphs) {
            UiDrawCommand& c = out.Add();
            c.kind = UiDrawCommand::Kind::Glyph;
            c.clip = ci;
            c.codepoint = g.codepoint;
            c.pixelSize = g.size * k;
            const Vector2 local{topLeft.x + g.x, topLeft.y - g.baseline};
            c.origin = {(rt.toCanvasOffset_.x + rt.toCanvasScale_.x * local.x) * s,
                        (rt.toCanvasOffset_.y + rt.toCanvasScale_.y * local.y) * s};
            // The box runs from a quarter of the glyph size below the baseline to 0.8 above it:
            // size 40 at scale 1 covers 10 down and 32 up. Width follows the horizontal scale,
            // height the vertical one.
            c.rect = {c.origin.x, c.origin.y - g.size * 0.25f * k, c.origin.x + g.advance * kx, c.origin.y + g.size * 0.8f * k};
            c.color = {g.color.r, g.color.g, g.color.b, g.color.a * alpha};
            c.bold = g.bold;
            c.italic = g.italic;
            c.outlineColor = text->outlineColor;
            c.outlinePixels = text->outlineWidth * k;
        }
    }
}

}  // namespace engine::ui
