/*
 * Implements small scene components whose effects tests can read back. The lifecycle components
 * append to one shared log, so the order of entries shows the order of calls across objects. The
 * others act on input, the frame count or the clock, and keep their results in registered fields.
 * The probe and the halter also reach the real window through SDL, and skip that step when there
 * is none.
 */
#include "fixture_components.hpp"

#include <SDL.h>

#include "engine/app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/store/store_system.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"

namespace fixture {

using namespace engine;

std::vector<std::string>& lifecycle_log() {
    // Built on first use and shared by every caller; entries pile up until a caller clears them.
    static std::vector<std::string> log;
    return log;
}

static void note(const test_lifecycle& c, const char* ev) { lifecycle_log().push_back(c.label + ":" + ev); }

void test_lifecycle::awake() {
    // Noted before disabling, so "awake" comes ahead of anything that disabling logs.
    note(*this, "awake");
    if (disable_self_in_awake) set_enabled(false);
}
void test_lifecycle::on_enable() { note(*this, "enable"); }
void test_lifecycle::start() {
    note(*this, "start");
    if (deactivate_in_start) go().set_active(false);
}
void test_lifecycle::fixed_update() { if (log_frames) note(*this, "fixed"); }
void test_lifecycle::update() { if (log_frames) note(*this, "update"); }
void test_lifecycle::late_update() { if (log_frames) note(*this, "late"); }
void test_lifecycle::on_disable() { note(*this, "disable"); }
void test_lifecycle::on_destroy() { note(*this, "destroy"); }
void test_lifecycle::ping() { note(*this, "ping"); }
void test_lifecycle::ping_with(std::string s) { lifecycle_log().push_back(label + ":ping:" + s); }

ENGINE_COMPONENT(test_lifecycle, label, log_frames, disable_self_in_awake, deactivate_in_start)
ENGINE_METHODS(test_lifecycle, ping, ping_with)
ENGINE_COMPONENT(test_lifecycle_early)
ENGINE_COMPONENT_BASE(test_lifecycle_early, test_lifecycle)
ENGINE_EXEC_ORDER(test_lifecycle_early, -100)
ENGINE_COMPONENT(test_lifecycle_late)
ENGINE_COMPONENT_BASE(test_lifecycle_late, test_lifecycle)
ENGINE_EXEC_ORDER(test_lifecycle_late, 100)

void test_mover::fixed_update() {
    ++steps;
    float dt = float(time().delta());
    float h = input().axis_raw("Horizontal");
    velocity.x = h * speed;
    velocity.y -= 9.81f * dt;
    Vec3 p = go().local_position();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    // Gravity pulls down even at rest, so each step on the ground ends here; clamping to exactly 0
    // keeps the jump test in update true.
    if (p.y <= 0) {
        p.y = 0;
        velocity.y = 0;
    }
    go().set_local_position(p);
}

void test_mover::update() {
    // Only sets the velocity; the next fixed step lifts the object.
    if (input().key_down("space") && go().local_position().y <= 0) velocity.y = jump;
    if (input().mouse_button_down(0)) {
        ++draws;
        // Each click takes one draw from the shared generator, so a replay with a missing click
        // shifts every later value.
        last_draw = float(rng().range(0, 1000));
    }
    Vec3 e = go().local_euler();
    // Standing still keeps the last facing.
    e.y = velocity.x < 0 ? 180.0f : velocity.x > 0 ? 0.0f : e.y;
    go().set_local_euler(e);
}

ENGINE_COMPONENT(test_mover, speed, jump, velocity, steps, draws, last_draw)

void test_spawner::update() {
    // The check for `every` also keeps the modulo from dividing by zero.
    if (!vzor || every <= 0 || time().frame_count() % every != 0) return;
    Object* copy = get().instantiate(*vzor, parent.get());
    // The name takes the count before the increment and the position the count after it: the first
    // copy ends in "_0" and sits at x = 1.
    copy->set_name(vzor->name() + "_" + std::to_string(spawned++));
    copy->set_local_position({float(spawned), 0, 0});
    copy->set_active(true);
    get().destroy(copy, lifetime);
}

ENGINE_COMPONENT(test_spawner, vzor, parent, every, lifetime, spawned)

void test_screen_probe::update() {
    const long long f = time().frame_count();
    // Stops at the shorter list, so an unpaired frame or size is ignored.
    for (size_t i = 0; i < resize_at.size() && i < resize_to.size(); ++i)
        if (resize_at[i] == f && app_window())
            SDL_SetWindowSize(app_window(), int(resize_to[i].x), int(resize_to[i].y));
    const Vec3 now{float(screen::width()), float(screen::height()), float(f)};
    // Adds an entry only when the size changes, so z holds the first frame of each size.
    if (seen.empty() || seen.back().x != now.x || seen.back().y != now.y) seen.push_back(now);
    touch_screen = screen::has_touch_screen();
}

ENGINE_COMPONENT(test_screen_probe, resize_at, resize_to, seen, touch_screen)

void test_halter::update() {
    if (time().frame_count() != halt_at) return;
    // Logged before the window check, so headless runs leave the line too.
    log::info("test_halter: frame " + std::to_string(halt_at));
    if (!app_window()) return;
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ev.window.windowID = SDL_GetWindowID(app_window());
    SDL_PushEvent(&ev);
    if (close_too) {
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
    }
}

void test_halter::on_application_quit() { store().set_int("test_halter_quit", int(time().frame_count())); }

ENGINE_COMPONENT(test_halter, halt_at, close_too)

ENGINE_COMPONENT(test_refs, target, partner, targets, sprite, table, count, amount, flag, text, offset, where, tint,
                 values)

}  // namespace fixture
