/*
 * Loads WAV files through SDL into 16-bit clips and writes 16-bit PCM WAV files, either a whole
 * clip at once or as a stream of float blocks. Both ways of writing share the same header and
 * sample helpers. A stream does not know its length at the start, so its header first holds a size
 * of 0; the writer counts frames and close() rewrites the header with the real size. A stream must
 * therefore be closed to be complete.
 */
#include "engine/audio/wav.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

// Clamping comes before the conversion, so loud input saturates instead of wrapping. The scale is
// symmetric: -1 gives -32767, and 0.5 gives 16384.
int16_t to_pcm16(float v) {
    if (!(v == v)) return 0;  // NaN
    float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return int16_t(std::lround(s));
}

AudioClipPtr load_wav(const std::string& path, const std::string& name) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) throw std::runtime_error(path + ": cannot open the file: " + SDL_GetError());
    // The 1 makes SDL close rw, whether loading works or not.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len))
        throw std::runtime_error(path + ": not a WAV file this game reads: " + SDL_GetError());
    // Mono stays mono and anything wider becomes stereo. The rate passes through unchanged.
    int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Uint8(channels), spec.freq) < 0) {
        SDL_FreeWAV(buf);
        throw std::runtime_error(path + ": cannot convert its samples: " + SDL_GetError());
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, len *
    // len_mult.
    std::vector<Uint8> work(size_t(len) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        throw std::runtime_error(path + ": cannot convert its samples: " + SDL_GetError());
    size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->rate = spec.freq;
    clip->channels = channels;
    // Drops an incomplete last frame: 10 bytes of stereo are 5 samples, of which 4 are kept.
    clip->samples.resize(bytes / 2 / size_t(channels) * size_t(channels));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * 2);
    if (clip->rate < 1000 || clip->rate > 384000)
        throw std::runtime_error(path + ": sample rate " + std::to_string(clip->rate) + " is out of range");
    return clip;
}

namespace {

void put_u32(std::FILE* f, uint32_t v) {
    unsigned char b[4] = {Uint8(v), Uint8(v >> 8), Uint8(v >> 16), Uint8(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void put_u16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {Uint8(v), Uint8(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void write_header(std::FILE* f, int rate, int channels, uint32_t data_bytes) {
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8 bytes: 44 header bytes - 8 = 36, plus the data.
    put_u32(f, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put_u32(f, 16);
    put_u16(f, 1);  // PCM
    put_u16(f, uint16_t(channels));
    put_u32(f, uint32_t(rate));
    put_u32(f, uint32_t(rate * channels * 2));
    put_u16(f, uint16_t(channels * 2));
    put_u16(f, 16);
    std::fwrite("data", 1, 4, f);
    put_u32(f, data_bytes);
}

void write_samples(std::FILE* f, const int16_t* s, size_t n) {
    // WAV is little-endian whatever the machine.
    unsigned char b[2048];
    while (n > 0) {
        size_t k = std::min<size_t>(n, sizeof b / 2);
        for (size_t i = 0; i < k; ++i) {
            uint16_t v = uint16_t(s[i]);
            b[2 * i] = Uint8(v);
            b[2 * i + 1] = Uint8(v >> 8);
        }
        std::fwrite(b, 1, 2 * k, f);
        s += k;
        n -= k;
    }
}

}  // namespace

bool save_wav(const std::string& path, const AudioClip& clip) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    write_header(f, clip.rate, clip.channels, uint32_t(clip.samples.size() * 2));
    write_samples(f, clip.samples.data(), clip.samples.size());
    // Read before fclose(), which ends the stream. fclose() can still fail while flushing, so both
    // results count.
    bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

bool WavWriter::open(const std::string& path, int rate, int channels) {
    // Finishes a file that is still open, so its header gets its size.
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    channels_ = channels;
    frames_ = 0;
    write_header(file_, rate, channels, 0);
    rate_ = rate;
    return true;
}

void WavWriter::write(const float* interleaved, size_t frames) {
    if (!file_) return;
    int16_t block[1024];
    size_t n = frames * size_t(channels_);
    while (n > 0) {
        size_t k = std::min<size_t>(n, 1024);
        for (size_t i = 0; i < k; ++i) block[i] = to_pcm16(interleaved[i]);
        write_samples(file_, block, k);
        interleaved += k;
        n -= k;
    }
    frames_ += frames;
}

// Does nothing when no file is open, so a second call is harmless. The new header has the same
// length as the first and overwrites no samples.
void WavWriter::close() {
    if (!file_) return;
    uint32_t bytes = uint32_t(frames_ * size_t(channels_) * 2);
    std::fseek(file_, 0, SEEK_SET);
    write_header(file_, rate_, channels_, bytes);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
