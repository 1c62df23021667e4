// Seedable random source (xoshiro128**): same seed, same sequence, on every platform.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Uniform in [0, 1).
    float Value();
    // Integers: min inclusive, max exclusive (min when max <= min).
    int Range(int minInclusive, int maxExclusive);
    // Floats: both ends inclusive.
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint32_t s_[4];
};

}  // namespace engine
