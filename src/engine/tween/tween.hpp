#pragma once
// Tweens and delayed calls for game code.
//
//   tween::scale(*box, 1, 0.15);                             // from its current scale
//   tween::move(*panel, Vec2(0, 0), 0.75).ease(Ease::out_sine).delay(0.6).on_complete([] { ... });
//   tween::rotate_z(*rex, 30, 0.3);                          // the short way round
//   tween::rotate_by(*star, 360, 0.45);                      // one whole turn
//   tween::alpha(*text, 0, 1).delay(3.5);                    // a sprite's, image's or text's colour
//   tween::to(*cam, &camera_script::extra_offset, {0, -1.5f}, 0.5);
//   tween::value(*this, 0.f, 100.f, 0.5, [this](float v) { bar->hodnota = v; });
//   tween::after(0.4, [] { ... }, tween::unbound);           // survives tween::cancel(rex)
//   tween::cancel(*rex);
//
// What holds:
// - Nothing changes at the call. Tweens and delayed calls step once a frame,
//   after all update() calls (frame step 6), in the order they were made; one
//   made during that step (from a callback) first steps the next frame.
// - Time is the scaled game time, so time scale 0 freezes them; unscaled()
//   counts real time instead. Durations are measured in the engine's ticks from
//   the call: a 0.3 s call made during frame N fires in frame N + 18 at 60 fps,
//   whichever phase of frame N made it. A tween ends exactly on its target.
// - A tween takes its start value when its delay has passed (its first step),
//   unless from() gives one.
// - Ownership: a tween or call belongs to at most one object, its owner.
//   cancel(owner) removes it, also while it is still waiting out its delay.
//   It dies silently, touching nothing, as soon as its owner (or the owner
//   component it was bound to) or the object or component it animates is
//   destroyed or marked for destruction. A tween of an object is owned by that
//   object unless bind() says otherwise; delayed calls and value tweens name
//   their owner at the call, tween::unbound for none. Inactive objects keep
//   their tweens and calls running.
// - A scene change drops the old scene's tweens and calls and every unbound
//   one; those owned by persistent objects stay.
// - Components' colours, volumes and UI positions are reached through their
//   registered fields: `color` (a colour), `volume` (a float) and
//   `anchored_position` (a vec2), on the first component of the object that
//   has one. The field is written directly, as loading a scene would.
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/color.hpp"
#include "engine/tween/ease.hpp"

namespace engine {
class Object;
class Component;
}  // namespace engine

namespace engine::tween {

// Names one tween or call; 0 names none. Ids are never reused in a run.
using Id = unsigned long long;

enum class Loop {
    none,
    restart,  // from the start value to the target, again and again
    yoyo,     // to the target and back, again and again
};

struct Unbound {};
inline constexpr Unbound unbound{};

// The owner of a tween or call: an object, a component (then its object owns
// it, and it also dies with the component), or none. A null pointer stands for
// an object that is already gone: nothing is scheduled, and a warning says so.
class Bind {
public:
    Bind(Unbound) {}
    Bind(Object& o) : object_(&o) {}
    Bind(Object* o) : object_(o), missing_(!o) {}
    Bind(Component& c) : component_(&c) {}
    Bind(Component* c) : component_(c), missing_(!c) {}

private:
    friend class TweenSystem;
    Object* object_ = nullptr;
    Component* component_ = nullptr;
    bool missing_ = false;
};

// What the making functions return: sets up the tween just made, and later
// names it. Setters are meant for the statement that makes the tween; on a
// finished or cancelled tween (or an empty Tween) they do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(Id id) : id_(id) {}
    Id id() const { return id_; }
    operator Id() const { return id_; }

    Tween& ease(Ease e);
    // Waits this long (seconds) before starting; adds to a delayed call's wait.
    Tween& delay(double seconds);
    // `cycles` is how often it plays, -1 for ever; a yoyo cycle goes there and
    // back. A finished restart loop ends on the target, a yoyo on the start.
    // The completion callback runs only after the last cycle.
    Tween& loop(Loop kind, int cycles = -1);
    Tween& from(float v);
    Tween& from(Vec2 v);
    Tween& from(Vec3 v);
    Tween& from(Color v);
    // After every step that changed the value, with the eased progress 0..1.
    Tween& on_update(std::function<void(float)> fn);
    // Once, after the final value was written.
    Tween& on_complete(std::function<void()> fn);
    Tween& unscaled(bool on = true);
    // Another owner (or tween::unbound: cancel() of the animated object leaves it running).
    Tween& bind(Bind owner);
    // Ends, now and without callbacks, every other tween that writes any of
    // the same axes of the same thing (an object's position, rotation or
    // scale; a member of a component), so the latest tween of a value wins
    // instead of several fighting over it. Delayed calls and value tweens
    // are never touched.
    Tween& replace();

private:
    Id id_ = 0;
};

