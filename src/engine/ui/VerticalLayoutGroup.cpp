// VerticalLayoutGroup: a column of children.
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Arrange measures the column with PreferredHeight, places that block between the paddings, then
// moves a cursor down child by child. Spacing is counted only between children, so an empty list
// measures 0.
float VerticalLayoutGroup::PreferredHeight(const std::vector<RectTransform*>& children, float) const {
    float h = 0;
    for (size_t i = 0; i < children.size(); ++i) h += children[i]->sizeDelta.y + (i > 0 ? spacing : 0);
    return h;
}

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 size) const {
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const Vector2 align = AnchorFraction(childAlignment);
    // With inner height 100, content 40 and align.y 0.5, the column starts 30 below the top
    // padding.
    float y = padding.top + (innerH - PreferredHeight(children, innerW)) * (1 - align.y);
    // A column taller than the inner height could otherwise start above the padding; it overflows
    // downwards instead.
    if (y < padding.top) y = padding.top;
    for (RectTransform* child : children) {
        const float w = childControlWidth ? innerW : child->sizeDelta.x;
        const float x = padding.left + (innerW - w) * align.x;
        SetChildRect(*child, {x, y}, {w, child->sizeDelta.y});
        y += child->sizeDelta.y + spacing;
    }
}

}  // namespace engine::ui
