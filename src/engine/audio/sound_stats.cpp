/*
 * Measures a clip so that its level, brightness and loop join can be judged as numbers. analyse()
 * makes one pass over the samples for peak, RMS and clipping and builds a mono mix on the way;
 * loudness, spectrum and seam are then all worked out from that mix. Fft is set up once per call
 * and reused for every spectral window, and describe() prints the main figures on one line.
 */
#include "engine/audio/sound_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// The floor keeps silence from becoming minus infinity; 1e-10 is itself -200 dB, so there is no
// jump.
double to_db(double v) { return v > 1e-10 ? 20.0 * std::log10(v) : -200.0; }

// An in-place radix-2 transform of a fixed size with its twiddles and bit
// reversal worked out once (a clip is analysed in a few hundred windows).
class Fft {
public:
    // The size must be a power of two, since both the bit reversal and the passes in run() work by
    // halving and doubling.
    explicit Fft(size_t n) : n_(n), cos_(n / 2), sin_(n / 2), rev_(n) {
        for (size_t k = 0; k < n / 2; ++k) {
            cos_[k] = std::cos(-2 * 3.14159265358979323846 * double(k) / double(n));
            sin_[k] = std::sin(-2 * 3.14159265358979323846 * double(k) / double(n));
        }
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            // Adds one to j with the carry running from the top bit down: for n = 8, j goes 4, 2,
            // 6 as i goes 1, 2, 3.
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            rev_[i] = j;
        }
    }
    void run(double* re, double* im) const {
        const size_t n = n_;
        for (size_t i = 1; i < n; ++i)
            if (i < rev_[i]) {
                std::swap(re[i], re[rev_[i]]);
                std::swap(im[i], im[rev_[i]]);
            }
        const double *wc = cos_.data(), *ws = sin_.data();
        for (size_t len = 2; len <= n; len <<= 1) {
            // The table holds the angles of the full size, so shorter passes skip through it: at
            // len 8 of 2048 the stride is 256.
            const size_t half = len / 2, stride = n / len;
            for (size_t i = 0; i < n; i += len)
                for (size_t k = 0; k < half; ++k) {
                    const size_t a = i + k, b = a + half;
                    const double c = wc[k * stride], sn = ws[k * stride];
                    const double vr = re[b] * c - im[b] * sn, vi = re[b] * sn + im[b] * c;
                    // The lower half is written first because it needs re[a] and im[a] before they
                    // change.
                    re[b] = re[a] - vr;
                    im[b] = im[a] - vi;
                    re[a] += vr;
                    im[a] += vi;
                }
        }
    }

private:
    size_t n_;
    std::vector<double> cos_, sin_;
    std::vector<size_t> rev_;
};

}  // namespace

