#include "engine/audio/loudness.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    explicit Biquad(const double* c) : b0(c[0]), b1(c[1]), b2(c[2]), a1(c[3]), a2(c[4]) {}
    double run(double x) {  // transposed direct form II
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

double to_lufs(double mean_square) { return mean_square > 0 ? -0.691 + 10 * std::log10(mean_square) : -200; }
double to_db(double a) { return a > 0 ? 20 * std::log10(a) : -200; }

// The four-times oversampling interpolator: a Hann-windowed sinc of 12 input
// samples per output phase, cut off just below the input's Nyquist frequency.
constexpr int kOver = 4, kTaps = 12;
struct Interpolator {
    double h[kOver][kTaps];
    Interpolator() {
        const double centre = (kTaps * kOver - 1) / 2.0;
        for (int p = 0; p < kOver; ++p) {
            double sum = 0;
            for (int t = 0; t < kTaps; ++t) {
                const double n = t * kOver + p, x = (n - centre) / kOver;
                const double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(kPi * x * 0.96) / (kPi * x * 0.96);
                const double w = 0.5 - 0.5 * std::cos(2 * kPi * (n + 0.5) / (kTaps * kOver));
                h[p][t] = sinc * w;
                sum += h[p][t];
            }
            for (int t = 0; t < kTaps; ++t) h[p][t] /= sum;  // each phase passes DC unchanged
        }
    }
};

// The highest magnitude of one channel oversampled four times. Worked in
// short chunks, each phase as a sum of shifted copies of the input (which
// the compiler turns into vector arithmetic); a window reaches at most `gain`
// times its largest sample, so a chunk without a sample above peak / gain
// cannot beat the sample peak and is skipped.
double true_peak_of(const float* pcm, size_t frames, int channels, int c) {
    static const Interpolator ip;
    constexpr size_t kChunk = 256;
    float h[kOver][kTaps];
    float gain = 0;
    for (int p = 0; p < kOver; ++p) {
        float g = 0;
        for (int t = 0; t < kTaps; ++t) g += std::fabs(h[p][t] = float(ip.h[p][t]));
        gain = std::max(gain, g);
    }
    // The channel with silence either side, so every window is whole and
    // every chunk full.
    const size_t windows = frames + kTaps - 1, chunks = (windows + kChunk - 1) / kChunk;
    std::vector<float> x(chunks * kChunk + kTaps, 0.0f);
    float sample_peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        x[kTaps - 1 + i] = pcm[i * size_t(channels) + size_t(c)];
        sample_peak = std::max(sample_peak, std::fabs(x[kTaps - 1 + i]));
    }
    const float threshold = sample_peak / gain;
    float peak = sample_peak, y[kChunk];
    for (size_t at = 0; at < chunks * kChunk; at += kChunk) {
        float top = 0;
        for (size_t j = 0; j < kChunk + kTaps - 1; ++j) top = std::max(top, std::fabs(x[at + j]));
        if (top <= threshold) continue;
        for (int p = 0; p < kOver; ++p) {
            std::fill(y, y + kChunk, 0.0f);
            for (int t = 0; t < kTaps; ++t) {
                const float k = h[p][t];
                const float* in = x.data() + at + size_t(kTaps - 1 - t);
                for (size_t j = 0; j < kChunk; ++j) y[j] += k * in[j];
            }
            for (size_t j = 0; j < kChunk; ++j) peak = std::max(peak, std::fabs(y[j]));
        }
    }
    return peak;
}

}  // namespace

KWeighting k_weighting(int rate) {
    KWeighting k{};
    {
        // The head's effect: a high shelf of about +4 dB above 1.5 kHz.
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double K = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + K / q + K * K;
        const double c[5] = {(vh + vb * K / q + K * K) / a0, 2 * (K * K - vh) / a0, (vh - vb * K / q + K * K) / a0,
                             2 * (K * K - 1) / a0, (1 - K / q + K * K) / a0};
        std::copy(c, c + 5, k.shelf);
    }
    {
        // The revised low-frequency B curve: a high pass at about 38 Hz.
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double K = std::tan(kPi * f0 / rate), a0 = 1 + K / q + K * K;
        const double c[5] = {1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / q + K * K) / a0};
        std::copy(c, c + 5, k.highpass);
    }
    return k;
}

Loudness measure_loudness(const float* pcm, size_t frames, int channels, int rate, bool want_true_peak) {
    Loudness out;
    if (frames == 0 || channels <= 0 || rate <= 0) return out;
    const KWeighting kw = k_weighting(rate);
    const size_t step = size_t(rate) / 10;  // blocks of 400 ms every 100 ms
    const size_t steps = (frames + step - 1) / step;
    // Sum of the weighted squares of every 100 ms step, over all channels.
    std::vector<double> energy(std::max<size_t>(steps, 4), 0.0);
    double sample_peak = 0, true_peak = 0;
    for (int c = 0; c < channels; ++c) {
        Biquad shelf(kw.shelf), hp(kw.highpass);
        for (size_t b = 0; b < steps; ++b) {
            double sum = 0, top = 0;
            for (size_t i = b * step, e = std::min(frames, i + step); i < e; ++i) {
                const double x = pcm[i * size_t(channels) + size_t(c)];
                top = std::max(top, std::fabs(x));
                const double y = hp.run(shelf.run(x));
                sum += y * y;
            }
            energy[b] += sum;
            sample_peak = std::max(sample_peak, top);
        }
        if (want_true_peak) true_peak = std::max(true_peak, true_peak_of(pcm, frames, channels, c));
    }
    std::vector<double> blocks;  // mean square of each 400 ms block
    const double block_len = 4.0 * double(step);
    for (size_t b = 0; b + 4 <= energy.size(); ++b)
        blocks.push_back((energy[b] + energy[b + 1] + energy[b + 2] + energy[b + 3]) / block_len);
    double ungated = 0;
    size_t passed = 0;
    for (double z : blocks) {
        out.momentary_max = std::max(out.momentary_max, to_lufs(z));
        if (to_lufs(z) > -70) ungated += z, ++passed;
    }
    if (passed > 0) {
        const double relative = to_lufs(ungated / double(passed)) - 10;
        double sum = 0;
        size_t n = 0;
        for (double z : blocks)
            if (to_lufs(z) > -70 && to_lufs(z) > relative) sum += z, ++n;
        if (n > 0) out.integrated = to_lufs(sum / double(n));
    }
    out.sample_peak = to_db(sample_peak);
    out.true_peak = want_true_peak ? std::max(to_db(true_peak), out.sample_peak) : -200;
    return out;
}

double true_peak(const float* pcm, size_t frames, int channels) {
    double peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, true_peak_of(pcm, frames, channels, c));
    return to_db(peak);
}

Loudness measure_loudness(const AudioClip& clip) {
    std::vector<float> pcm(clip.samples.size() * (clip.channels == 1 ? 2 : 1));
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float v = float(clip.samples[i]) / 32767.0f;
        if (clip.channels == 1) pcm[2 * i] = pcm[2 * i + 1] = v;
        else pcm[i] = v;
    }
    return measure_loudness(pcm.data(), clip.frames(), clip.channels == 1 ? 2 : clip.channels, clip.rate);
}

}  // namespace engine
