#pragma once
// A clip: decoded 16-bit PCM held in memory, shared read-only between the game
// thread and the mixer thread. A clip never changes once made; whoever holds
// an AudioClipPtr keeps its samples alive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int rate = 48000;               // frames per second
    int channels = 1;               // 1 (mono) or 2 (stereo, interleaved L R)
    std::vector<int16_t> samples;   // frames() * channels values

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Float samples in [-1, 1] (anything beyond is clipped) to 16-bit PCM.
int16_t to_pcm16(float v);

}  // namespace engine
