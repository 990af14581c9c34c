/*
 * Builds tweens: the functions here create a record in the current TweenSystem, fill in what to
 * change, the target and the duration, and return a Tween that holds just the record's id. Targets
 * of all types are packed into a Vec4, with a bit mask saying which components count. The builder
 * methods look the record up again by id on each call, so they do nothing once it is gone or when
 * no system exists. Creation failures give an empty Tween, so call chains need no checks.
 */
#include "engine/tween/tween.hpp"

#include <bit>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine::tween {

namespace {

using Record = TweenSystem::Record;
using Prop = TweenSystem::Prop;
using Kind = TweenSystem::Kind;
using detail::pack;

// Bit i stands for component i of the packed Vec4, so kXYZ is 1 + 2 + 4 and kAll adds 8 for w,
// which holds a colour's alpha.
constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXY = 3, kXYZ = 7, kAll = 15;

// Rounds to the nearest whole tick. Zero and negative times become 0.
int64_t ticks(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    return std::llround(seconds * Time::kTicksPerSecond);
}

// The result is null for id 0, without a current system, or when the system does not find the id.
// Callers test it each time and keep no Record pointer beyond their own call.
Record* record(Id id) {
    if (id == 0) return nullptr;
    TweenSystem* s = TweenSystem::current();
    return s ? s->find(id) : nullptr;
}

// These strings are compared with FieldInfo::type, so they must match the spelling used when
// fields are registered.
const char* type_name(detail::Kind k) {
    switch (k) {
        case detail::Kind::f1: return "float";
        case detail::Kind::v2: return "vec2";
        case detail::Kind::v3: return "vec3";
        case detail::Kind::v4: return "vec4";
        case detail::Kind::color: return "color";
    }
    return "?";
}

// The shared path of the transform tweens. `target` holds its values in the positions named by
// `mask`; the other components are filled with 0 and are not meant as targets.
Tween object_tween(Object& o, Prop prop, uint8_t mask, Vec4 target, double seconds) {
    TweenSystem* s = TweenSystem::current();
    Record* r = s ? s->make_for(o) : nullptr;
    if (!r) return {};
    r->prop = prop;
    r->mask = mask;
    r->to = target;
    r->duration = ticks(seconds);
    return Tween(r->id);
}

// `ptr` must point at a value of `type` inside `c`. Prop::member_alpha is the exception: `ptr` is
// then the whole colour field, while `type` is a single float and the target alpha sits in x.
Tween component_tween(Component& c, void* ptr, Prop prop, detail::Kind type, Vec4 target, double seconds) {
    TweenSystem* s = TweenSystem::current();
    Record* r = s ? s->make_for(c.go()) : nullptr;
    if (!r) return {};
    r->target.reset();  // the component is the target; its object only owns the tween
    r->prop = prop;
    r->type = type;
    r->mask = prop == Prop::member_alpha ? kX : detail::axes_of(type);
    r->has_target_comp = true;
    r->target_comp.reset(&c);
    r->ptr = ptr;
    r->to = target;
    r->duration = ticks(seconds);
    return Tween(r->id);
}

// The first live component of `o` with a registered field `name` of `type`.
Component* with_field(Object& o, const char* name, const char* type, void** ptr) {
    for (size_t i = 0; i < o.component_count(); ++i) {
        Component* c = o.component(i);
        // A component about to go away is no target, and one without class info has no fields to
        // look up.
        if (c->destroyed() || !c->class_info()) continue;
        const FieldInfo* f = c->class_info()->field(name);
        // A field with the right name but another type does not end the search; a later component
        // may still match.
        if (f && f->type == type && f->address) {
            *ptr = f->address(*c);
            return c;
        }
    }
    log::error("tween: '" + o.path() + "' has no component with a " + type + " field '" + name + "'");
    return nullptr;
}

// Finds the component by field name and then tweens that field. It serves the shortcuts that take
// just an object, so the first suitable component wins when there are several.
Tween adapter(Object& o, const char* name, detail::Kind type, Prop prop, uint8_t mask, Vec4 target,
              double seconds) {
    void* ptr = nullptr;
    // An alpha tween has the type float but lives in a colour field, so that is the type to search
    // for.
    Component* c = with_field(o, name, prop == Prop::member_alpha ? "color" : type_name(type), &ptr);
    if (!c) return {};
    Tween t = component_tween(*c, ptr, prop, type, target, seconds);
    // component_tween selected all axes of the type. For anchored_x this narrows xy (3) to x (1),
    // which keeps y out of the tween.
    if (Record* r = record(t)) r->mask = mask;
    return t;
}

// Tweens a value that belongs to no object or component: both ends are given here and the result
// goes to `fn`. `owner` is passed to the system when the record is made.
template <class T, class Fn>
Tween make_value(Bind owner, detail::Kind type, T from, T to, double seconds, Fn fn,
                 T (*unpack)(const Vec4&)) {
    TweenSystem* s = TweenSystem::current();
    Record* r = s ? s->make(Kind::tween, owner) : nullptr;
    if (!r) return {};
    r->prop = Prop::value;
    r->type = type;
    r->mask = detail::axes_of(type);
    r->from = pack(from);
    r->to = pack(to);
    r->duration = ticks(seconds);
    // The record deals in Vec4, so the wrapper turns it back into T before calling `fn`. Without
    // an `fn`, on_value stays empty.
    if (fn) r->on_value = [fn = std::move(fn), unpack](const Vec4& v) { fn(unpack(v)); };
    return Tween(r->id);
}

// Makes a record that calls a function instead of changing a value, so no property, mask or target
// is set. `seconds` is the wait for `after`, the interval for `every` and 0 for `next_frame`.
Tween make_call(Kind kind, double seconds, std::function<void()> fn, Bind owner) {
    TweenSystem* s = TweenSystem::current();
    Record* r = s ? s->make(kind, owner) : nullptr;
    if (!r) return {};
    r->duration = ticks(seconds);
    r->call = std::move(fn);
    return Tween(r->id);
}

// Stores a start value for the components in `dims` and marks them in from_mask. Components left
// unmarked have no given start.
Tween& set_from(Tween& t, Vec4 v, uint8_t dims) {
    Record* r = record(t);
    if (!r) return t;
    // A single value for a tween of one axis (rotate_z, move_y ...) is that axis.
    uint8_t bits = dims;
    // rotate_z(o, 180, 1).from(90) arrives with 90 in x and dims 1. The mask is 4, so the axis is
    // 2, and the value moves to z with bits 4.
    if (dims == kX && std::popcount(unsigned(r->mask)) == 1) {
        bits = r->mask;
        int axis = std::countr_zero(unsigned(r->mask));
        Vec4 w(0);
        w[axis] = v.x;
        v = w;
    }
    for (int i = 0; i < 4; ++i)
        if (bits & (1 << i)) r->given_from[i] = v[i];
    // Added to the earlier bits, so several from() calls combine; for the same component the last
    // one wins.
    r->from_mask |= bits;
    return t;
}

}  // namespace

