// A subsystem the World steps at a fixed point of the frame (tweens, skeletons, particles, bodies).
#pragma once

#include <limits>

namespace engine {

class World;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(World& world) = 0;
    // Unscaled time of the next moment this system has something due; infinity when nothing is.
    virtual double NextDue(const World& /*world*/) const { return std::numeric_limits<double>::infinity(); }
    // Drops everything that belongs to destroyed objects; called after deferred destruction.
    virtual void Collect() {}
};

}  // namespace engine
