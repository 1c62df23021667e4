// How a painted shape is coloured: one colour, or a linear or radial blend of two, with optional
// stone-like grain. Built by the painters, read by Canvas for every covered pixel.
#pragma once

#include <cstdint>

#include "engine/data/Math.h"

namespace art {

class Paint {
public:
    static Paint Solid(engine::Color colour);
    // From colour `a` at point `from` to colour `b` at point `to` (canvas units), flat beyond.
    static Paint Linear(engine::Vector2 from, engine::Color a, engine::Vector2 to, engine::Color b);
    // `inner` at `centre`, `outer` at `radius` and beyond; `squash` scales y distances (ellipses).
    static Paint Radial(engine::Vector2 centre, float radius, engine::Color inner, engine::Color outer, float squash = 1);

    // Brightens and darkens by up to `amount` with value noise of the given feature size.
    Paint& Grain(float amount, float featureSize, std::uint32_t seed);

    engine::Color At(engine::Vector2 p) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Kind kind_ = Kind::Solid;
    engine::Vector2 p0_, p1_;
    engine::Color c0_, c1_;
    float radius_ = 1, squash_ = 1;
    float grain_ = 0, grainSize_ = 1;
    std::uint32_t seed_ = 0;
};

}  // namespace art
