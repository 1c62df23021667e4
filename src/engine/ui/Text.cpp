// Text: its layout, kept until an input changes.
#include "engine/ui/Text.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
// Lays a label out through TextLayout and keeps the latest result together with the inputs that
// produced it. Layout takes the box from the object's RectTransform, or a default UiRect when
// there is none, and LayoutFor does the work again only when an input differs.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText;
}
}  // namespace

const TextLayoutResult& Text::LayoutFor(Vector2 box) const {
    TextStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    const FontMetrics& metrics = GetWorld().Ui().Metrics();
    // The box height counts as well as the width, because it shifts the baselines. Only one layout
    // is kept, so a call with another box overwrites what an earlier returned reference shows.
    if (cacheText_ == text_ && SameStyle(cacheStyle_, style) && cacheBox_ == box && cacheMetrics_ == &metrics)
        return cache_;
    cache_ = TextLayout::Layout(text_, style, box, metrics);
    cacheText_ = text_;
    cacheStyle_ = style;
    cacheBox_ = box;
    cacheMetrics_ = &metrics;
    return cache_;
}

const TextLayoutResult& Text::Layout() const {
    const auto* rt = Owner().GetBehaviour<RectTransform>();
    const UiRect r = rt ? rt->Rect() : UiRect{};
    return LayoutFor(r.Size());
}

// With wrapping off only '\n' splits lines, so the zero box has no effect on the measured size.
Vector2 Text::PreferredSize() const {
    TextStyle style;
    style.fontSize = fontSize;
    style.wrap = false;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    const TextLayoutResult r = TextLayout::Layout(text_, style, {0, 0}, GetWorld().Ui().Metrics());
    return {r.width, r.height};
}

}  // namespace engine::ui
