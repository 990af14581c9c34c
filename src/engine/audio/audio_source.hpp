#pragma once
// A sound source on an object: one clip with its volume, pitch, loop flag and
// output group. play() runs the clip as the source's own voice (starting it
// again from the beginning if it was playing); play_one_shot() layers another
// run of the clip over whatever the source plays, so a source can sound with
// several voices at once.
//
// Guarantees:
// - `volume` and `pitch` are read every physics step and every frame while
//   the source sounds, so a tween or a per-step write is heard at once. A
//   volume change reaches every voice of the source (one-shots at their own
//   scale); a pitch change reaches the source's own voice only: a one-shot
//   keeps the pitch it started with.
// - `clip`, `loop` and `output` are read when a voice starts.
// - Disabling the source, deactivating its object or destroying it stops
//   every voice of it (with the mixer's short ramp).
// - With `play_on_awake` the source plays each time it becomes active. A
//   source that is disabled or on an inactive object plays nothing.
// - A clip that cannot be found or rendered logs one error and stays silent.
// - A clip still being made when play() is called (only where sounds need
//   not wait for their clips, see audio_system.hpp) starts once it is ready,
//   fading in; meanwhile the source counts as playing.
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    SoundRef clip;                   // a sound name (assets/sounds/NAME.*)
    float volume = 1;                // 0..1
    float pitch = 1;                 // 0.1..4; 2 plays an octave higher in half the time
    bool loop = false;
    std::string output = "effects";  // the mixer group: "effects" or "music"
    bool play_on_awake = false;

    ~AudioSource() override;

    void play();
    void stop();
    void play_one_shot(float volume_scale = 1);
    // Some voice of this source is sounding (its own or a one-shot).
    bool is_playing() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend class AudioSystem;
    struct Shot {
        VoiceId id;
        float scale;
    };
    AudioGroup group() const;
    // Starts the source's own voice at `fade` (0..1) of its volume.
    void start(AudioSystem& a, const AudioClipPtr& c, float fade);
    VoiceId main_;
    std::vector<Shot> shots_;
    float sent_volume_ = -1;
    float sent_pitch_ = -1;
    bool listed_ = false;
    bool waiting_ = false;  // play() was asked for while the clip was being made
    float fade_ = 1;        // a late start's fade-in, 0..1 of `volume`
};

}  // namespace engine