// ---- the builder -----------------------------------------------------------

Tween& Tween::ease(Ease e) {
    if (Record* r = record(id_)) r->ease = e;
    return *this;
}

Tween& Tween::delay(double seconds) {
    if (Record* r = record(id_)) r->delay = ticks(seconds);
    return *this;
}

// Applies to real tweens; on a delayed or repeated call it changes nothing, so the count that
// `every` stored stays as it is.
Tween& Tween::loop(Loop kind, int cycles) {
    if (Record* r = record(id_)) {
        if (r->kind != Kind::tween) return *this;
        r->loop = kind;
        // Loop::none forces one cycle whatever count is given. Otherwise any negative count
        // becomes -1 and 0 is raised to 1.
        r->cycles = kind == Loop::none ? 1 : cycles < 0 ? -1 : std::max(cycles, 1);
    }
    return *this;
}

Tween& Tween::from(float v) { return set_from(*this, pack(v), kX); }
Tween& Tween::from(Vec2 v) { return set_from(*this, pack(v), kXY); }
Tween& Tween::from(Vec3 v) { return set_from(*this, pack(v), kXYZ); }
Tween& Tween::from(Color v) { return set_from(*this, pack(v), kAll); }

// Holds one function: a second call replaces the first. on_complete works the same way.
Tween& Tween::on_update(std::function<void(float)> fn) {
    if (Record* r = record(id_)) r->on_update = std::move(fn);
    return *this;
}

Tween& Tween::on_complete(std::function<void()> fn) {
    if (Record* r = record(id_)) r->on_complete = std::move(fn);
    return *this;
}

Tween& Tween::unscaled(bool on) {
    if (Record* r = record(id_)) r->unscaled = on;
    return *this;
}

Tween& Tween::bind(Bind owner) {
    // A record was found, so a current system exists and its pointer needs no test. replace()
    // relies on the same.
    if (Record* r = record(id_)) TweenSystem::current()->set_owner(*r, owner);
    return *this;
}

Tween& Tween::replace() {
    if (Record* r = record(id_)) TweenSystem::current()->replace_others(*r);
    return *this;
}

