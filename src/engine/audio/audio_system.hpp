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
// - Sounds are made (rendered, or read from the disk cache) before they
//   play, in one of two ways:
//   - Headless, replaying an input script, or in a build without threads,
//     a scene activates only once all its sounds are ready: its sources ask
//     for them as they wake, they are made on several threads, and the
//     scene's first frame waits for them. What a run hears then never
//     depends on how fast the machine is.
//   - Otherwise (a player at a window) every shipped sound is made on
//     background threads from start-up on (the menu music, the effects, the
//     other music; a scene's own sounds go to the front as it wakes), and
//     nothing waits: a source asked
//     to play a clip still being made counts as playing and starts when the
//     clip is ready, fading in (music over kLateFadeIn, effects over
//     kLateFadeInEffects); a one-shot whose clip is
//     not ready is dropped. This changes only what is heard, never game
//     state: fields, is_playing() and the state hash are as if it played.
#include <memory>
#include <string>
#include <string_view>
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
    void scene_loaded(Engine& e, Scene& s) override;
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

    static constexpr double kLateFadeIn = 1.5;          // seconds
    static constexpr double kLateFadeInEffects = 0.05;  // just no click

    // The clip a reference names, cached in the reference; null (error logged
    // once per name) when it cannot be loaded. Waits while it is being made.
    AudioClipPtr clip(const SoundRef& ref);
    // The same, except that while the clip is still being made (and sounds
    // need not wait, see above) it returns null with `pending` set.
    AudioClipPtr clip_unless_pending(const SoundRef& ref, bool& pending);
    // A source woke with this clip: have it made before it is played.
    void want(const SoundRef& ref);
    // Sounds wait for their clips (headless, replaying, no threads).
    bool waits_for_sounds() const { return waits_; }
    void set_waits_for_sounds(bool on) { waits_ = on; }  // tests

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
    void advance_fades(double seconds);
    AudioClipPtr resolve(const SoundRef& ref, bool wait, bool& pending);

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
    bool waits_ = true;
    std::vector<std::string> wanted_;    // asked for since the scene began loading
    bool paused_ = false;  // the application is paused: a reopened device stays paused
};

// Shorthands for game code; harmless when the engine runs without audio.
void set_listener_volume(float v);
float listener_volume();
bool set_mixer_parameter(std::string_view name, float db);
float mixer_parameter(std::string_view name);  // 0 for an unknown name

}  // namespace engine
