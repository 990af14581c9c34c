// Listening by numbers: every sound and piece of music the game ships, with
// the limits that tell a working sound from a broken one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/audio/sound_library.hpp"
#include "engine/audio/sound_stats.hpp"

namespace {

bool is_music(const engine::AudioClip& c) { return c.channels == 2; }

}  // namespace

TEST(Sounds, EveryShippedSoundRendersWithinSaneLimits) {
    std::vector<std::string> names = engine::sound_names();
    for (const char* n : {"potlesk1", "svih3", "blesk", "button_over", "button_click", "hit01", "coin_well_done",
                          "respawn", "positivewin", "melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2", "xmelodia1"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << "missing sound " << n;

    engine::preload_sounds(names);
    std::map<std::string, engine::SoundStats> stats;
    std::printf("%-16s %s\n", "sound", "length, peak, RMS, time within 30 dB of the loudest, spectral centroid, loop seam");
    for (const auto& n : names) {
        std::string err;
        auto clip = engine::load_sound(n, &err);
        ASSERT_TRUE(clip) << err;
        engine::SoundStats s = engine::analyse(*clip);
        stats[n] = s;
        std::printf("%-16s %s\n", n.c_str(), engine::describe(s).c_str());
        EXPECT_GT(s.peak_db, -12) << n << " is too quiet";
        EXPECT_LE(s.peak_db, -0.5) << n << " leaves no headroom";
        EXPECT_LT(s.clipped, 1e-5) << n << " clips";
        EXPECT_GT(s.rms_db, -35) << n << " is nearly silent";
        if (is_music(*clip)) {
            EXPECT_GE(s.seconds, 60) << n << ": music runs a minute or more";
            EXPECT_LE(s.seconds, 120) << n;
            EXPECT_GE(s.loud_seconds, s.seconds - 1) << n << " has a gap";
            EXPECT_LT(s.seam, 4) << n << " clicks where it loops";
            EXPECT_GT(s.centroid_hz, 800) << n << " is muffled";
        } else {
            EXPECT_LE(s.seconds, 8) << n << " is an effect that never ends";
            EXPECT_GE(s.seconds, 0.02) << n;
        }
    }

    // Each sound is its own: what the HUD plays must not be mistaken for another.
    auto at_most = [&](const char* n, double seconds) { EXPECT_LE(stats[n].seconds, seconds) << n; };
    at_most("button_click", 0.1);
    at_most("button_over", 0.15);
    at_most("hit01", 0.5);
    at_most("svih3", 0.7);
    EXPECT_GE(stats["potlesk1"].loud_seconds, 2) << "applause keeps going";
    EXPECT_GE(stats["blesk"].seconds, 3) << "thunder rolls";
    EXPECT_LT(stats["hit01"].centroid_hz, 1000) << "a hit is a thump";
    EXPECT_GT(stats["potlesk1"].centroid_hz, 2000) << "clapping is bright noise";
    for (auto a = stats.begin(); a != stats.end(); ++a)
        for (auto b = std::next(a); b != stats.end(); ++b) {
            const auto &x = a->second, &y = b->second;
            double d = std::fabs(std::log(x.seconds / y.seconds)) + std::fabs(std::log(x.centroid_hz / y.centroid_hz)) +
                       std::fabs(x.rms_db - y.rms_db) / 10;
            EXPECT_GT(d, 0.2) << a->first << " and " << b->first << " are too alike";
        }
}
