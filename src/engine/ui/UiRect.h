// An axis-aligned rectangle of the UI (canvas units or screen pixels, y up), and the 9 places text
// and layout children can be aligned to.
#pragma once

#include <algorithm>

#include "engine/data/Math.h"

namespace engine::ui {

struct UiRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static constexpr UiRect FromMinSize(Vector2 min, Vector2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }
    constexpr float Width() const { return xMax - xMin; }
    constexpr float Height() const { return yMax - yMin; }
    constexpr Vector2 Size() const { return {xMax - xMin, yMax - yMin}; }
    constexpr Vector2 Min() const { return {xMin, yMin}; }
    constexpr Vector2 Max() const { return {xMax, yMax}; }
    constexpr Vector2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    constexpr bool Empty() const { return xMax <= xMin || yMax <= yMin; }
    // Half-open on the max sides, so two rects that touch never both contain a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
    UiRect Intersect(const UiRect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

// Horizontal and vertical placement in one: Upper/Middle/Lower row, Left/Center/Right column.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0, 0.5 or 1 along x (left to right) and y (bottom to top) for an anchor.
inline Vector2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    const float x = static_cast<float>(i % 3) * 0.5f;
    const float y = 1.0f - static_cast<float>(i / 3) * 0.5f;
    return {x, y};
}

// Whether a press that lands on an element stops there, passes on to what lies beneath when the
// element itself wants nothing of it, or never sees the element at all (Godot's mouse filter).
enum class MouseFilter { Stop, Pass, Ignore };

}  // namespace engine::ui
