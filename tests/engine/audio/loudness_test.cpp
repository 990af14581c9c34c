// The loudness meter against signals whose loudness is known.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/audio/loudness.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;

// `seconds` of a sine in every one of `channels`, amplitude `amp`.
std::vector<float> sine(double hz, double amp, double seconds, int channels, double phase = 0) {
    const size_t n = size_t(seconds * kRate);
    std::vector<float> v(n * size_t(channels));
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) v[i * size_t(channels) + size_t(c)] = float(amp * std::sin(2 * kPi * hz * double(i) / kRate + phase));
    return v;
}

engine::Loudness measure(const std::vector<float>& v, int channels) {
    return engine::measure_loudness(v.data(), v.size() / size_t(channels), channels, kRate);
}

// The K-weighting's gain at `hz`, dB, from its two biquads.
double k_gain_db(double hz) {
    const engine::KWeighting k = engine::k_weighting(kRate);
    const std::complex<double> z1 = std::polar(1.0, -2 * kPi * hz / kRate), z2 = z1 * z1;
    auto h = [&](const double* c) { return (c[0] + c[1] * z1 + c[2] * z2) / (1.0 + c[3] * z1 + c[4] * z2); };
    return 20 * std::log10(std::abs(h(k.shelf) * h(k.highpass)));
}

}  // namespace

TEST(Loudness, TheKWeightingAt48kHzIsTheStandardsOwn) {
    const engine::KWeighting k = engine::k_weighting(48000);
    const double shelf[5] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    const double highpass[5] = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(k.shelf[i], shelf[i], 1e-8) << i;
        EXPECT_NEAR(k.highpass[i], highpass[i], 1e-8) << i;
    }
}

TEST(Loudness, KnownSinesReadTheirLoudness) {
    struct Case {
        const char* what;
        std::vector<float> pcm;
        int channels;
        double lufs;
    } cases[] = {
        // A full-scale 997 Hz sine in one channel reads -3.01 LUFS by definition.
        {"full scale, one channel", sine(997, 1.0, 5, 1), 1, -3.01},
        {"-20 dBFS, one channel", sine(997, 0.1, 5, 1), 1, -23.01},
        // Both ears hear it: 3 dB louder.
        {"-20 dBFS, both channels", sine(997, 0.1, 5, 2), 2, -20.0},
        // Other tones as the weighting hears them: the low cut takes 40 Hz down,
        // the head's shelf lifts 4 kHz.
        {"40 Hz, -20 dBFS, both", sine(40, 0.1, 5, 2), 2, -20.691 + k_gain_db(40)},
        {"4 kHz, -20 dBFS, both", sine(4000, 0.1, 5, 2), 2, -20.691 + k_gain_db(4000)},
    };
    EXPECT_NEAR(k_gain_db(997), 0.691, 0.01);  // what the -0.691 of the definition undoes
    EXPECT_LT(k_gain_db(40), -2);
    EXPECT_GT(k_gain_db(4000), 3);
    for (const Case& c : cases) {
        engine::Loudness l = measure(c.pcm, c.channels);
        EXPECT_NEAR(l.integrated, c.lufs, 0.1) << c.what;
        EXPECT_NEAR(l.momentary_max, c.lufs, 0.1) << c.what;
    }
}

TEST(Loudness, SilenceAndQuietPassagesAreGatedOut) {
    std::vector<float> loud = sine(997, 0.1, 10, 2);
    std::vector<float> with_silence = loud, with_quiet = loud;
    with_silence.resize(loud.size() * 2, 0.0f);  // the absolute gate drops the silence
    std::vector<float> quiet = sine(997, 0.01, 10, 2);  // 20 LU down: under the relative gate
    with_quiet.insert(with_quiet.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(measure(with_silence, 2).integrated, -20.0, 0.1);
    EXPECT_NEAR(measure(with_quiet, 2).integrated, -20.0, 0.1);
    std::vector<float> nothing(kRate * 2, 0.0f);
    EXPECT_EQ(measure(nothing, 2).integrated, -200);
}

TEST(Loudness, TheTruePeakFindsTheCrestBetweenSamples) {
    // A sine at a quarter of the rate, sampled 45 degrees off its crests:
    // every sample is at 0.707 while the wave itself reaches 1.
    std::vector<float> v = sine(kRate / 4.0, 1.0, 1, 1, kPi / 4);
    engine::Loudness l = measure(v, 1);
    EXPECT_NEAR(l.sample_peak, -3.01, 0.05);
    EXPECT_NEAR(l.true_peak, 0.0, 0.3);
    // A low tone's true peak is its sample peak.
    engine::Loudness low = measure(sine(440, 0.5, 1, 2), 2);
    EXPECT_NEAR(low.true_peak, low.sample_peak, 0.05);
}

TEST(Loudness, AMonoClipIsMeasuredInBothEars) {
    engine::AudioClip clip;
    clip.channels = 1;
    for (float s : sine(997, 0.1, 3, 1)) clip.samples.push_back(engine::to_pcm16(s));
    EXPECT_NEAR(engine::measure_loudness(clip).integrated, -20.0, 0.1);
    // A short effect is one block padded with silence: 0.1 s of tone reads 6 dB down.
    engine::AudioClip shot;
    for (float s : sine(997, 0.1, 0.1, 1)) shot.samples.push_back(engine::to_pcm16(s));
    EXPECT_NEAR(engine::measure_loudness(shot).momentary_max, -20.0 - 6.02, 0.15);
}
