/*
 * Keeps every tween and delayed call as a record in one list and advances them once a frame from
 * after_update(), in the order they were made. make() stamps a record with the current tick of
 * both clocks, and step() derives all progress from the ticks elapsed since then, so no rounding
 * error builds up over frames. Cancelling, finishing or losing an owner only sets a record's dead
 * flag; compact() frees the records later, when no step is running. That is why callbacks may
 * freely create or cancel tweens while the list is being walked.
 */
#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace engine::tween {

ENGINE_SYSTEM(TweenSystem)

namespace {

// The running engine's system, looked up once per engine. The system forgets
// it at shutdown, so a later engine at the same address looks again.
Engine* g_engine = nullptr;
TweenSystem* g_system = nullptr;

// True for the properties reached through the record's target object; alive() then insists on that
// object, since read() and write() dereference it unchecked.
bool is_object_prop(TweenSystem::Prop p) {
    using P = TweenSystem::Prop;
    return p == P::position || p == P::local_position || p == P::local_euler || p == P::local_euler_by ||
           p == P::local_scale;
}

Vec3 xyz(const Vec4& v) { return {v.x, v.y, v.z}; }


// Writes the masked axes of `v` into `into`.
Vec3 merge(Vec3 into, const Vec4& v, uint8_t mask) {
    // Bit i of the mask stands for axis i: mask 3 takes x and y from `v` and keeps the z of
    // `into`. A w bit is ignored, as a Vec3 has none.
    for (int i = 0; i < 3; ++i)
        if (mask & (1 << i)) into[i] = v[i];
    return into;
}

}  // namespace

// Returns null when no engine runs or the engine has no tween system, so callers must check.
TweenSystem* TweenSystem::current() {
    Engine* e = Engine::current();
    if (!e) {
        log::error("tween: no engine is running");
        return nullptr;
    }
    if (e != g_engine) {
        // Remembered even if the lookup below finds nothing, so a missing system is looked up and
        // logged once rather than at every call.
        g_engine = e;
        g_system = e->system<TweenSystem>();
        if (!g_system) log::error("tween: this engine runs without the tween system; tweens are ignored");
    }
    return g_system;
}

void TweenSystem::init(Engine& e) {
    engine_ = &e;
    g_engine = nullptr;
}

void TweenSystem::shutdown(Engine&) {
    // The callbacks may hold the last references to things of the game; let
    // them go while the engine still exists.
    records_.clear();
    by_id_.clear();
    // Another engine's system may be the cached one by now; only our own entry is cleared.
    if (g_system == this) {
        g_engine = nullptr;
        g_system = nullptr;
    }
}

// ---- records ---------------------------------------------------------------

TweenSystem::Record* TweenSystem::make(Kind kind, const Bind& owner) {
    // Returns null when nothing may be scheduled. Otherwise the record is owned by records_, and
    // the raw pointer stays valid until compact() or shutdown() frees it, even if the vector
    // grows, because the vector holds unique_ptrs.
    if (owner.missing_) {
        log::warning("tween: the object to bind to is gone; nothing was scheduled");
        return nullptr;
    }
    auto r = std::make_unique<Record>();
    set_owner(*r, owner);
    // An unbound call made by the objects of a scene being discarded (from
    // their on_destroy) would outlive everything it refers to.
    if (!r->has_owner && unloading_ && &engine_->scene() == unloading_) return nullptr;
    Time& t = engine_->time();
    r->id = ++next_id_;
    r->kind = kind;
    // Both clocks are stamped because unscaled() is only called after the record exists, and
    // step() then picks the matching start.
    r->made_scaled = t.scaled_ticks();
    // Rounded in the same way as in after_update(), so the difference of the two is a whole number
    // of ticks on one scale.
    r->made_unscaled = std::llround(t.unscaled_time() * Time::kTicksPerSecond);
    r->made_frame = t.frame_count();
    Record* raw = r.get();
    records_.push_back(std::move(r));
    by_id_[raw->id] = raw;
    return raw;
}

