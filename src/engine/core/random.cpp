/*
 * Expands a 32-bit seed into 128 bits of state and shapes raw draws into whole numbers, floats and
 * points. The helpers all draw through next_u32(), so the order and kind of calls decide what a
 * seed yields.
 */
#include "engine/core/random.hpp"

#include <cmath>

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::init(uint32_t seed) {
    uint64_t x = seed;
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // An all-zero state would stay zero and yield only zeros.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next_u32() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int min, int max) {
    // Returns before drawing, so an empty range does not advance the sequence.
    if (max <= min) return min;
    // Widened first because max - min can overflow an int.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Multiply-shift keeps the draw unbiased enough for game use and exact across builds.
    uint64_t r = (uint64_t(next_u32()) * span) >> 32;
    // For range(0, 10), a draw of 2^31 gives r = 2^31 * 10 / 2^32 = 5.
    return int(int64_t(min) + int64_t(r));
}

float Random::value() { return range(0.0f, 1.0f); }

float Random::range(float min, float max) {
    // 24 bits fit a float exactly, and dividing by 16777215 makes both 0 and 1 reachable.
    float v = float(next_u32() >> 8) / float((1u << 24) - 1);
    return min + (max - min) * v;
}

Vec2 Random::inside_unit_circle() {
    // Rejection sampling: a fixed number of draws per attempt keeps it reproducible.
    for (;;) {
        float x = range(-1.0f, 1.0f), y = range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Random& rng() {
    static Random r(0);
    return r;
}

}  // namespace engine
