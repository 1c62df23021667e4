// Value noise built on an integer hash.
#include "art/Noise.h"

#include <cmath>

namespace art {

// Blends hashed lattice values into smooth noise. Random01 scales a Hash to a fraction, Value
// mixes the four corners around a point, and Fractal sums Value at finer scales. Nothing is stored
// between calls.
std::uint32_t Noise::Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Noise::Random01(int x, int y, std::uint32_t seed) {
    // Keeping the top 24 bits lets a float hold the number exactly, so the result stays below 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

float Noise::Value(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep flattens the slope at both ends, so cell borders don't show as creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Random01(ix, iy, seed), b = Random01(ix + 1, iy, seed);
    const float c = Random01(ix, iy + 1, seed), d = Random01(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Fractal(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, weight = 1, total = 0, scale = 1;
    for (int i = 0; i < octaves; ++i) {
        // Octave weights run 1, 0.5, 0.25; dividing by their sum needs at least one octave.
        sum += Value(x * scale, y * scale, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2;
    }
    return sum / total;
}

}  // namespace art