TweenSystem::Record* TweenSystem::make_for(Object& target) {
    Record* r = make(Kind::tween, Bind(target));
    if (r) r->target.reset(&target);
    return r;
}

// Clears the previous owner first, so that rebinding leaves no trace of it. has_owner is kept
// apart from the references because they read null once the owner is gone: only the flag tells an
// unbound record from an orphaned one, which must die.
void TweenSystem::set_owner(Record& r, const Bind& b) {
    r.owner_is_comp = false;
    r.owner_comp.reset();
    r.owner.reset();
    r.has_owner = false;
    if (b.missing_) {
        r.dead = true;  // bound to something already gone: it dies with it
        return;
    }
    if (b.component_) {
        r.has_owner = true;
        r.owner_is_comp = true;
        r.owner_comp.reset(b.component_);
        // The component's object is recorded as owner too, so cancel(), is_tweening() and
        // scene_unloading() need to compare objects only.
        r.owner.reset(b.component_->object());
    } else if (b.object_) {
        r.has_owner = true;
        r.owner.reset(b.object_);
    }
}

TweenSystem::Record* TweenSystem::find(Id id) {
    auto it = by_id_.find(id);
    // Dead records stay in by_id_ until compact(), so being in the map does not mean being alive.
    return it == by_id_.end() || it->second->dead ? nullptr : it->second;
}

// Goes by owner, not by what is animated: a tween of this object that was bound elsewhere keeps
// running. The records are only marked, so this may be called from a callback in the middle of a
// step.
void TweenSystem::cancel(const Object& owner) {
    for (auto& r : records_)
        if (r->has_owner && r->owner.get() == &owner) r->dead = true;
}

namespace {
// Which transform property a record writes: world and local position are one
// (both move the object), as are the two kinds of rotation.
int transform_group(TweenSystem::Prop p) {
    using P = TweenSystem::Prop;
    switch (p) {
        case P::position:
        case P::local_position: return 1;
        case P::local_euler:
        case P::local_euler_by: return 2;
        case P::local_scale: return 3;
        default: return 0;
    }
}

// The bytes of a member a record writes: alpha is the fourth float of a colour.
std::pair<const char*, const char*> member_span(const TweenSystem::Record& r) {
    const char* p = static_cast<const char*>(r.ptr);
    // The span is bytes 12 to 16 of the colour, inside the 0 to 16 of a whole-colour tween, so the
    // two count as overlapping in replace_others().
    if (r.prop == TweenSystem::Prop::member_alpha) return {p + 3 * sizeof(float), p + 4 * sizeof(float)};
    const int n = r.type == detail::Kind::f1 ? 1 : r.type == detail::Kind::v2 ? 2 : r.type == detail::Kind::v3 ? 3 : 4;
    return {p, p + n * sizeof(float)};
}
}  // namespace

// Marks the other tweens that write something `r` writes. Transforms clash when object, group and
// at least one mask bit agree: x (1) and y (2) do not, x and xy (3) do. Members clash when their
// bytes overlap within the same component.
void TweenSystem::replace_others(const Record& r) {
    if (r.kind != Kind::tween) return;
    const int group = transform_group(r.prop);
    const bool member = r.prop == Prop::member || r.prop == Prop::member_alpha;
    if (!group && !member) return;
    for (auto& o : records_) {
        if (o.get() == &r || o->dead || o->kind != Kind::tween) continue;
        if (group) {
            if (transform_group(o->prop) != group || o->target.get() != r.target.get() || !(o->mask & r.mask)) continue;
        } else {
            if (o->prop != Prop::member && o->prop != Prop::member_alpha) continue;
            if (o->target_comp.get() != r.target_comp.get()) continue;
            auto [a0, a1] = member_span(r);
            auto [b0, b1] = member_span(*o);
            // The member's own axes as masks: a vec2 member tweened on x only shares nothing with y.
            bool overlap = a0 < b1 && b0 < a1;
            // Masks are comparable only when both records view the same member in the same way.
            // Otherwise, as with alpha against a whole colour, the byte overlap alone decides.
            if (overlap && a0 == b0 && o->prop == r.prop && o->type == r.type) overlap = (o->mask & r.mask) != 0;
            if (!overlap) continue;
        }
        o->dead = true;
    }
}

