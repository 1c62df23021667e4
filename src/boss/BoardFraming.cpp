// The board-framing rule.
#include "boss/BoardFraming.h"

#include <algorithm>

namespace boss {

BoardFraming::View BoardFraming::Fit(const std::vector<engine::Vector3>& towers, float aspect, float minHalfHeight,
                                     View fallback) {
    if (towers.empty()) return fallback;
    float left = towers[0].x, right = towers[0].x, bottom = towers[0].y, top = towers[0].y;
    for (const engine::Vector3& t : towers) {
        left = std::min(left, t.x);
        right = std::max(right, t.x);
        bottom = std::min(bottom, t.y);
        top = std::max(top, t.y);
    }
    left -= kHalfWidth + kMargin;
    right += kHalfWidth + kMargin;
    bottom -= kBelow + kMargin;
    top += kAbove + kMargin;

    View v;
    v.centre = {(left + right) / 2, (bottom + top) / 2};
    const float byHeight = (top - bottom) / 2;
    // A degenerate screen would make the width rule divide by zero: then only the height counts.
    const float byWidth = aspect > 0 ? (right - left) / 2 / aspect : 0;
    v.halfHeight = std::max({minHalfHeight, byHeight, byWidth});
    return v;
}

}  // namespace boss
