#include "engine/app/platform_events.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/store/store_system.hpp"

namespace engine {

namespace {

// SDL 2 never reports a cancelled touch: a finger still down when the game
// loses focus or goes to the background is cancelled here, so nothing stays
// held by a finger whose lift the game will never see.
void cancel_touches(Engine& e) {
    auto* in = e.system<InputSystem>();
    if (!in) return;
    const int sw = std::max(screen::width(), 1), sh = std::max(screen::height(), 1);
    for (const Touch& t : input().touches()) {
        if (t.phase == InputEvent::Phase::ended || t.phase == InputEvent::Phase::cancelled) continue;
        InputEvent c;
        c.type = InputEvent::Type::touch;
        c.phase = InputEvent::Phase::cancelled;
        c.finger = t.finger_id;
        c.x = std::clamp(t.position.x / float(sw), 0.0f, 1.0f);
        c.y = std::clamp(1.0f - t.position.y / float(sh), 0.0f, 1.0f);
        in->push_live(c);
    }
}

// A replay plays what was recorded: the game's components do not hear the
// platform while a script plays (the systems still halt, save and go quiet).
bool replaying(Engine& e) {
    auto* in = e.system<InputSystem>();
    return in && in->script() && !in->script_finished(e.time().frame_count());
}

void halt(Engine& e, PlatformState& s) {
    cancel_touches(e);
    if (s.halted) return;
    log::info("halted: the window is away");
    e.application_pause(true, !replaying(e));
    s.halted = true;
}

void resume(Engine& e, PlatformState& s) {
    if (!s.halted) return;
    log::info("running again");
    e.application_pause(false, !replaying(e));
    s.halted = false;
}

}  // namespace

void handle_platform_event(Engine& e, PlatformState& s, PlatformEvent ev) {
    switch (ev) {
        case PlatformEvent::enter_background: halt(e, s); break;
        case PlatformEvent::focus_lost:
            if (screen::halt_when_unfocused()) halt(e, s);
            break;
        case PlatformEvent::enter_foreground:
        case PlatformEvent::focus_gained: resume(e, s); break;
        case PlatformEvent::terminating:
            // The system may end the process soon after this: what is saved
            // must be on disk now, not after another frame.
            if (auto* st = e.system<StoreSystem>()) st->store().commit();
            s.terminating = true;
            log::info("the system is ending the game");
            break;
        case PlatformEvent::low_memory:
            log::info("memory is short: dropping what can be rebuilt");
            e.low_memory();
            break;
        case PlatformEvent::audio_device_lost:
            if (auto* a = e.system<AudioSystem>()) a->device_lost();
            break;
        case PlatformEvent::audio_device_added:
            if (auto* a = e.system<AudioSystem>()) a->device_added();
            break;
        case PlatformEvent::gl_context_lost:
            if (auto* r = e.system<RenderSystem>()) r->context_lost();
            break;
    }
}

std::optional<PlatformEvent> platform_event_of(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_APP_WILLENTERBACKGROUND: return PlatformEvent::enter_background;
        case SDL_APP_DIDENTERFOREGROUND: return PlatformEvent::enter_foreground;
        case SDL_APP_TERMINATING: return PlatformEvent::terminating;
        case SDL_APP_LOWMEMORY: return PlatformEvent::low_memory;
        case SDL_AUDIODEVICEREMOVED:
            if (ev.adevice.iscapture) return std::nullopt;
            if (auto* a = AudioSystem::current(); a && a->device_id() == ev.adevice.which)
                return PlatformEvent::audio_device_lost;
            return std::nullopt;
        case SDL_AUDIODEVICEADDED:
            if (ev.adevice.iscapture) return std::nullopt;
            return PlatformEvent::audio_device_added;
        case SDL_RENDER_DEVICE_RESET: return PlatformEvent::gl_context_lost;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: return PlatformEvent::focus_lost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: return PlatformEvent::focus_gained;
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
