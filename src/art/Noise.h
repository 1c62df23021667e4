// Deterministic value noise for stone grain, cloud edges and star fields: the same inputs give
// the same picture on every machine, so painted sprites never change between runs.
#pragma once

#include <cstdint>

namespace art {

class Noise {
public:
    // A well-mixed 32-bit hash of a lattice point.
    static std::uint32_t Hash(int x, int y, std::uint32_t seed);
    // Uniform 0..1 for a lattice point.
    static float Random01(int x, int y, std::uint32_t seed);
    // Smooth value noise in 0..1 at a continuous point (lattice spacing 1).
    static float Value(float x, float y, std::uint32_t seed);
    // A few octaves of Value, still 0..1.
    static float Fractal(float x, float y, std::uint32_t seed, int octaves = 3);
};

}  // namespace art