void TweenSystem::cancel(Id id) {
    if (Record* r = find(id)) r->dead = true;
}

void TweenSystem::cancel_all() {
    for (auto& r : records_) r->dead = true;
}

bool TweenSystem::is_tweening(const Object& owner) const {
    // alive() is asked as well because a record whose target has just been destroyed is not marked
    // dead until its next step.
    for (auto& r : records_)
        if (!r->dead && r->has_owner && r->owner.get() == &owner && alive(*r)) return true;
    return false;
}

size_t TweenSystem::live_count() const {
    size_t n = 0;
    for (auto& r : records_)
        if (!r->dead && alive(*r)) ++n;
    return n;
}

// Must hold before a record is read or written, as r.ptr points into a component and would dangle
// once that is gone. Things marked for destruction count as gone already.
bool TweenSystem::alive(const Record& r) const {
    if (r.has_owner) {
        Object* o = r.owner.get();
        if (!o || o->destroyed()) return false;
        if (r.owner_is_comp) {
            Component* c = r.owner_comp.get();
            if (!c || c->destroyed()) return false;
        }
    }
    if (is_object_prop(r.prop)) {
        Object* t = r.target.get();
        if (!t || t->destroyed()) return false;
    }
    if (r.has_target_comp) {
        Component* c = r.target_comp.get();
        // The component may not be marked itself when its whole object is, so both are checked.
        if (!c || c->destroyed() || c->object()->destroyed()) return false;
    }
    return true;
}

void TweenSystem::compact() {
    // remove_if keeps the order of the survivors, which is what preserves the order of making. It
    // visits each record once, so the id can be dropped from the map in the same pass.
    auto keep = std::remove_if(records_.begin(), records_.end(), [&](const std::unique_ptr<Record>& r) {
        if (!r->dead) return false;
        by_id_.erase(r->id);
        return true;
    });
    records_.erase(keep, records_.end());
}

// ---- scenes ----------------------------------------------------------------

void TweenSystem::scene_unloading(Engine&, Scene& s) {
    unloading_ = &s;
    for (auto& r : records_) {
        if (r->dead) continue;
        Object* owner = r->owner.get();
        Object* target = r->target.get();
        Component* comp = r->target_comp.get();
        // A record goes if it refers to nothing at all, or if its owner, its target or its target
        // component's object is in the scene being unloaded. One match is enough, so a persistent
        // owner does not save a tween that animates something in that scene.
        bool old = (!r->has_owner && !target && !comp) || (owner && owner->scene() == &s) ||
                   (target && target->scene() == &s) || (comp && comp->object()->scene() == &s);
        if (old) r->dead = true;
    }
    // During a step, after_update() is still indexing records_ and holds a reference into it; the
    // compact() at its end removes these records instead.
    if (!stepping_) compact();
}

void TweenSystem::scene_loaded(Engine&, Scene&) { unloading_ = nullptr; }

// ---- stepping --------------------------------------------------------------

void TweenSystem::after_update(Engine& e) {
    Time& t = e.time();
    const int64_t now_scaled = t.scaled_ticks();
    const int64_t now_unscaled = std::llround(t.unscaled_time() * Time::kTicksPerSecond);
    const int64_t frame = t.frame_count();
    stepping_ = true;
    // Records made by callbacks are appended and wait for the next frame.
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference is to the Record itself, not to the vector's slot, so it survives a
        // callback appending to records_.
        Record& r = *records_[i];
        if (!r.dead) step(r, now_scaled, now_unscaled, frame);
    }
    stepping_ = false;
    compact();
}

