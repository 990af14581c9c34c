#pragma once
// The audio system: owns the mixer and the audio device, keeps the sounding
// AudioSources in step with their fields, and exposes the mixer's parameters.
//
// - With a window the mixer runs on SDL's audio thread (48 kHz stereo,
//   blocks of 512 frames); the game thread only queues commands, so the
//   sound keeps going smoothly however long a frame takes.
// - Headless there is no device: at the end of each frame the mixer renders
//   that frame's real time (800 frames at 60 Hz) on the game thread, so a run
//   is deterministic and tests can read what was heard (capture()).
// - --audio-out FILE writes everything the mixer plays to a WAV file, with or
//   without a device.
// - Mixer parameters, in decibels: "music_volume" (the music group) and
//   "sound_fx_volume" (the effects group); -80 dB or lower is silence.
// - The listener volume (0..1) scales everything; the game sets it to 0
//   while paused. A window that loses focus pauses the device.
// - With a window, every shipped sound is rendered once on a background
//   thread from start-up on (the menu music first), so a scene rarely waits
//   for its clips; one that needs a clip sooner renders it (or waits for it)
//   as it loads.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/asset_ref.hpp"
#include "engine/core/system.hpp"

namespace engine {

class AudioSource;

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    const char* name() const override { return "audio"; }
    int order() const override { return 900; }
    void init(Engine& e) override;
    void shutdown(Engine& e) override;
    void physics_step(Engine& e, double dt) override;
    void after_late_update(Engine& e) override;
    void render(Engine& e) override;
    void application_pause(Engine& e, bool paused) override;
    // Drops the rendered clips no source holds (they render again when played).
    void low_memory(Engine& e) override;

    Mixer& mixer() { return *mixer_; }
    bool has_device() const { return device_ != 0; }
    uint32_t device_id() const { return device_; }
    // Opens the default output device (starting SDL's audio if need be);
    // false, mixing on without one, when there is none.
    bool open_device();
    // The device went away (a headset pulled): it is closed and the mixer
    // runs on the game thread, unheard, until a device comes back.
    void device_lost();
    // A device appeared: without one, the default device is opened again.
    void device_added();

    // "music_volume" or "sound_fx_volume"; false for any other name.
    bool set_parameter(std::string_view name, float db);
    bool parameter(std::string_view name, float& db) const;
    void set_listener_volume(float v) { mixer_->set_listener_volume(v); }
    float listener_volume() const { return mixer_->listener_volume(); }

    // The clip a reference names, cached in the reference; null (error logged
    // once per name) when it cannot be loaded.
    AudioClipPtr clip(const SoundRef& ref);

    // Headless: keep every mixed frame (interleaved stereo) for tests.
    void capture(bool on) { capturing_ = on; }
    const std::vector<float>& captured() const { return captured_; }
    void clear_captured() { captured_.clear(); }
    // Writes what is mixed from now on to a WAV file; false if it cannot.
    bool record(const std::string& path);

    // The system of the running engine, or null.
    static AudioSystem* current();

private:
    friend class AudioSource;
    struct Device;
    void list(AudioSource* s);
    void unlist(AudioSource* s);
    void sync();
    void mix_headless(double seconds);

    std::unique_ptr<Mixer> mixer_;
    std::vector<AudioSource*> sounding_;
    uint32_t device_ = 0;
    std::unique_ptr<Device> dev_;
    WavWriter wav_;
    bool capturing_ = false;
    std::vector<float> captured_;
    std::vector<float> block_;
    double pending_frames_ = 0;
    bool subsystem_started_ = false;
    bool paused_ = false;  // the application is paused: a reopened device stays paused
    std::thread preload_;
    std::atomic<bool> stop_preload_{false};
};

// Shorthands for game code; harmless when the engine runs without audio.
void set_listener_volume(float v);
float listener_volume();
bool set_mixer_parameter(std::string_view name, float db);
float mixer_parameter(std::string_view name);  // 0 for an unknown name

}  // namespace engine
