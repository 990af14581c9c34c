#pragma once
// What the platform tells the running game about its life (internal to
// src/engine/app): going to the background and coming back, focus, the
// system ending the program, memory running short, the audio device going
// and coming, the GL context lost. The event pump translates SDL's events
// (platform_event_of) and hands them to handle_platform_event; tests hand
// theirs to the same function, so headless runs meet these events through
// the very code a phone or a desktop runs.
//
// - background / focus lost (focus only while screen::halt_when_unfocused()):
//   every touch still down is cancelled, the loop halts, and
//   Engine::application_pause(true) tells the systems (the store commits,
//   the audio device pauses) and the components (a level opens its pause
//   menu, so play waits for the player on the way back).
// - foreground / focus gained: application_pause(false); the loop runs on.
// - terminating: the store commits at once and the loop ends through the
//   normal quit (on_application_quit, the store again, --dump).
// - low memory: Engine::low_memory(): systems drop what they can rebuild.
// - audio device lost / added: the mixer runs on without a device and the
//   default device is opened again when one comes back.
// - GL context lost: the renderer forgets its GPU objects and builds them
//   again from their sources on the next frame.
#include <optional>

union SDL_Event;

namespace engine {

class Engine;

enum class PlatformEvent {
    enter_background,
    enter_foreground,
    focus_lost,
    focus_gained,
    terminating,
    low_memory,
    audio_device_lost,
    audio_device_added,
    gl_context_lost,
};

// What the events decide for the main loop.
struct PlatformState {
    bool halted = false;       // no frame runs until the game comes back
    bool terminating = false;  // the system is ending the program: quit now
};

void handle_platform_event(Engine& e, PlatformState& s, PlatformEvent ev);

// The platform event an SDL event is, if it is one.
std::optional<PlatformEvent> platform_event_of(const SDL_Event& ev);

}  // namespace engine
