// WAV files in and out, and --audio-out on a real headless run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/test_util.hpp"
#include "engine/audio/sound_stats.hpp"
#include "engine/audio/wav.hpp"

namespace {

engine::AudioClip clip_of(int rate, int channels, size_t frames) {
    engine::AudioClip c;
    c.rate = rate;
    c.channels = channels;
    for (size_t i = 0; i < frames * size_t(channels); ++i) c.samples.push_back(int16_t((i * 7919) % 60000 - 30000));
    return c;
}

}  // namespace

TEST(Wav, WhatIsSavedLoadsBackUnchanged) {
    testutil::TempDir dir;
    for (auto [rate, channels] : {std::pair{48000, 1}, std::pair{22050, 2}, std::pair{44100, 2}}) {
        engine::AudioClip c = clip_of(rate, channels, 1234);
        std::string path = dir.file("c.wav");
        ASSERT_TRUE(engine::save_wav(path, c));
        auto back = engine::load_wav(path, "c");
        EXPECT_EQ(back->rate, rate);
        EXPECT_EQ(back->channels, channels);
        EXPECT_EQ(back->samples, c.samples);
    }
}

TEST(Wav, AFileThatIsNotAWavSaysWhichAndWhy) {
    testutil::TempDir dir;
    std::string junk = dir.write("junk.wav", "RIFF but nothing after it");
    for (const std::string& path : {junk, dir.file("missing.wav")}) {
        try {
            engine::load_wav(path, "x");
            ADD_FAILURE() << path << " loaded";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(Wav, AHeadlessRunWritesWhatItPlayed) {
    testutil::TempDir dir;
    std::string out = dir.file("heard.wav");
    auto r = testutil::run_game("--headless --scene '" + testutil::fixture("audio_loop.json") + "' --frames 45 --audio-out '" +
                                    out + "'",
                                dir);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto heard = engine::load_wav(out, "heard");
    EXPECT_EQ(heard->channels, 2);
    EXPECT_EQ(heard->rate, 48000);
    EXPECT_EQ(heard->frames(), 45u * 800u) << "every frame is 1/60 s of sound";
    auto s = engine::analyse(*heard);
    EXPECT_GT(s.peak_db, -20) << "the looping click is in the file";
    EXPECT_GT(s.loud_seconds, 0.5) << "and it keeps clicking";
}

TEST(Wav, AWindowedRunMixesOnTheDeviceThreadAndStillWritesTheFile) {
    // SDL's dummy driver runs a real device thread that plays into nothing;
    // the file gets what that thread mixed, however long the frames took.
    testutil::TempDir dir;
    std::string out = dir.file("heard.wav");
    // Opening a window leaks a little inside the system's GL driver (any
    // windowed run does, with or without sound); that is not ours to find here.
    const char* old = std::getenv("ASAN_OPTIONS");
    std::string saved = old ? old : "";
    setenv("ASAN_OPTIONS", (saved.empty() ? "detect_leaks=0" : saved + ":detect_leaks=0").c_str(), 1);
    // At a window nothing waits for a sound: a headless run first puts the
    // click in this test's cache, so the windowed run has it at once.
    ASSERT_EQ(testutil::run_game("--headless --scene '" + testutil::fixture("audio_loop.json") + "' --frames 1", dir).exit_code,
              0);
    auto r = testutil::run_game("--scene '" + testutil::fixture("audio_loop.json") + "' --frames 20 --audio-out '" + out + "'",
                                dir);
    if (old) setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else unsetenv("ASAN_OPTIONS");
    if (r.exit_code != 0 && r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto heard = engine::load_wav(out, "heard");
    ASSERT_GT(heard->frames(), 0u) << r.output;
    EXPECT_GT(engine::analyse(*heard).peak_db, -20);
}
