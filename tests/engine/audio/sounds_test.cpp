// Listening by numbers: every sound and piece of music the game ships, with
// the limits that tell a working sound from a broken one.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/loudness.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/audio/sound_stats.hpp"

namespace {

// Stereo stands for music here: the channel count alone decides whether a clip is held to the
// music's limits.
bool is_music(const engine::AudioClip& c) { return c.channels == 2; }

// The game's sounds by family (assets/sounds/README.md says where each one
// plays). Within a family every sound must be told from every other.
const std::vector<std::vector<std::string>> kFamilies = {
    {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2", "xmelodia1"},
    {"button_over", "button_click", "svih3", "blesk", "potlesk1", "hit01", "coin_well_done", "respawn", "positivewin"},
    {"rev_rex01", "rev_rex02", "rev_rex03", "au_rex02", "smrt_rex01", "rev", "au", "megarev"},
    {"rev_muz01", "rev_muz02", "rev_muz03", "rev_muz04", "rev_muz05", "rev_zena01", "rev_zena02"},
    {"jaws_clap", "maso01", "maso02", "maso03", "hlt_rex01", "maso_snd"},
    {"metal01", "metal02", "metal03", "metal_break", "metal_break2", "mech_land", "crepiny_auto", "reload", "lano",
     "iskra"},
    {"vystrel01", "vystrel02", "vystrel03", "vystrel04", "vystrel05", "vystrel06", "vystrel08", "strela_laser01"},
    {"vybuch_big", "vybuch_bomba", "vybuch_moj", "vybuch_moj_maly", "vybuch_moj_velmi_maly2", "buch", "buch01",
     "hit_zem", "dino_land", "dino_krok01", "dino_krok02", "panko_landing"},
    {"minigun_start", "minigun_stop", "minigun_stop2", "elevator_start", "elevator_stop", "ele_start", "ele_stop",
     "pila_snd", "police01", "skid01"},
    {"crepiny_drevo", "crepiny_sklo", "skumavka_rozbita"},
    // Loops.
    {"minigun_loop", "nitro_loop", "nitro", "nitro_snd", "raketa_snd", "ele_loop", "iskra_elektrika",
     "motorovka_zvuk1", "motorovka_zvuk2", "motor", "motor_diesel", "motor_pasy", "motor_atv", "lanovka", "heli",
     "dron", "lietadlo", "metro"},
};

// Effects that loop: they must join without a click and without a gap.
const std::set<std::string> kLoops = {"minigun_loop", "nitro_loop", "nitro", "nitro_snd", "raketa_snd", "ele_loop",
                                      "iskra_elektrika", "motorovka_zvuk1", "motorovka_zvuk2", "motor", "motor_diesel",
                                      "motor_pasy", "motor_atv", "lanovka", "heli", "dron", "lietadlo", "metro"};

// How far apart two sounds are by their length, their spectrum (octave by
// octave, down to 40 dB below the whole) and their loudness; about 1 is a
// different sound altogether.
double distance(const engine::SoundStats& x, const engine::SoundStats& y) {
    // Bands below -40 dB are raised to -40 first, so -38 against -70 counts as 2 dB and not 32.
    double bands = 0;
    for (int b = 0; b < engine::SoundStats::kBands; ++b)
        bands += std::fabs(std::max(x.band_db[b], -40.0) - std::max(y.band_db[b], -40.0));
    // Each term is scaled to be about 1 for a plain difference: twice the length adds ln 2 = 0.69,
    // an average of 6 dB a band adds 1, and 10 dB of loudness adds 1. The absolute values make the
    // order of x and y irrelevant. Lengths must be above 0.
    return std::fabs(std::log(x.seconds / y.seconds)) + bands / engine::SoundStats::kBands / 6 +
           std::fabs(x.rms_db - y.rms_db) / 10;
}

}  // namespace

TEST(Sounds, EveryShippedSoundRendersWithinSaneLimits) {
    std::vector<std::string> names = engine::sound_names();
    std::set<std::string> listed;
    for (const auto& f : kFamilies) listed.insert(f.begin(), f.end());
    for (const auto& n : listed) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << "missing sound " << n;
    for (const auto& n : names) EXPECT_TRUE(listed.count(n)) << n << " belongs to no family of this test";

    engine::preload_sounds(names);
    // Analysed on a few threads: the five pieces of music take the most.
    std::vector<engine::AudioClipPtr> clips(names.size());
    std::vector<std::string> errors(names.size());
    std::vector<engine::SoundStats> analysed(names.size());
    std::vector<engine::Loudness> loudness(names.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
        workers.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < names.size();) {
                clips[i] = engine::load_sound(names[i], &errors[i]);
                if (clips[i]) analysed[i] = engine::analyse(*clips[i]), loudness[i] = engine::measure_loudness(*clips[i]);
            }
        });
    for (auto& w : workers) w.join();

    std::map<std::string, engine::SoundStats> stats;
    std::printf("%-22s %s\n", "sound", "length, peak, RMS, time within 30 dB of the loudest, spectral centroid, loop seam");
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        const auto& clip = clips[i];
        ASSERT_TRUE(clip) << errors[i];
        const engine::SoundStats& s = analysed[i];
        stats[n] = s;
        std::printf("%-22s %s\n", n.c_str(), engine::describe(s).c_str());
        // Levelled by loudness: the music at one level, every effect's loudest
        // moment heard within a range around it, no true peak over -1 dBTP.
        const engine::Loudness& l = loudness[i];
        std::printf("%-22s %.1f LUFS, loudest 400 ms %.1f LUFS, true peak %.1f dBTP\n", "", l.integrated, l.momentary_max,
                    l.true_peak);
        if (is_music(*clip)) EXPECT_NEAR(l.integrated, -16, 0.5) << n << " is not at the music's loudness";
        else EXPECT_GT(l.momentary_max, -36) << n << " is too quiet";
        EXPECT_LT(l.momentary_max, -8) << n << " is too loud";
        EXPECT_LE(l.true_peak, -0.95) << n << " leaves no headroom";
        EXPECT_LE(s.peak_db, -0.5) << n << " leaves no headroom";
        EXPECT_LT(s.clipped, 1e-5) << n << " clips";
        EXPECT_GT(s.rms_db, -35) << n << " is nearly silent";
        if (is_music(*clip)) {
            EXPECT_GE(s.seconds, 60) << n << ": music runs a minute or more";
            EXPECT_LE(s.seconds, 120) << n;
            EXPECT_GE(s.loud_seconds, s.seconds - 1) << n << " has a gap";
            EXPECT_LT(s.seam, 4) << n << " clicks where it loops";
            EXPECT_GT(s.centroid_hz, 800) << n << " is muffled";
        } else if (kLoops.count(n)) {
            EXPECT_GE(s.seconds, 0.4) << n << ": a loop long enough not to buzz at its own period";
            EXPECT_LE(s.seconds, 4) << n;
            EXPECT_GE(s.loud_seconds, s.seconds - 0.06) << n << " has a gap in its loop";
            EXPECT_LT(s.seam, 2) << n << " clicks where it loops";
            EXPECT_LT(s.rms_db, -12) << n << " is a loop that drowns the music";
        } else {
            EXPECT_LE(s.seconds, 8) << n << " is an effect that never ends";
            EXPECT_GE(s.seconds, 0.02) << n;
        }
    }

    // Each sound is its own: a scream must not be mistaken for another scream.
    for (const auto& family : kFamilies) {
        double nearest = 1e9;
        std::string pair;
        for (size_t a = 0; a < family.size(); ++a)
            for (size_t b = a + 1; b < family.size(); ++b) {
                double d = distance(stats[family[a]], stats[family[b]]);
                EXPECT_GT(d, 0.3) << family[a] << " and " << family[b] << " are too alike";
                if (d < nearest) nearest = d, pair = family[a] + " and " + family[b];
            }
        if (family.size() > 1) std::printf("closest in its family: %s, %.2f apart\n", pair.c_str(), nearest);
    }

    // What the game plays many times a second, or restarts on every hit, is short.
    struct Short {
        const char* name;
        double seconds;
    } shorts[] = {{"button_click", 0.1}, {"button_over", 0.15}, {"hit01", 0.5}, {"svih3", 0.7},
                  {"hit_zem", 0.2},      {"metal01", 0.5},      {"metal02", 0.5}, {"metal03", 0.5},
                  {"vystrel03", 0.15},   {"vystrel04", 0.25},   {"vystrel06", 0.1}, {"strela_laser01", 0.2},
                  {"au_rex02", 0.5},     {"jaws_clap", 0.2},    {"iskra", 0.3}};
    for (const auto& s : shorts) EXPECT_LE(stats[s.name].seconds, s.seconds + 1e-3) << s.name;
    // The minigun fires 0.9 s after its spin-up starts; the spin-up covers that.
    EXPECT_GE(stats["minigun_start"].seconds, 0.9);
    EXPECT_GE(stats["potlesk1"].loud_seconds, 2) << "applause keeps going";
    EXPECT_GE(stats["blesk"].seconds, 3) << "thunder rolls";
    EXPECT_GE(stats["megarev"].loud_seconds, 2) << "the great roar is long";
    EXPECT_GE(stats["smrt_rex01"].loud_seconds, stats["rev_rex01"].loud_seconds + 0.5) << "the death roar outlasts a roar";
    EXPECT_LT(stats["hit01"].centroid_hz, 1000) << "a hit is a thump";
    EXPECT_GT(stats["potlesk1"].centroid_hz, 2000) << "clapping is bright noise";
    for (const char* n : {"buch", "buch01", "dino_krok01", "dino_krok02", "dino_land", "panko_landing", "mech_land"})
        EXPECT_LT(stats[n].centroid_hz, 1200) << n << " is a thump";
    for (const char* n : {"rev_rex01", "rev_rex02", "rev_rex03", "smrt_rex01", "megarev"})
        EXPECT_LT(stats[n].centroid_hz, 2100) << n << ": the rex and the monsters roar low";
    for (const char* woman : {"rev_zena01", "rev_zena02"})
        for (const char* man : {"rev_muz01", "rev_muz02", "rev_muz03", "rev_muz04", "rev_muz05"})
            EXPECT_GT(stats[woman].centroid_hz, stats[man].centroid_hz) << woman << " screams higher than " << man;
}
