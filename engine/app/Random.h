#pragma once
// Random: the engine's seedable random source. The same seed gives the same sequence on every platform.
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    uint32_t NextU32();
    // Uniform float in [0, 1).
    float Value();
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max), upper end excluded; returns min when max <= min.
    int RangeInt(int min, int max);

private:
    uint64_t state_ = 0;
    uint64_t seed_ = 0;
};

}  // namespace eng
