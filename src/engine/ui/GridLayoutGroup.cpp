// GridLayoutGroup: rows of equal cells.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Turns the group's width into a column count, and that count into rows, a block height and cell
// places. PreferredHeight and Arrange both go through ColumnsFor, so the same width and child
// count give the same grid in both. Arrange then sets the block inside the padding by its
// alignment.
int GridLayoutGroup::ColumnsFor(float width, size_t count) const {
    if (columns > 0) return columns;
    const float inner = width - padding.left - padding.right;
    // n cells have n - 1 gaps, so one spacing is added before dividing: inner 620, cells 200,
    // spacing 10 gives 630 / 210 = 3. The 0.001 keeps rounding from losing an exact fit.
    const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 0.001f));
    return std::max(1, std::min(fit, static_cast<int>(std::max<size_t>(count, 1))));
}

float GridLayoutGroup::PreferredHeight(const std::vector<RectTransform*>& children, float width) const {
    if (children.empty()) return 0;
    const int cols = ColumnsFor(width, children.size());
    const int rows = static_cast<int>((children.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
    return static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 size) const {
    if (children.empty()) return;
    const int cols = ColumnsFor(size.x, children.size());
    const int usedCols = std::min(cols, static_cast<int>(children.size()));
    const float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    const float blockH = PreferredHeight(children, size.x);
    const Vector2 align = AnchorFraction(childAlignment);
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const float x0 = padding.left + (innerW - blockW) * align.x;
    // A block taller than the group starts at the top padding instead of rising above it.
    const float y0 = padding.top + std::max(0.0f, (innerH - blockH) * (1 - align.y));
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i % static_cast<size_t>(cols));
        const int row = static_cast<int>(i / static_cast<size_t>(cols));
        SetChildRect(*children[i],
                     {x0 + static_cast<float>(col) * (cellSize.x + spacing.x), y0 + static_cast<float>(row) * (cellSize.y + spacing.y)},
                     cellSize);
    }
}

}  // namespace engine::ui
