// Children one under another, top down, `spacing` apart. Each keeps its own height (sizeDelta.y);
// with childControlWidth every child spans the group's inner width, else it keeps its width and
// sits by childAlignment's column. The block of children sits by childAlignment's row.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;

    float PreferredHeight(const std::vector<RectTransform*>& children, float width) const override;
    void Arrange(const std::vector<RectTransform*>& children, Vector2 size) const override;
};

}  // namespace engine::ui
