#pragma once
// WAV files: reading any PCM or float WAV that SDL understands into a clip
// (its own rate and channel count are kept; the mixer resamples), and writing
// 16-bit PCM, either whole or streamed frame block by frame block.
#include <cstdio>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// Throws std::runtime_error naming the file and the reason.
AudioClipPtr load_wav(const std::string& path, const std::string& name);

// Writes a clip as 16-bit PCM; false when the file cannot be written.
bool save_wav(const std::string& path, const AudioClip& clip);

// A WAV file written as the mixer produces it. The header's sizes are patched
// on close(), so a file cut short by a crash still holds its samples.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool open(const std::string& path, int rate, int channels);
    bool is_open() const { return file_ != nullptr; }
    // Interleaved float frames, clipped to 16 bits.
    void write(const float* interleaved, size_t frames);
    void close();
    size_t frames_written() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 2;
    int rate_ = 48000;
    size_t frames_ = 0;
};

}  // namespace engine