// ---- transforms ------------------------------------------------------------

Tween move(Object& o, Vec3 p, double s) { return object_tween(o, Prop::position, kXYZ, Vec4(p, 0), s); }
// The mask leaves z out, so the 0 in its place is not a target, unlike in the Vec3 form.
Tween move(Object& o, Vec2 p, double s) { return object_tween(o, Prop::position, kXY, Vec4(p, 0, 0), s); }
Tween move_x(Object& o, float x, double s) { return object_tween(o, Prop::position, kX, Vec4(x, 0, 0, 0), s); }
Tween move_y(Object& o, float y, double s) { return object_tween(o, Prop::position, kY, Vec4(0, y, 0, 0), s); }
Tween move_local(Object& o, Vec3 p, double s) {
    return object_tween(o, Prop::local_position, kXYZ, Vec4(p, 0), s);
}
Tween move_local(Object& o, Vec2 p, double s) {
    return object_tween(o, Prop::local_position, kXY, Vec4(p, 0, 0), s);
}
Tween move_local_x(Object& o, float x, double s) {
    return object_tween(o, Prop::local_position, kX, Vec4(x, 0, 0, 0), s);
}
Tween move_local_y(Object& o, float y, double s) {
    return object_tween(o, Prop::local_position, kY, Vec4(0, y, 0, 0), s);
}
Tween rotate(Object& o, Vec3 e, double s) { return object_tween(o, Prop::local_euler, kXYZ, Vec4(e, 0), s); }
Tween rotate_z(Object& o, float z, double s) {
    return object_tween(o, Prop::local_euler, kZ, Vec4(0, 0, z, 0), s);
}
Tween rotate_by(Object& o, float degrees, double s) {
    return object_tween(o, Prop::local_euler_by, kZ, Vec4(0, 0, degrees, 0), s);
}
Tween scale(Object& o, Vec3 v, double s) { return object_tween(o, Prop::local_scale, kXYZ, Vec4(v, 0), s); }
// The one factor becomes the target of all three axes.
Tween scale(Object& o, float k, double s) { return object_tween(o, Prop::local_scale, kXYZ, Vec4(k, k, k, 0), s); }
Tween scale_x(Object& o, float x, double s) { return object_tween(o, Prop::local_scale, kX, Vec4(x, 0, 0, 0), s); }
Tween scale_y(Object& o, float y, double s) { return object_tween(o, Prop::local_scale, kY, Vec4(0, y, 0, 0), s); }

// ---- components ------------------------------------------------------------

Tween alpha(Object& o, float a, double s) {
    return adapter(o, "color", detail::Kind::f1, Prop::member_alpha, kX, Vec4(a, 0, 0, 0), s);
}

// Works on exactly this component, where the Object form takes the first one with a colour field.
// A missing or unsuitable field is logged and gives an empty Tween.
Tween alpha(Component& c, float a, double s) {
    const FieldInfo* f = c.class_info() ? c.class_info()->field("color") : nullptr;
    if (!f || f->type != "color" || !f->address) {
        log::error("tween: component " + c.type_name() + " on '" + c.go().path() + "' has no color field 'color'");
        return {};
    }
    return component_tween(c, f->address(c), Prop::member_alpha, detail::Kind::f1, Vec4(a, 0, 0, 0), s);
}

Tween color(Object& o, Color c, double s) {
    return adapter(o, "color", detail::Kind::color, Prop::member, kAll, pack(c), s);
}
Tween volume(Object& o, float v, double s) {
    return adapter(o, "volume", detail::Kind::f1, Prop::member, kX, pack(v), s);
}
Tween anchored(Object& o, Vec2 p, double s) {
    return adapter(o, "anchored_position", detail::Kind::v2, Prop::member, kXY, pack(p), s);
}
// x is tweened as part of the two-component field, with the mask selecting it, because the field
// is registered as a whole.
Tween anchored_x(Object& o, float x, double s) {
    return adapter(o, "anchored_position", detail::Kind::v2, Prop::member, kX, Vec4(x, 0, 0, 0), s);
}
Tween anchored_y(Object& o, float y, double s) {
    return adapter(o, "anchored_position", detail::Kind::v2, Prop::member, kY, Vec4(0, y, 0, 0), s);
}

namespace {
Tween field_of(Component& c, std::string_view name, detail::Kind kind, Vec4 target, double s) {
    const FieldInfo* f = c.class_info() ? c.class_info()->field(name) : nullptr;
    // The address is untyped, so this comparison is what keeps a tween from treating the field's
    // memory as another type.
    if (!f || f->type != type_name(kind) || !f->address) {
        log::error("tween: component " + c.type_name() + " on '" + c.go().path() + "' has no " + type_name(kind) +
                   " field '" + std::string(name) + "'");
        return {};
    }
    return component_tween(c, f->address(c), Prop::member, kind, target, s);
}
}  // namespace

