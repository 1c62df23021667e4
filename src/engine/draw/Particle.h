// One live particle of a ParticleSystem, in world units; what the renderer draws.
#pragma once

#include "engine/data/Math.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;  // world units per second
    float size = 0;
    Color color;
    float age = 0;       // seconds lived
    float lifetime = 0;  // seconds it lives in all
};

}  // namespace engine
