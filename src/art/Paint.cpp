// Colour lookup for painted shapes.
#include "art/Paint.h"

#include <cmath>

#include "art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

// Builds a colour rule through the factories and evaluates it point by point in At. At first picks
// the base colour by kind, then lets grain scale its brightness. The factories and Grain replace
// sizes that are not positive, so At can divide by them freely.
Paint Paint::Solid(Color colour) {
    Paint p;
    p.c0_ = p.c1_ = colour;
    return p;
}

Paint Paint::Linear(Vector2 from, Color a, Vector2 to, Color b) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.p0_ = from;
    p.p1_ = to;
    p.c0_ = a;
    p.c1_ = b;
    return p;
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer, float squash) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.p0_ = centre;
    p.radius_ = radius > 0 ? radius : 1e-4f;
    p.squash_ = squash > 0 ? squash : 1;
    p.c0_ = inner;
    p.c1_ = outer;
    return p;
}

Paint& Paint::Grain(float amount, float featureSize, std::uint32_t seed) {
    grain_ = amount;
    grainSize_ = featureSize > 0 ? featureSize : 1;
    seed_ = seed;
    return *this;
}

Color Paint::At(Vector2 p) const {
    Color c = c0_;
    if (kind_ == Kind::Linear) {
        const Vector2 d = p1_ - p0_;
        const float len2 = d.x * d.x + d.y * d.y;
        // Projects the point onto the line from p0_ to p1_, giving 0 at the start and 1 at the
        // end. Coinciding points give 0, hence c0_.
        const float t = len2 > 0 ? ((p.x - p0_.x) * d.x + (p.y - p0_.y) * d.y) / len2 : 0;
        c = Color::Lerp(c0_, c1_, engine::Mathf::Clamp01(t));
    } else if (kind_ == Kind::Radial) {
        const float dx = p.x - p0_.x, dy = (p.y - p0_.y) / squash_;
        c = Color::Lerp(c0_, c1_, engine::Mathf::Clamp01(std::sqrt(dx * dx + dy * dy) / radius_));
    }
    if (grain_ > 0) {
        // Moves the noise from 0..1 to -1..1; with grain 0.2 the factor k runs from 0.8 to 1.2.
        // Alpha is left alone.
        const float n = Noise::Fractal(p.x / grainSize_, p.y / grainSize_, seed_, 2) * 2 - 1;
        const float k = 1 + n * grain_;
        c.r = engine::Mathf::Clamp01(c.r * k);
        c.g = engine::Mathf::Clamp01(c.g * k);
        c.b = engine::Mathf::Clamp01(c.b * k);
    }
    return c;
}

}  // namespace art