void TweenSystem::step(Record& r, int64_t now_scaled, int64_t now_unscaled, int64_t frame) {
    if (!alive(r)) {
        r.dead = true;
        return;
    }
    if (r.kind == Kind::next_frame) {
        // The step of the frame that made the call still comes after it, so that one is skipped:
        // made in frame 7, it runs in frame 8.
        if (frame <= r.made_frame) return;
        // Marked dead before the callback, so running() is already false inside it and the call
        // cannot fire twice.
        r.dead = true;
        if (r.call) r.call();
        if (r.on_complete) r.on_complete();
        return;
    }
    // Ticks since the delay ran out; negative while still waiting. A record made at tick 100 with
    // a delay of 30 has elapsed 5 at tick 135.
    const int64_t elapsed = (r.unscaled ? now_unscaled - r.made_unscaled : now_scaled - r.made_scaled) - r.delay;
    if (elapsed < 0) return;

    if (r.kind == Kind::call) {
        if (elapsed < r.duration) return;
        r.dead = true;
        if (r.call) r.call();
        if (r.on_complete) r.on_complete();
        return;
    }
    if (r.kind == Kind::repeat) {
        // Due times are multiples of the interval counted from the start, so lateness does not add
        // up. With an interval of 30, calls fall due at 30, 60 and 90; if a long frame jumps to
        // 95, one is made now and the overdue ones follow on the next frames, one each.
        if (r.duration > 0 && elapsed < (r.fired + 1) * r.duration) return;
        if (r.duration <= 0 && elapsed == r.last_elapsed) return;  // once a frame of game time
        r.last_elapsed = elapsed;
        ++r.fired;
        bool last = r.cycles >= 0 && r.fired >= r.cycles;
        if (last) r.dead = true;
        if (r.call) r.call();
        if (last && r.on_complete) r.on_complete();
        return;
    }

    // Comes after the delay check, so the start value is the one found when the wait is over, not
    // the one at the call.
    if (!r.started) start(r);
    if (elapsed == r.last_elapsed) return;  // frozen time writes nothing
    r.last_elapsed = elapsed;

    const bool yoyo = r.loop == Loop::yoyo;
    bool done = r.duration <= 0;
    double t = 1;
    if (!done) {
        const int64_t cycle_len = r.duration * (yoyo ? 2 : 1);
        // For a yoyo of duration 10, a cycle is 20 ticks. At elapsed 35, cycle is 1 and `in` is
        // 15, on the way back, so t = (20 - 15) / 10 = 0.5. With cycles = 2 it is done at elapsed
        // 40; a negative count is never done.
        const int64_t cycle = elapsed / cycle_len;
        done = r.cycles >= 0 && cycle >= r.cycles;
        const int64_t in = elapsed - cycle * cycle_len;
        t = in < r.duration ? double(in) / double(r.duration) : double(cycle_len - in) / double(r.duration);
    }
    // Finishing goes through its own path because at the exact end of a cycle `in` is 0, which
    // would write the start value of a restart loop instead of its target.
    if (done) {
        finish(r);
        return;
    }
    const float k = tween::ease(r.ease, float(t));
    write(r, r.from + (r.to - r.from) * k);
    if (r.on_update) r.on_update(k);
}

void TweenSystem::finish(Record& r) {
    // Exactly on the target (a yoyo ends where it began), whatever the curve.
    const bool yoyo = r.loop == Loop::yoyo;
    write(r, yoyo ? r.from : r.to);
    r.dead = true;
    if (r.on_update) r.on_update(yoyo ? 0.f : 1.f);
    if (r.on_complete) r.on_complete();
}