Tween field(Component& c, std::string_view f, float v, double s) { return field_of(c, f, detail::Kind::f1, pack(v), s); }
Tween field(Component& c, std::string_view f, Vec2 v, double s) { return field_of(c, f, detail::Kind::v2, pack(v), s); }
Tween field(Component& c, std::string_view f, Vec3 v, double s) { return field_of(c, f, detail::Kind::v3, pack(v), s); }
Tween field(Component& c, std::string_view f, Vec4 v, double s) { return field_of(c, f, detail::Kind::v4, pack(v), s); }
Tween field(Component& c, std::string_view f, Color v, double s) {
    return field_of(c, f, detail::Kind::color, pack(v), s);
}

namespace detail {

// Takes the address directly, with no lookup or type check: `kind` must describe what `member`
// points at, and `member` must belong to `c`.
Tween member(Component& c, void* member, Kind kind, Vec4 target, double seconds) {
    return component_tween(c, member, Prop::member, kind, target, seconds);
}

// Looks up the component first and then the field, so the log tells which of the two was missing.
Tween named_field(Object& o, std::string_view component, std::string_view name, Kind kind, Vec4 target,
                  double seconds) {
    Component* c = o.get_component(component);
    if (!c) {
        log::error("tween: '" + o.path() + "' has no component " + std::string(component));
        return {};
    }
    return field_of(*c, name, kind, target, seconds);
}

}  // namespace detail

// ---- values and calls ------------------------------------------------------

Tween value(Bind owner, float from, float to, double s, std::function<void(float)> fn) {
    // The type argument is written out because a lambda converts to the plain function pointer
    // `unpack` only once T is fixed; T cannot be deduced from it.
    return make_value<float>(owner, detail::Kind::f1, from, to, s, std::move(fn),
                             [](const Vec4& v) { return v.x; });
}
Tween value(Bind owner, Vec2 from, Vec2 to, double s, std::function<void(Vec2)> fn) {
    return make_value<Vec2>(owner, detail::Kind::v2, from, to, s, std::move(fn),
                            [](const Vec4& v) { return Vec2(v.x, v.y); });
}
Tween value(Bind owner, Vec3 from, Vec3 to, double s, std::function<void(Vec3)> fn) {
    return make_value<Vec3>(owner, detail::Kind::v3, from, to, s, std::move(fn),
                            [](const Vec4& v) { return Vec3(v.x, v.y, v.z); });
}
Tween value(Bind owner, Color from, Color to, double s, std::function<void(Color)> fn) {
    return make_value<Color>(owner, detail::Kind::color, from, to, s, std::move(fn),
                             [](const Vec4& v) { return Color(v.x, v.y, v.z, v.w); });
}

Tween after(double seconds, std::function<void()> fn, Bind owner) {
    return make_call(Kind::call, seconds, std::move(fn), owner);
}

// Asking for 0 calls creates no record and returns an empty Tween. A negative `times` is stored as
// -1, the same form that loop() uses.
Tween every(double interval, std::function<void()> fn, Bind owner, int times) {
    if (times == 0) return {};
    Tween t = make_call(Kind::repeat, interval, std::move(fn), owner);
    if (Record* r = record(t)) r->cycles = times < 0 ? -1 : times;
    return t;
}

Tween next_frame(std::function<void()> fn, Bind owner) { return make_call(Kind::next_frame, 0, std::move(fn), owner); }

// ---- cancelling ------------------------------------------------------------

void cancel(Object& owner) {
    if (TweenSystem* s = TweenSystem::current()) s->cancel(owner);
}

// Accepts null, so a caller can pass a pointer that may be unset.
void cancel(Object* owner) {
    if (owner) cancel(*owner);
}

void cancel(Id id) {
    if (id == 0) return;
    if (TweenSystem* s = TweenSystem::current()) s->cancel(id);
}

void cancel_all() {
    if (TweenSystem* s = TweenSystem::current()) s->cancel_all();
}

// False when there is no current system.
bool is_tweening(const Object& owner) {
    TweenSystem* s = TweenSystem::current();
    return s && s->is_tweening(owner);
}

// Finding the record is not enough; the system must also count it as alive.
bool running(Id id) {
    Record* r = record(id);
    return r && TweenSystem::current()->alive(*r);
}

}  // namespace engine::tween
