/*
 * Turns play and stop calls into voices of the current AudioSystem's mixer and remembers their
 * ids, one for the source's own voice and one per one-shot. Starting a voice also puts the source
 * on the system's list; the system's sync then passes on later volume and pitch changes and drops
 * ids whose voices have ended. Without a current system nothing starts, and stopping just forgets
 * the ids.
 */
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

// Null when there is no system, the clip name is empty or loading fails; play() and
// play_one_shot() then return without touching any voice.
AudioClipPtr AudioSource::resolve() {
    auto* a = AudioSystem::current();
    return a ? a->clip(clip) : nullptr;
}

void AudioSource::awake() {
    if (output != "music" && output != "effects")
        log::error("AudioSource on '" + go().path() + "': output '" + output +
                   "' is neither \"music\" nor \"effects\"; it plays as effects");
    // Rendering a clip can take a moment: do it while the scene loads rather
    // than at the first play.
    if (!clip.empty()) resolve();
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
    AudioClipPtr c = resolve();
    if (!c) return;
    Mixer& m = a->mixer();
    // Only the source's own voice restarts; one-shots already sounding go on.
    m.stop(main_);
    VoiceParams p;
    p.volume = volume;
    p.pitch = pitch;
    p.loop = loop;
    p.group = group();
    main_ = m.play(c, p);
    if (shots_.empty()) sent_volume_ = volume;  // else the next sync brings the one-shots along
    sent_pitch_ = pitch;
    if (main_) a->list(this);
}

void AudioSource::play_one_shot(float volume_scale) {
    auto* a = AudioSystem::current();
    if (!a || !can_play(*this)) return;
    AudioClipPtr c = resolve();
    if (!c) return;
    VoiceParams p;
    p.volume = volume * volume_scale;
    p.pitch = pitch;
    p.group = group();
    p.one_shot = true;
    VoiceId id = a->mixer().play(c, p);
    if (!id) return;
    // With other voices sounding, sent_volume_ must keep its old value. If volume went from 1 to
    // 0.5 just before this call, marking 0.5 as sent would leave the older voices at 1.
    if (!main_ && shots_.empty()) sent_volume_ = volume;
    shots_.push_back({id, volume_scale});
    a->list(this);
}

// Ends the own voice and all one-shots and leaves the system's list, so calling it again, as
// disabling and then destroying does, changes nothing.
void AudioSource::stop() {
    auto* a = AudioSystem::current();
    if (a) {
        a->mixer().stop(main_);
        for (auto& s : shots_) a->mixer().stop(s.id);
        a->unlist(this);
    }
    main_ = {};
    shots_.clear();
}

bool AudioSource::is_playing() const {
    auto* a = AudioSystem::current();
    if (!a) return false;
    if (a->mixer().playing(main_)) return true;
    for (auto& s : shots_)
        if (a->mixer().playing(s.id)) return true;
    return false;
}

ENGINE_COMPONENT(AudioSource, clip, volume, pitch, loop, output, play_on_awake)
ENGINE_METHODS(AudioSource, play, stop, play_one_shot)

}  // namespace engine
