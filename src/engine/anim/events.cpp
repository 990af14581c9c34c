/*
 * Looks up a clip event's function on an object's components and calls it on each match through
 * the current Engine; without an engine the event is dropped silently.
 */
#include "engine/anim/events.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

void send_clip_event(Object& o, const AnimationClip& clip, const ClipEvent& e, std::set<std::string>& warned) {
    Engine* eng = Engine::current();
    if (!eng) return;
    bool received = false;
    // By index: a receiver may add components.
    for (size_t i = 0; i < o.component_count(); ++i) {
        Component* c = o.component(i);
        if (c->destroyed() || !c->class_info() || !c->class_info()->method(e.function)) continue;
        received = true;
        eng->call(*c, e.function, e.arg);
    }
    // insert().second is true only for a new clip and function pair, so `warned` must outlive the
    // call to silence repeats.
    if (!received && warned.insert(clip.name + "\n" + e.function).second) {
        char at[32];
        std::snprintf(at, sizeof at, "%.3g", double(e.time));
        log::error("animation event '" + e.function + "' of clip '" + clip.name + "' at " + at + " s: no component on '" +
                   o.path() + "' has that operation");
    }
}

}  // namespace engine