// ---- transforms -------------------------------------------------------------
// Positions in world units (world or local to the parent), angles in degrees
// of the local Euler rotation, scales as local factors. Only the named axes
// are written; the others stay free for other code to change meanwhile.
Tween move(Object& o, Vec3 world, double seconds);
Tween move(Object& o, Vec2 world, double seconds);  // z kept
Tween move_x(Object& o, float world_x, double seconds);
Tween move_y(Object& o, float world_y, double seconds);
Tween move_local(Object& o, Vec3 local, double seconds);
Tween move_local(Object& o, Vec2 local, double seconds);  // z kept
Tween move_local_x(Object& o, float x, double seconds);
Tween move_local_y(Object& o, float y, double seconds);
// Each angle the short way round (0 to 330 turns by -30; a target of 384 is 24).
Tween rotate(Object& o, Vec3 euler, double seconds);
Tween rotate_z(Object& o, float z, double seconds);
// Turns about z by `degrees` from wherever it is then; 360 is a whole turn.
Tween rotate_by(Object& o, float degrees, double seconds);
Tween scale(Object& o, Vec3 s, double seconds);
Tween scale(Object& o, float uniform, double seconds);
Tween scale_x(Object& o, float x, double seconds);
Tween scale_y(Object& o, float y, double seconds);

// ---- components ------------------------------------------------------------
// An object without a component that has the field logs an error and gets an
// empty Tween.
Tween alpha(Object& o, float a, double seconds);
Tween alpha(Component& c, float a, double seconds);
Tween color(Object& o, Color c, double seconds);
Tween volume(Object& o, float v, double seconds);
Tween anchored(Object& o, Vec2 p, double seconds);
Tween anchored_x(Object& o, float x, double seconds);
Tween anchored_y(Object& o, float y, double seconds);

// A registered field by name ("float", "vec2", "vec3", "vec4" or "color",
// matching the target's type), of a component or of the object's first
// component of that class.
Tween field(Component& c, std::string_view field, float target, double seconds);
Tween field(Component& c, std::string_view field, Vec2 target, double seconds);
Tween field(Component& c, std::string_view field, Vec3 target, double seconds);
Tween field(Component& c, std::string_view field, Vec4 target, double seconds);
Tween field(Component& c, std::string_view field, Color target, double seconds);
template <class T>
Tween field(Object& o, std::string_view component, std::string_view name, const T& target, double seconds);

// A member of a component, registered or not: float, Vec2, Vec3, Vec4 or Color.
template <class C, class B, class T>
Tween to(C& c, T B::*member, const std::type_identity_t<T>& target, double seconds);

// A value handed to `fn` every step, owned by `owner`.
Tween value(Bind owner, float from, float to, double seconds, std::function<void(float)> fn);
Tween value(Bind owner, Vec2 from, Vec2 to, double seconds, std::function<void(Vec2)> fn);
Tween value(Bind owner, Vec3 from, Vec3 to, double seconds, std::function<void(Vec3)> fn);
Tween value(Bind owner, Color from, Color to, double seconds, std::function<void(Color)> fn);

// ---- delayed calls -----------------------------------------------------------
// `fn` once, `seconds` from now.
Tween after(double seconds, std::function<void()> fn, Bind owner);
// `fn` every `interval` seconds, `times` times (-1 for ever); at most once a
// frame, so an interval shorter than a frame calls it every frame.
Tween every(double interval, std::function<void()> fn, Bind owner, int times = -1);
// `fn` in the next frame's tween step.
Tween next_frame(std::function<void()> fn, Bind owner);

// ---- cancelling --------------------------------------------------------------
// Every tween and call `owner` owns, running or still delayed (not those of its
// children). Nothing more is written and no callback runs.
void cancel(Object& owner);
void cancel(Object* owner);
void cancel(Id id);
// Every tween and call, bound or not.
void cancel_all();
// `owner` owns a tween or call that is still running or waiting.
bool is_tweening(const Object& owner);
bool running(Id id);

// ---- internals of the templates ---------------------------------------------
namespace detail {
enum class Kind { f1, v2, v3, v4, color };
Tween member(Component& c, void* member, Kind kind, Vec4 target, double seconds);
Tween named_field(Object& o, std::string_view component, std::string_view field, Kind kind, Vec4 target,
                  double seconds);
template <class T> constexpr Kind kind_of() {
    if constexpr (std::is_same_v<T, float>) return Kind::f1;
    else if constexpr (std::is_same_v<T, Vec2>) return Kind::v2;
    else if constexpr (std::is_same_v<T, Vec3>) return Kind::v3;
    else if constexpr (std::is_same_v<T, Vec4>) return Kind::v4;
    else if constexpr (std::is_same_v<T, Color>) return Kind::color;
    else static_assert(!sizeof(T), "tweens animate float, Vec2, Vec3, Vec4 and Color");
}
// The axes (x = 1, y = 2, z = 4, w = 8) a value of this kind has.
constexpr unsigned char axes_of(Kind k) {
    return k == Kind::f1 ? 1 : k == Kind::v2 ? 3 : k == Kind::v3 ? 7 : 15;
}
inline Vec4 pack(float v) { return {v, 0, 0, 0}; }
inline Vec4 pack(Vec2 v) { return {v.x, v.y, 0, 0}; }
inline Vec4 pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
inline Vec4 pack(Vec4 v) { return v; }
inline Vec4 pack(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace detail

template <class T>
Tween field(Object& o, std::string_view component, std::string_view name, const T& target, double seconds) {
    return detail::named_field(o, component, name, detail::kind_of<T>(), detail::pack(target), seconds);
}

template <class C, class B, class T>
Tween to(C& c, T B::*member, const std::type_identity_t<T>& target, double seconds) {
    static_assert(std::is_base_of_v<Component, C> && std::is_base_of_v<B, C>,
                  "tween::to animates members of components");
    return detail::member(c, &(static_cast<B&>(c).*member), detail::kind_of<T>(), detail::pack(target), seconds);
}

}  // namespace engine::tween