SoundStats analyse(const AudioClip& clip) {
    SoundStats s;
    const size_t frames = clip.frames();
    const int ch = std::max(1, clip.channels);
    s.seconds = clip.seconds();
    // The averages and max_element below need at least one frame.
    if (frames == 0) return s;
    std::vector<double> mono(frames);
    double peak = 0, sum = 0;
    size_t clipped = 0;
    for (size_t i = 0; i < frames; ++i) {
        double m = 0;
        for (int c = 0; c < ch; ++c) {
            double v = clip.samples[i * size_t(ch) + size_t(c)] / 32768.0;
            peak = std::max(peak, std::fabs(v));
            // Peak, RMS and clipping look at each channel separately; in the mono mix, opposite
            // channels would cancel out.
            sum += v * v;
            if (std::abs(clip.samples[i * size_t(ch) + size_t(c)]) >= 32767) ++clipped;
            m += v;
        }
        mono[i] = m / ch;
    }
    s.peak_db = to_db(peak);
    s.rms_db = to_db(std::sqrt(sum / double(frames * size_t(ch))));
    s.clipped = double(clipped) / double(frames * size_t(ch));

    // Loudness in 50 ms windows.
    const size_t win = std::max<size_t>(1, size_t(clip.rate) / 20);
    std::vector<double> loud;
    for (size_t i = 0; i < frames; i += win) {
        double e = 0;
        size_t n = std::min(win, frames - i);
        for (size_t k = 0; k < n; ++k) e += mono[i + k] * mono[i + k];
        // Divided by the window's own length, so a short last window is not made to look quieter.
        loud.push_back(std::sqrt(e / double(n)));
    }
    double top = *std::max_element(loud.begin(), loud.end());
    size_t count = 0;
    for (double l : loud)
        if (l > top * 0.0316) ++count;  // within 30 dB
    s.loud_seconds = double(count * win) / clip.rate;

    // Spectral centroid over 2048-frame windows, each weighted by its energy.
    const size_t n = 2048;
    double wsum = 0, csum = 0;
    double band_power[SoundStats::kBands] = {0};
    const Fft fft(n);
    std::vector<double> re(n), im(n);
    std::vector<double> hann(n);
    std::vector<int> band_of(n / 2);  // octave bands centred on 62.5 Hz, 125 Hz ... 16 kHz
    // The Hann taper brings the window's edges to zero, so cutting the sound there does not smear
    // energy over the spectrum.
    for (size_t k = 0; k < n; ++k) hann[k] = 0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * double(k) / double(n - 1));
    // Bin 0 has no logarithm and is left out here and in the sums. At 48 kHz bin 43 is about 1008
    // Hz; log2(1008 / 62.5) + 0.5 is about 4.5, so it lands in band 4, around 1 kHz.
    for (size_t k = 1; k < n / 2; ++k)
        band_of[k] = std::clamp(int(std::floor(std::log2(double(k) * clip.rate / double(n) / 62.5) + 0.5)), 0,
                                SoundStats::kBands - 1);
    // Short clips use half-overlapping windows. Ten seconds at 48 kHz is 480000 frames, so the hop
    // is 4000 and there are gaps between windows.
    size_t hop = frames > 120 * n ? frames / 120 : n / 2;  // at most ~120 windows
    // The max lets a clip shorter than one window through once, padded with zeros.
    for (size_t start = 0; start + n <= std::max(frames, n); start += hop) {
        for (size_t k = 0; k < n; ++k) {
            re[k] = (start + k < frames ? mono[start + k] : 0.0) * hann[k];
            im[k] = 0;
        }
        fft.run(re.data(), im.data());
        double mag = 0, weighted = 0;
        for (size_t k = 1; k < n / 2; ++k) {
            double power = re[k] * re[k] + im[k] * im[k], m = std::sqrt(power);
            mag += m;
            weighted += m * double(k) * clip.rate / double(n);
            // Bands add up power, while the centroid weighs by magnitude.
            band_power[band_of[k]] += power;
        }
        if (mag > 0) {
            csum += weighted;  // windows weigh by their spectral magnitude
            wsum += mag;
        }
        if (start + n >= frames) break;
    }
    // Magnitude 3 at 1000 Hz and 1 at 2000 Hz give 5000 / 4 = 1250 Hz.
    s.centroid_hz = wsum > 0 ? csum / wsum : 0;
    double total = 0;
    for (double p : band_power) total += p;
    // Each band is relative to the total: half of the power reads about -3 dB. The small constant
    // avoids the logarithm of zero, and -60 is the floor.
    for (int b = 0; b < SoundStats::kBands; ++b)
        s.band_db[b] = total > 0 ? std::max(-60.0, 10 * std::log10(band_power[b] / total + 1e-12)) : -60;

    // The jump across the join, against the clip's typical step between frames
    // and against the steps just before and after the join: a steep edge of
    // the waveform itself (a saw's drop landing on the join) is no click.
    double step = 0;
    for (size_t i = 1; i < frames; ++i) step += std::fabs(mono[i] - mono[i - 1]);
    step /= double(frames - 1);
    double local = 0;
    // Takes up to three steps at each end; the k + 2 test keeps the indices inside very short
    // clips.
    for (size_t k = 0; k < 3 && k + 2 < frames; ++k)
        local = std::max({local, std::fabs(mono[k + 1] - mono[k]), std::fabs(mono[frames - 1 - k] - mono[frames - 2 - k])});
    const double typical = std::max(step, local);
    // A jump of 0.4 against a typical step of 0.05 gives 8; about 1 or less means that the join is
    // no rougher than the clip itself. A constant clip has no steps and gives 0.
    s.seam = typical > 0 ? std::fabs(mono[0] - mono[frames - 1]) / typical : 0;
    return s;
}

// The clipped share and the band levels are not printed; callers read them from the struct.
std::string describe(const SoundStats& s) {
    char b[200];
    std::snprintf(b, sizeof b, "%7.2f s  peak %6.1f dB  rms %6.1f dB  loud %6.2f s  centroid %6.0f Hz  seam %5.2f",
                  s.seconds, s.peak_db, s.rms_db, s.loud_seconds, s.centroid_hz, s.seam);
    return b;
}

}  // namespace engine
