#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace engine {

// The system's list holds raw pointers, so a source still on it must leave before its memory goes,
// or the next sync would follow a dangling pointer.
AudioSource::~AudioSource() {
    if (listed_)
        if (auto* a = AudioSystem::current()) a->unlist(this);
}

AudioGroup AudioSource::group() const { return output == "music" ? AudioGroup::music : AudioGroup::effects; }

void AudioSource::awake() {
    if (output != "music" && output != "effects")
        log::error("AudioSource on '" + go().path() + "': output '" + output +
                   "' is neither \"music\" nor \"effects\"; it plays as effects");
    // Making a clip can take a moment: have it made while the scene loads
    // rather than at the first play.
    if (auto* a = AudioSystem::current()) a->want(clip);
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }
void AudioSource::on_destroy() { stop(); }

namespace {
bool can_play(const AudioSource& s) {
    if (s.is_active_and_enabled()) return true;
    log::debug("AudioSource on '" + s.go().path() + "' is not active: nothing plays");
    return false;
}
}  // namespace

void AudioSource::play() {
    auto* a = AudioSystem::current();
    if (!a || !can_play(*this)) return;
    bool pending = false;
    AudioClipPtr c = a->clip_unless_pending(clip, pending);
    a->mixer().stop(main_);
    main_ = {};
    if (pending) {
        // Starts when its clip is ready (AudioSystem::sync), fading in.
        waiting_ = true;
        a->list(this);
        return;
    }
    waiting_ = false;
    if (c) start(*a, c, 1);
}

void AudioSource::start(AudioSystem& a, const AudioClipPtr& c, float fade) {
    Mixer& m = a.mixer();
    fade_ = fade;
    VoiceParams p;
    p.volume = volume * fade;
    p.pitch = pitch;
    p.loop = loop;
    p.group = group();
    main_ = m.play(c, p);
    if (shots_.empty() && fade >= 1) sent_volume_ = volume;  // else the next sync brings the one-shots along
    else sent_volume_ = -1;
    sent_pitch_ = pitch;
    if (main_) a.list(this);
}

void AudioSource::play_one_shot(float volume_scale) {
    auto* a = AudioSystem::current();
    if (!a || !can_play(*this)) return;
    bool pending = false;
    AudioClipPtr c = a->clip_unless_pending(clip, pending);
    if (!c) return;  // also one whose clip is still being made: a late shot would be out of place
    VoiceParams p;
    p.volume = volume * volume_scale;
    p.pitch = pitch;
    p.group = group();
    p.one_shot = true;
    VoiceId id = a->mixer().play(c, p);
    if (!id) return;
    if (!main_ && shots_.empty()) sent_volume_ = volume;
    shots_.push_back({id, volume_scale});
    a->list(this);
}

void AudioSource::stop() {
    auto* a = AudioSystem::current();
    if (a) {
        a->mixer().stop(main_);
        for (auto& s : shots_) a->mixer().stop(s.id);
        a->unlist(this);
    }
    main_ = {};
    shots_.clear();
    waiting_ = false;
}

bool AudioSource::is_playing() const {
    auto* a = AudioSystem::current();
    if (!a) return false;
    if (waiting_) return true;  // as if it had started
    if (a->mixer().playing(main_)) return true;
    for (auto& s : shots_)
        if (a->mixer().playing(s.id)) return true;
    return false;
}

ENGINE_COMPONENT(AudioSource, clip, volume, pitch, loop, output, play_on_awake)
ENGINE_METHODS(AudioSource, play, stop, play_one_shot)

}  // namespace engine
