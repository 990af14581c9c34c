#pragma once
// The game's one seeded random generator. The algorithm (splitmix64 seeding a
// xoshiro128**-style state) is written out here, so every build and every run
// draws the same sequence. Engine-internal randomness (particles, audio) uses
// its own Random instances and never shifts the game's sequence.
#include <cstdint>

#include "engine/core/color.hpp"

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 0) { init(seed); }
    void init(uint32_t seed);
    uint32_t next_u32();
    // Whole number in [min, max): max is exclusive; min when max <= min.
    int range(int min, int max);
    // Float in [min, max] (both inclusive, as a game designer expects).
    float range(float min, float max);
    float value();  // [0, 1]
    Vec2 inside_unit_circle();

private:
    uint32_t s_[4];
};

// The game's shared generator.
Random& rng();

}  // namespace engine
