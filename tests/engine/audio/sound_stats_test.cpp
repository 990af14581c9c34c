// Listening by numbers: the loop seam tells a click from a steep waveform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/sound_stats.hpp"

namespace {

engine::AudioClip clip_of(size_t frames, const std::function<double(size_t)>& f) {
    engine::AudioClip c;
    c.rate = 48000;
    c.channels = 1;
    for (size_t i = 0; i < frames; ++i) c.samples.push_back(engine::to_pcm16(float(f(i))));
    return c;
}

}  // namespace

TEST(SoundStats, TheSeamTellsAClickFromTheWaveformsOwnEdge) {
    const double pi = 3.14159265358979323846;
    struct Case {
        const char* what;
        engine::AudioClip clip;
        bool clicks;
    } cases[] = {
        // 440 Hz over 0.5 s: 220 whole cycles, the loop joins smoothly.
        {"whole cycles of a sine", clip_of(24000, [&](size_t i) { return 0.5 * std::sin(2 * pi * 440 * i / 48000.0); }), false},
        // Cut at a quarter cycle: the join jumps from the crest to zero.
        {"a sine cut at its crest", clip_of(24060, [&](size_t i) { return 0.5 * std::sin(2 * pi * 200 * i / 48000.0); }), true},
        // A saw of 100 whole cycles drops at the join as it drops every cycle
        // (the drop spread over a few frames, as a band-limited saw has it).
        {"a saw's drop on the join", clip_of(48000, [&](size_t i) {
             double p = std::fmod(i / 480.0 + 2.0 / 480.0, 1.0);
             return p < 4 / 480.0 ? 0.4 - 0.8 * p * 480 / 4 : -0.4 + 0.8 * (p - 4 / 480.0) / (1 - 4 / 480.0);
         }), false},
        // Loud at the end, silent at the start: the classic bad loop.
        {"a fade-in after a loud end", clip_of(24000, [&](size_t i) {
             return std::min(1.0, i / 4800.0) * 0.5 * std::sin(2 * pi * 300 * i / 48000.0 + 1.0);
         }), true},
    };
    for (const auto& c : cases) {
        double seam = engine::analyse(c.clip).seam;
        if (c.clicks) EXPECT_GT(seam, 4) << c.what;
        else EXPECT_LT(seam, 2) << c.what;
    }
}
