#pragma once
// Listening by numbers: the measures the sound tests and tools/rexdays_sound
// print for a clip, so a sound can be checked without a speaker.
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

struct SoundStats {
    static constexpr int kBands = 9;
    double seconds = 0;
    double peak_db = -200;      // dBFS of the loudest sample
    double rms_db = -200;       // dBFS over the whole clip
    double loud_seconds = 0;    // time spent within 30 dB of the loudest 50 ms
    double centroid_hz = 0;     // spectral centroid, weighted by loudness
    double clipped = 0;         // fraction of samples at full scale
    double band_db[kBands] = {};  // share of the energy in the octave bands centred on
                                  // 62.5 Hz, 125 Hz ... 16 kHz, dB (0 = all of it; -60 floor)
    double seam = 0;            // loop join: the jump from the last frame to the first,
                                // relative to the typical step between frames (over the
                                // clip, or just around the join when that is steeper)
};

SoundStats analyse(const AudioClip& clip);
std::string describe(const SoundStats& s);  // one line for a table

}  // namespace engine
