// How the camera frames a level's board: the view that shows every tower, the actors standing on
// top of them and a margin, never closer than the authored view. Pure arithmetic, so the rule is
// tested without a scene; CameraController applies it when the board exists.
#pragma once

#include <vector>

#include "engine/data/Math.h"

namespace boss {

class BoardFraming {
public:
    struct View {
        engine::Vector2 centre;
        float halfHeight = 0;  // the orthographic size
    };

    // Space a tower needs around its position (the top corner of its top face): half a face to
    // each side, the actor with its badge above, the pillar below.
    static constexpr float kHalfWidth = 0.5f;
    static constexpr float kAbove = 1.9f;
    static constexpr float kBelow = 1.5f;
    static constexpr float kMargin = 0.3f;

    // `towers`: the towers' positions; `aspect`: screen width over height; `minHalfHeight`: the
    // closest the camera may come. An empty board keeps `fallback`.
    static View Fit(const std::vector<engine::Vector3>& towers, float aspect, float minHalfHeight, View fallback);
};

}  // namespace boss
