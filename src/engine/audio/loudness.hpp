#pragma once
// Loudness as ITU-R BS.1770 measures it: K-weighted mean square over 400 ms
// blocks (75 % overlap), gated absolutely at -70 LUFS and then relatively
// 10 LU below the mean of what passed, and the true peak found on the
// signal oversampled four times. The sounds are levelled by these numbers,
// the music to one target and the effects relative to it.
//
// A mono clip is measured as the game plays it: the same samples in both
// ears (3 dB louder than a single channel alone).
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

struct Loudness {
    double integrated = -200;  // LUFS (gated); -200 when nothing passes the gate
    double momentary_max = -200;  // LUFS, the loudest 400 ms block
    double true_peak = -200;   // dBTP, 4x oversampled
    double sample_peak = -200; // dBFS of the loudest sample
};

// `pcm` interleaved, `channels` of them (each weighted 1: left, right or mono).
// A piece shorter than one block is measured as one block padded with silence.
// `true_peak` false skips the (slower) true peak; it then reads -200.
Loudness measure_loudness(const float* pcm, size_t frames, int channels, int rate, bool true_peak = true);
Loudness measure_loudness(const AudioClip& clip);
// The true peak alone (dBTP), at a fraction of the whole measure's cost.
double true_peak(const float* pcm, size_t frames, int channels);

// The K-weighting's two biquads at `rate` (b0 b1 b2 a1 a2 each; a0 = 1).
struct KWeighting {
    double shelf[5], highpass[5];
};
KWeighting k_weighting(int rate);

}  // namespace engine
