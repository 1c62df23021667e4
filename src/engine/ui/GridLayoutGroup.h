// Children in rows of equal cells, left to right and top down (the level grid, skin rows).
// `columns` fixes the count per row; 0 fits as many as the width allows (at least one). Every
// child is sized to `cellSize`. The block of cells sits by childAlignment.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{200, 200};
    Vector2 spacing{0, 0};
    int columns = 0;

    int ColumnsFor(float width, size_t count) const;
    float PreferredHeight(const std::vector<RectTransform*>& children, float width) const override;
    void Arrange(const std::vector<RectTransform*>& children, Vector2 size) const override;
};

}  // namespace engine::ui
