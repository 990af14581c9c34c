#pragma once
// The mixer: voices that play clips with their own volume and pitch, summed
// into interleaved stereo float frames at a fixed output rate.
//
// Threads: everything above mix() is called from the game thread only; mix()
// runs on the audio device's thread (or on the game thread when there is no
// device). The game thread queues commands under a mutex that the mixing
// thread only ever try-locks, so mixing never waits for the game; group gains
// and the listener volume are atomics. A command reaches the sound at the next
// mixed block (a few milliseconds with a device, the same frame headless).
//
// Guarantees:
// - Volume, group and listener changes and stops are ramped linearly over
//   kRampFrames (4 ms), so nothing clicks; a voice starts at its full gain so
//   that attacks stay sharp.
// - Pitch (0.1 .. 4) is a playback-rate factor applied through 4-point Hermite
//   interpolation; a clip of another sample rate is resampled the same way. A
//   pitch change reaches a playing voice at the next block.
// - At most max_voices voices sound at once. A new voice over the limit stops
//   (steals) the oldest one-shot; with no one-shot to steal it is refused.
// - Group gains are in decibels; -80 dB or lower is silence.
// - The output passes a soft limiter above 0.8 of full scale: below that the
//   mix is exactly the sum of its voices.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

enum class AudioGroup : uint8_t { effects = 0, music = 1 };
constexpr int kAudioGroups = 2;

// One voice of the mixer; a default VoiceId names no voice.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t gen = 0;
    explicit operator bool() const { return gen != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceParams {
    float volume = 1;   // 0..1
    float pitch = 1;    // 0.1..4, 2 = an octave up and half as long
    bool loop = false;
    AudioGroup group = AudioGroup::effects;
    bool one_shot = false;  // may be stolen by a newer voice at the limit
};

class Mixer {
public:
    static constexpr int kRate = 48000;
    static constexpr int kRampFrames = 192;
    static constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;

    explicit Mixer(int rate = kRate, int max_voices = 32);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int rate() const { return rate_; }
    int max_voices() const { return max_voices_; }

    // ---- game thread ----------------------------------------------------
    // Starts a voice; a null id when the clip is empty or the voice is refused.
    VoiceId play(AudioClipPtr clip, const VoiceParams& p);
    void stop(VoiceId v);
    void set_volume(VoiceId v, float volume);
    void set_pitch(VoiceId v, float pitch);
    // Started and neither stopped nor run to its end (a looping voice plays
    // until stopped).
    bool playing(VoiceId v) const;
    int voices_playing() const;

    void set_group_db(AudioGroup g, float db);
    float group_db(AudioGroup g) const { return group_db_[int(g)]; }
    void set_listener_volume(float v);
    float listener_volume() const { return listener_.load(std::memory_order_relaxed); }

    static float db_to_gain(float db);

    // ---- mixing thread ----------------------------------------------------
    // Writes `frames` interleaved stereo frames.
    void mix(float* out, size_t frames);

private:
    struct Command {
        enum Type : uint8_t { start, stop, volume, pitch } type;
        uint32_t slot, gen;
        const AudioClip* clip;
        VoiceParams params;
        float value;
    };
    struct GameSlot {
        uint32_t gen = 0;
        AudioClipPtr clip;      // keeps the samples alive while the mixer reads them
        bool stopped = false;
        bool one_shot = false;
        uint64_t seq = 0;
    };
    struct Voice {
        uint32_t gen = 0;
        const AudioClip* clip = nullptr;
        uint64_t pos = 0;       // frames, 32.32 fixed point
        uint64_t step = 0;      // per output frame, 32.32
        double rate_ratio = 1;  // clip rate / output rate
        float volume = 1;
        AudioGroup group = AudioGroup::effects;
        bool loop = false;
        bool stopping = false;
        bool fresh = true;      // nothing mixed yet
        float gain = 0, target = 0, gain_step = 0;
        int ramp_left = 0;
    };

    bool slot_free(size_t i) const;
    void push(const Command& c);
    void push_for(VoiceId v, Command::Type type, float value);
    void apply(const Command& c);
    void end_voice(size_t i);
    void mix_voice(Voice& v, float* out, size_t frames);
    uint64_t step_for(double rate_ratio, float pitch) const;

    int rate_;
    int max_voices_;
    // game side
    std::vector<GameSlot> game_;
    uint64_t seq_ = 0;
    uint32_t next_gen_ = 0;
    float group_db_[kAudioGroups] = {0, 0};
    // shared
    std::unique_ptr<std::atomic<uint32_t>[]> ended_;  // per slot: the last generation the mixer finished
    std::atomic<float> group_gain_[kAudioGroups];
    std::atomic<float> listener_{1};
    std::mutex queue_mutex_;
    std::vector<Command> queue_;
    // mixing side
    std::vector<Command> applying_;
    std::vector<Voice> voices_;
};

}  // namespace engine
