// A UI text: every label of the HUD, screens and badges. Laid out by TextLayout in the element's
// rect, with the metrics the UI system has (the app's font, or the fixed headless ones).
//
// Text overflowing its rect is still drawn (and clipped only by a scroll view's mask), as labels
// expect. Layout is kept until the text, style or rect width changes, so a still label costs
// nothing per frame.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text final : public Graphic {
public:
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    // A band of this colour around the letters (0 width: none), in canvas units.
    Color outlineColor = Color::Black();
    float outlineWidth = 0;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The layout for the element's current rect (width and height from the last UI layout).
    const TextLayoutResult& Layout() const;
    // The width and height the text wants without wrapping.
    Vector2 PreferredSize() const;

private:
    friend class UiSystem;
    const TextLayoutResult& LayoutFor(Vector2 box) const;
    std::string text_;
    mutable TextLayoutResult cache_;
    mutable std::string cacheText_;
    mutable TextStyle cacheStyle_;
    mutable Vector2 cacheBox_{-1, -1};
    mutable const void* cacheMetrics_ = nullptr;
};

}  // namespace engine::ui