void TweenSystem::start(Record& r) {
    r.started = true;
    // Kept aside because r.to is rewritten below from the requested angle to the angle actually
    // interpolated to.
    Vec4 target = r.to;
    r.from = read(r);
    // Only the axes given through from() replace the value just read.
    for (int i = 0; i < 4; ++i)
        if (r.from_mask & (1 << i)) r.from[i] = r.given_from[i];
    if (r.prop == Prop::local_euler) {
        // The end angle is expressed relative to the start, so plain interpolation takes the short
        // way: from 0 to 330 the difference is -30 and r.to becomes -30.
        for (int i = 0; i < 3; ++i)
            if (r.mask & (1 << i)) r.to[i] = r.from[i] + delta_angle(r.from[i], target[i]);
    } else if (r.prop == Prop::local_euler_by) {
        r.to = r.from;
        // No wrapping here, or a whole turn would vanish: from 30 by 360 goes to 390.
        r.to.z = r.from.z + target.z;
    }
}

Vec4 TweenSystem::read(const Record& r) const {
    Object* o = r.target.get();
    switch (r.prop) {
        case Prop::position: return Vec4(o->position(), 0);
        case Prop::local_position: return Vec4(o->local_position(), 0);
        case Prop::local_euler:
        case Prop::local_euler_by: return Vec4(o->local_euler(), 0);
        case Prop::local_scale: return Vec4(o->local_scale(), 0);
        // Alpha travels in x, not w, so write() takes it from v.x.
        case Prop::member_alpha: return Vec4(static_cast<const Color*>(r.ptr)->a, 0, 0, 0);
        case Prop::member:
            switch (r.type) {
                case detail::Kind::f1: return Vec4(*static_cast<const float*>(r.ptr), 0, 0, 0);
                case detail::Kind::v2: return Vec4(*static_cast<const Vec2*>(r.ptr), 0, 0);
                case detail::Kind::v3: return Vec4(*static_cast<const Vec3*>(r.ptr), 0);
                case detail::Kind::v4: return *static_cast<const Vec4*>(r.ptr);
                case detail::Kind::color: return detail::pack(*static_cast<const Color*>(r.ptr));
            }
            break;
        case Prop::value:
        case Prop::none: break;
    }
    // Value tweens have nothing to read back, so start() keeps the start value they were made
    // with.
    return r.from;
}

// Transforms are merged into their current value at every step, so changes other code makes to the
// unmasked axes during the tween are kept.
void TweenSystem::write(Record& r, const Vec4& v) {
    Object* o = r.target.get();
    switch (r.prop) {
        case Prop::position: o->set_position(merge(o->position(), v, r.mask)); break;
        case Prop::local_position: o->set_local_position(merge(o->local_position(), v, r.mask)); break;
        case Prop::local_euler:
        case Prop::local_euler_by: o->set_local_euler(merge(o->local_euler(), v, r.mask)); break;
        case Prop::local_scale: o->set_local_scale(merge(o->local_scale(), v, r.mask)); break;
        case Prop::member_alpha: static_cast<Color*>(r.ptr)->a = v.x; break;
        case Prop::member: {
            // Only the masked parts: anchored_y leaves x to the layout.
            if (r.mask == detail::axes_of(r.type)) {
                write_member(r, v);
                break;
            }
            // A partial mask needs the member's current value, read now rather than at the start,
            // for the parts left alone.
            Vec4 w = read(r);
            for (int i = 0; i < 4; ++i)
                if (r.mask & (1 << i)) w[i] = v[i];
            write_member(r, w);
            break;
        }
        case Prop::value:
            if (r.on_value) r.on_value(v);
            break;
        case Prop::none: break;
    }
}

// Overwrites the whole member, so `v` must already hold the values of the unmasked parts.
void TweenSystem::write_member(Record& r, const Vec4& v) {
    switch (r.type) {
        case detail::Kind::f1: *static_cast<float*>(r.ptr) = v.x; break;
        case detail::Kind::v2: *static_cast<Vec2*>(r.ptr) = Vec2(v.x, v.y); break;
        case detail::Kind::v3: *static_cast<Vec3*>(r.ptr) = xyz(v); break;
        case detail::Kind::v4: *static_cast<Vec4*>(r.ptr) = v; break;
        case detail::Kind::color: *static_cast<Color*>(r.ptr) = Color(v.x, v.y, v.z, v.w); break;
    }
}

}  // namespace engine::tween
