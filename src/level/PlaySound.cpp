/*
 * Plays, stops and fades sounds by name: each call looks the child up afresh through one shared
 * helper, and nothing is cached between calls.
 */
#include "level/PlaySound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/tween/tween.hpp"

engine::AudioSource* PlaySound::zdroj(const std::string& str) {
    engine::Object* o = go().child(str);
    engine::AudioSource* s = o ? o->get_component<engine::AudioSource>() : nullptr;
    // Reached both when the child is missing and when it exists without an AudioSource; the
    // message is the same, and callers must expect null.
    if (!s)
        engine::log::error("<color=red>PlaySound: no sound '" + str + "' under '" + go().path() + "'</color>");
    return s;
}

void PlaySound::zahraj(std::string str) {
    if (auto* s = zdroj(str)) s->play();
}

void PlaySound::zastav(std::string str) {
    if (auto* s = zdroj(str)) s->stop();
}

void PlaySound::zahraj_shot(std::string str) {
    if (auto* s = zdroj(str)) s->play_one_shot(1);
}

void PlaySound::zahraj_shot_nanovo(std::string str) {
    if (auto* s = zdroj(str)) {
        s->stop();
        s->play_one_shot(1);
    }
}

void PlaySound::hlasitost(std::string str, float volume, float time) {
    auto* s = zdroj(str);
    if (!s) return;
    if (time <= 0) {
        // Cancelled before the volume is set, since a fade still running would overwrite the new
        // value on its next step. A negative time also lands here.
        engine::tween::cancel(s->go());
        s->volume = volume;
        return;
    }
    // The latest fade of a sound wins: one still running is ended where it is.
    engine::tween::to(*s, &engine::AudioSource::volume, volume, time).replace();
}

bool PlaySound::is_playing(std::string str) {
    auto* s = zdroj(str);
    // An unknown name reads as not playing, but each such query logs the error again.
    return s && s->is_playing();
}

ENGINE_COMPONENT(PlaySound)
ENGINE_METHODS(PlaySound, zahraj, zastav, zahraj_shot, zahraj_shot_nanovo)
