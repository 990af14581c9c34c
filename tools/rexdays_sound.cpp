// Renders the game's sounds to WAV files and prints their numbers, so a sound
// can be checked by ear (the WAV) or by numbers (the table).
//   rexdays_sound stats [NAME...]          every sound when no name is given
//   rexdays_sound render NAME OUT.wav
//   rexdays_sound loudness [NAME...]       BS.1770 loudness and true peak
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/audio/loudness.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/audio/sound_stats.hpp"
#include "engine/audio/wav.hpp"
#include "engine/io/disk_cache.hpp"

int main(int argc, char** argv) {
    // Every sound rendered afresh from its text, so the times are the
    // synthesiser's and nothing is left in the player's cache.
    engine::disk_cache::set_enabled(false);
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "render" && argc == 4) {
        std::string err;
        auto clip = engine::load_sound(argv[2], &err);
        if (!clip) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        if (!engine::save_wav(argv[3], *clip)) {
            std::fprintf(stderr, "%s: cannot write the file\n", argv[3]);
            return 1;
        }
        std::printf("%-16s %s\n", argv[2], engine::describe(engine::analyse(*clip)).c_str());
        return 0;
    }
    if (cmd == "loudness") {
        std::vector<std::string> names;
        for (int i = 2; i < argc; ++i) names.push_back(argv[i]);
        if (names.empty()) names = engine::sound_names();
        std::printf("%-24s %10s %10s %9s %9s %7s\n", "name", "LUFS", "max 400ms", "dBTP", "dBFS", "s");
        int bad = 0;
        for (auto& n : names) {
            std::string err;
            auto clip = engine::load_sound(n, &err);
            if (!clip) {
                std::printf("%-24s ERROR %s\n", n.c_str(), err.c_str());
                ++bad;
                continue;
            }
            engine::Loudness l = engine::measure_loudness(*clip);
            std::printf("%-24s %10.1f %10.1f %9.1f %9.1f %7.2f\n", n.c_str(), l.integrated, l.momentary_max, l.true_peak,
                        l.sample_peak, clip->seconds());
        }
        return bad ? 1 : 0;
    }
    if (cmd == "stats") {
        std::vector<std::string> names;
        for (int i = 2; i < argc; ++i) names.push_back(argv[i]);
        if (names.empty()) names = engine::sound_names();
        int bad = 0;
        for (auto& n : names) {
            auto t0 = std::chrono::steady_clock::now();
            std::string err;
            auto clip = engine::load_sound(n, &err);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (!clip) {
                std::printf("%-16s ERROR %s\n", n.c_str(), err.c_str());
                ++bad;
                continue;
            }
            std::printf("%-16s %s  (%d ch, %.0f ms to render)\n", n.c_str(), engine::describe(engine::analyse(*clip)).c_str(),
                        clip->channels, ms);
        }
        return bad ? 1 : 0;
    }
    std::fprintf(stderr, "usage: %s stats [NAME...] | loudness [NAME...] | render NAME OUT.wav\n", argv[0]);
    return 2;
}
