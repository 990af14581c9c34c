#pragma once
// Internal to the synthesiser: the building blocks it renders with.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/random.hpp"

namespace engine::synth::dsp {

constexpr double kPi = 3.14159265358979323846;

// Removes the step of a naive saw or square at its discontinuity (polyBLEP),
// so high notes do not alias into a hiss of mirrored partials.
inline double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double wrap01(double x) { return x - std::floor(x); }

// A soft clipper shaped like tanh, at a fraction of its cost.
inline double soft_clip(double x) {
    if (x > 3) return 1;
    if (x < -3) return -1;
    double x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
}

// Topology-preserving state-variable filter: stable while its cutoff moves.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1.414;
    void set(double cutoff, double q, double rate) {
        double fc = std::fmin(std::fmax(cutoff, 5.0), rate * 0.49);
        double g = std::tan(kPi * fc / rate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low, band and high pass outputs through the references.
    void run(double x, double& lp, double& bp, double& hp) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = x - k * v1 - v2;
    }
};

// Attack rises linearly; decay and release fall exponentially, by 60 dB over
// their time, the way a struck or plucked thing dies away.
struct Envelope {
    double attack, decay, sustain, release, gate, rate;
    double level = 0, at_release = -1;
    double k_decay = 0, k_release = 0;
    double excess = 1;  // the part of the level above sustain during decay
    Envelope(double a, double d, double s, double r, double g, double fs)
        : attack(a), decay(d), sustain(s), release(r), gate(g), rate(fs) {
        k_decay = d > 0 ? std::pow(10.0, -3.0 / (d * fs)) : 0.0;
        k_release = r > 0 ? std::pow(10.0, -3.0 / (r * fs)) : 0.0;
    }
    double length() const { return gate + release; }
    double next(double t) {
        if (t < gate) {
            if (t < attack) {
                level = t / attack;
            } else {
                excess *= k_decay;
                level = sustain + (1 - sustain) * excess;
            }
            return level;
        }
        if (at_release < 0) at_release = level;
        double since = t - gate;
        if (since >= release) return 0;
        level *= k_release;
        // The last tenth of the release closes to exactly zero.
        double tail = release * 0.1;
        double close = since > release - tail ? (release - since) / tail : 1.0;
        return level * close;
    }
};

// A delay line with feedback: each repeat quieter by `feedback`.
struct Echo {
    std::vector<float> buf;
    size_t pos = 0;
    float feedback, mix;
    Echo(double time, float fb, float m, double rate) : buf(size_t(std::max(1.0, time * rate))), feedback(fb), mix(m) {}
    void run(float* x, size_t n) {
        float* b = buf.data();
        const size_t len = buf.size();
        for (size_t k = 0; k < n; ++k) {
            const float d = b[pos];
            b[pos] = x[k] + d * feedback;
            if (++pos == len) pos = 0;
            x[k] += d * mix;
        }
    }
    static double tail(double time, float fb) {
        if (fb <= 0.001f) return time;
        return time * (1.0 + std::log(0.001) / std::log(double(fb)));
    }
};

// A small room: eight damped combs and four all-passes per channel, the
// channels a few samples apart so the room is wide.
class Reverb {
public:
    Reverb(float size, double rate, int spread) {
        static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int passes[4] = {556, 441, 341, 225};
        double scale = rate / 44100.0;
        size_t total = 0;
        for (int i = 0; i < 8; ++i) total += len_[i] = size_t((combs[i] + spread) * scale);
        for (int i = 0; i < 4; ++i) total += len_[8 + i] = size_t((passes[i] + spread) * scale);
        mem_.assign(total, 0.0f);
        feedback_ = 0.7f + 0.28f * size;
    }
    // Adds `mix` times the room's answer to `in` into `out` (both n samples).
    // The signal goes through in runs that end where the first delay line
    // wraps, so the inner loop has no wrapping to test and the eight combs'
    // feedback runs side by side.
    void run(const float* in, float* out, size_t n, float mix) {
        float* line[12];
        size_t pos[12] = {0};
        float store[8] = {0};
        float* m = mem_.data();
        for (int i = 0; i < 12; ++i) {
            line[i] = m;
            m += len_[i];
        }
        const float fb = feedback_;
        for (size_t k = 0; k < n;) {
            size_t run = n - k;
            for (int i = 0; i < 12; ++i) run = std::min(run, len_[i] - pos[i]);
            float* c[12];
            for (int i = 0; i < 12; ++i) c[i] = line[i] + pos[i];
            for (size_t j = 0; j < run; ++j) {
                const float x = in[k + j] * 0.015f;
                float y = 0;
                // Unrolled, so the combs' states stay in registers.
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i) {
                    const float d = c[i][j];
                    store[i] = d * (1 - kDamp) + store[i] * kDamp;
                    c[i][j] = x + store[i] * fb;
                    y += d;
                }
#pragma GCC unroll 4
                for (int i = 8; i < 12; ++i) {
                    const float b = c[i][j];
                    const float o = b - y;
                    c[i][j] = y + b * 0.5f;
                    y = o;
                }
                out[k + j] += mix * 3.0f * y;
            }
            k += run;
            for (int i = 0; i < 12; ++i)
                if ((pos[i] += run) == len_[i]) pos[i] = 0;
        }
    }
    // Seconds until the room has died away by 60 dB.
    static double tail(float size) {
        float fb = 0.7f + 0.28f * size;
        return 3.0 * 0.035 / -std::log10(double(fb)) + 0.1;
    }

private:
    static constexpr float kDamp = 0.3f;
    std::vector<float> mem_;
    size_t len_[12];
    float feedback_;
};

// White noise from the engine's own deterministic generator.
struct Noise {
    Random rng;
    explicit Noise(uint32_t seed) : rng(seed) {}
    float white() { return float(rng.next_u32() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
};

}  // namespace engine::synth::dsp
