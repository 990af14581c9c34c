/*
 * Plays one clip at a time on an object. Lookups by name go through load(), which turns the clip
 * references into loaded clips when their names have changed; play() binds the clip found, and
 * evaluate() then moves the time on, samples the pose, applies it and sends the events passed.
 * playing_ and last_ point into the clips held by loaded_, so a reload has to drop them.
 */
#include "engine/anim/animation.hpp"

#include "engine/anim/animation_system.hpp"
#include "engine/anim/events.hpp"
#include "engine/anim/library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

void Animation::load() {
    std::string key = clip.name;
    // The names joined by line breaks stand for the whole set: "run" with further clip "jump"
    // gives "run\njump". Changing, adding or reordering a reference changes the key and reloads.
    for (const ClipRef& c : clips) key += "\n" + c.name;
    if (key == loaded_key_) return;
    // Stored before loading, so a clip that fails is logged once and not tried again until the
    // names change.
    loaded_key_ = key;
    // Bindings are kept per clip: new clips bind afresh.
    binder_.reset();
    playing_ = last_ = nullptr;
    loaded_.clear();
    AnimationSystem* sys = animation_system();
    if (!sys) return;
    auto one = [&](const ClipRef& r) -> std::shared_ptr<const AnimationClip> {
        if (r.empty()) return nullptr;
        try {
            return sys->library().clip(r.name, referrer_dir(go()));
        } catch (const std::exception& e) {
            log::error(std::string("animation on '") + go().path() + "': " + e.what());
            return nullptr;
        }
    };
    // A failed or empty reference still takes its slot as null, which keeps the default clip at
    // index 0, where find("") looks for it.
    loaded_.push_back(one(clip));
    for (const ClipRef& c : clips) loaded_.push_back(one(c));
}

const AnimationClip* Animation::find(std::string_view name) {
    load();
    if (name.empty()) return loaded_.empty() ? nullptr : loaded_[0].get();
    for (auto& c : loaded_)
        if (c && c->name == name) return c.get();
    return nullptr;
}

void Animation::play(std::string_view name, double from) {
    const AnimationClip* c = find(name);
    // An unknown name leaves the clip now playing untouched.
    if (!c) {
        if (warned_.insert("play:" + std::string(name)).second)
            log::warning("animation on '" + go().path() + "': no clip '" + std::string(name) + "' to play");
        return;
    }
    binder_.bind(go(), *c);
    playing_ = last_ = c;
    time_ = from;
    fresh_ = from == 0;
}

void Animation::stop() { playing_ = nullptr; }

bool Animation::is_playing(std::string_view name) const { return playing_ && playing_->name == name; }

const std::string& Animation::clip_name() const {
    static const std::string none;
    return last_ ? last_->name : none;
}

float Animation::clip_length(std::string_view name) {
    const AnimationClip* c = find(name);
    return c ? c->length : 0.0f;
}

void Animation::start() {
    if (play_automatically && !playing_ && !clip.empty()) play();
}

void Animation::on_enable() {
    if (AnimationSystem* s = animation_system()) s->add(this);
}

void Animation::on_disable() {
    if (AnimationSystem* s = animation_system()) s->remove(this);
}

void Animation::evaluate(double dt) {
    const AnimationClip* c = playing_;
    if (!c) return;
    double prev = time_;
    time_ += dt * speed;
    std::vector<const ClipEvent*> events;
    c->events_between(prev, time_, fresh_, [&](const ClipEvent& e) { events.push_back(&e); });
    fresh_ = false;
    bool ended = !c->loop && time_ >= c->length;
    PoseSource src;
    src.clip = c;
    src.time = c->local_time(time_);
    binder_.blend_layer(go(), &src, 1, 1.0f, nullptr);
    binder_.apply();
    // Cleared before the events go out, so a handler that calls play() starts a clip that is not
    // wiped out afterwards.
    if (ended) playing_ = nullptr;
    for (const ClipEvent* e : events) {
        if (destroyed()) break;
        send_clip_event(go(), *c, *e, warned_);
    }
}

ENGINE_COMPONENT(Animation, clip, clips, play_automatically, speed)
ENGINE_METHODS(Animation, play_clip, stop)

}  // namespace engine
