/*
 * Simulates and draws short-lived textured squares. advance() emits new particles for the elapsed
 * time, then moves, ages and removes the live ones; emit() turns what is left into quads. Two
 * flags carry the state: emitting_ says that cycles are running, playing_ that there is still
 * something to advance, so a stopped system goes on until its last particle dies. Particles are
 * stored in the space they are simulated in, so spawning, gravity and drawing must agree on
 * simulation_space.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace {
constexpr float kDeg = 3.14159265f / 180.0f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Samples evenly spaced keys at t, clamped to 0..1: three keys at t = 0.75 give x = 1.5, halfway
// between keys[1] and keys[2]. The index stops at the last key but one, so t = 1 blends fully to
// the last key without reading past it.
template <class T, class Mix>
T curve(const std::vector<T>& keys, float t, T none, Mix mix) {
    if (keys.empty()) return none;
    if (keys.size() == 1) return keys[0];
    float x = std::clamp(t, 0.0f, 1.0f) * float(keys.size() - 1);
    size_t i = std::min(size_t(x), keys.size() - 2);
    return mix(keys[i], keys[i + 1], x - float(i));
}

Color mix_color(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
}  // namespace

void ParticleSystem::seed_generator() {
    // The object's path keeps two effects of a scene apart and a replay the same.
    uint32_t h = 2166136261u ^ uint32_t(seed);
    for (unsigned char c : go().path()) h = (h ^ c) * 16777619u;
    rng_.init(h);
    seeded_ = true;
}

void ParticleSystem::awake() {
    seed_generator();
    track_as_effect();
}

void ParticleSystem::on_enable() {
    if (play_on_awake) play();
}

void ParticleSystem::on_disable() {
    particles_.clear();
    playing_ = emitting_ = false;
}

// A system that was stopped but still has live particles passes the check and begins a new cycle,
// delay included, while the old particles live on.
void ParticleSystem::play() {
    if (!seeded_) seed_generator();
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    cycle_time_ = 0;
    emit_carry_ = 0;
    delay_left_ = start_delay;
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

// Sets playing_ but not emitting_, so advance() ages these particles and ends when they are gone,
// without starting the steady emission.
void ParticleSystem::burst(int count) {
    if (!seeded_) seed_generator();
    for (int i = 0; i < count; ++i) spawn();
    if (count > 0 && !playing_) playing_ = true;
}

void ParticleSystem::spawn() {
    if (int(particles_.size()) >= max_particles) return;
    Particle p{};
    Vec3 dir{0, 1, 0};
    Vec3 at{0, 0, 0};
    // The square root spreads the starts evenly over the disc's area: a value of 0.25 gives half
    // the radius, and that inner disc holds a quarter of the area.
    float r = shape_radius > 0 ? shape_radius * std::sqrt(rng_.value()) : 0;
    if (shape == "fan") {
        // 90 degrees is local +y, so a shape_angle of 30 gives directions from 75 to 105 degrees.
        float a = (90 + rng_.range(-shape_angle * 0.5f, shape_angle * 0.5f)) * kDeg;
        dir = {std::cos(a), std::sin(a), 0};
        at = dir * r;
    } else if (shape == "circle") {
        float a = rng_.range(0.0f, shape_arc) * kDeg;
        dir = {std::cos(a), std::sin(a), 0};
        at = dir * r;
    } else {
        if (shape != "cone" && !shape_told_) {
            log::error("'" + go().path() + "': particle shape '" + shape + "' is none of cone, fan, circle");
            shape_told_ = true;
        }
        float az = rng_.range(0.0f, 360.0f) * kDeg;
        // The tilt grows with the distance from the axis: with shape_angle 25, a particle born
        // halfway out leans 12.5 degrees. A point emitter has no such distance and takes a random
        // share.
        float t = shape_radius > 0 ? r / shape_radius : rng_.value();
        float tilt = shape_angle * t * kDeg;
        dir = {std::sin(tilt) * std::cos(az), std::sin(tilt) * std::sin(az), std::cos(tilt)};
        at = Vec3(std::cos(az), std::sin(az), 0) * r;
    }
    float speed = rng_.range(start_speed.x, start_speed.y);
    // The floor keeps life above zero, because emit() divides the age by it.
    p.life = std::max(rng_.range(start_lifetime.x, start_lifetime.y), 1e-3f);
    p.size = rng_.range(start_size.x, start_size.y);
    p.rot = rng_.range(start_rotation.x, start_rotation.y);
    p.spin = rng_.range(rotation_speed.x, rotation_speed.y);
    p.color = random_color ? mix_color(start_color, start_color2, rng_.value()) : start_color;
    if (simulation_space == "world") {
        p.pos = go().drawn_point(at);  // born where the emitter is drawn
        p.vel = go().transform_direction(dir) * speed;
    } else {
        p.pos = at;
        p.vel = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(float dt, float unscaled_dt) {
    float step = unscaled_time ? unscaled_dt : dt;
    if (!playing_ || step <= 0) return;
    if (emitting_) {
        float t = step;
        if (delay_left_ > 0) {
            float used = std::min(delay_left_, t);
            delay_left_ -= used;
            t -= used;
        }
        float cycle = std::max(duration, 1e-3f);
        // A step may cross the end of a cycle, so it is split there. With duration 5, cycle_time_
        // 4.5 and t = 1, the spans are 4.5 to 5 and then 0 to 0.5, and a looping system also fires
        // the bursts at the start of the new cycle.
        while (t > 0 && emitting_) {
            float span = std::min(t, cycle - cycle_time_);
            float from = cycle_time_, to = cycle_time_ + span;
            // The range includes its start but not its end, so a burst lying where two spans meet
            // fires once. A maximum below the minimum counts as the minimum: [0, 10, 0] emits 10.
            for (const auto& b : bursts)
                if (b.x >= from && b.x < to) {
                    int lo = int(b.y), hi = int(std::max(b.y, b.z));
                    int n = lo == hi ? lo : rng_.range(lo, hi + 1);
                    for (int i = 0; i < n; ++i) spawn();
                }
            // The fraction left over waits for later steps: 10 a second at steps of 0.016 adds
            // 0.16 each time, so the first particle comes on the seventh.
            emit_carry_ += emission_rate * span;
            while (emit_carry_ >= 1) {
                spawn();
                emit_carry_ -= 1;
            }
            cycle_time_ = to;
            t -= span;
            if (cycle_time_ >= cycle - 1e-6f) {
                if (looping) cycle_time_ = 0;
                else emitting_ = false;
            }
            // A span of zero would never use up t, and the loop would not end.
            if (span <= 0) break;
        }
    }
    Vec3 g{0, -9.81f * gravity, 0};
    if (simulation_space != "world" && gravity != 0) {
        // Gravity pulls down the screen whatever the effect's own turn.
        g = go().inverse_transform_direction(g);
        Vec3 s = go().lossy_scale();
        // The object's matrix scales local movement when it is drawn, so the pull is divided by
        // the scale first: at scale 2, half the local pull falls at the same speed on screen.
        if (s.x != 0 && s.y != 0) g = {g.x / std::abs(s.x), g.y / std::abs(s.y), g.z};
    }
    // Drag 2 over a step of 0.1 keeps 0.8 of the velocity. The floor at 0 stops a long step from
    // turning the particle round.
    float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * step) : 1.0f;
    for (auto& p : particles_) {
        p.age += step;
        p.vel = (p.vel + g * step) * keep;
        p.pos += p.vel * step;
        p.rot += p.spin * step;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::emit(DrawList& out) {
    if (particles_.empty()) return;
    TextureId tex = out.soft_dot();
    // v runs from 1 at the bottom corners to 0 at the top ones, because texture rows are stored
    // top to bottom.
    Vec2 uv0{0, 1}, uv1{1, 0};
    if (!sprite.empty()) {
        const SpriteInfo* s = sprite_info(sprite);
        if (s->ok) {
            SpriteRegion reg = out.sprite(*s);
            if (reg.ok) tex = reg.texture, uv0 = reg.uv0, uv1 = reg.uv1;
        }
    }
    out.set_texture(tex);
    bool world = simulation_space == "world";
    const Mat4 m = go().drawn_matrix();
    // World particles already have world sizes. Local ones take the x scale alone, which keeps
    // them square under an uneven scale.
    float scale = world ? 1.0f : std::abs(go().lossy_scale().x);
    Vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    for (const auto& p : particles_) {
        float t = p.age / p.life;
        float size = p.size * scale * curve(size_over_lifetime, t, 1.0f, lerp);
        if (size <= 0) continue;
        Color c = p.color;
        Color k = curve(color_over_lifetime, t, Color::white(), mix_color);
        c = {c.r * k.r * color.r, c.g * k.g * color.g, c.b * k.b * color.b, c.a * k.a * color.a};
        Vec2 at = world ? Vec2(p.pos.x, p.pos.y) : Vec2(m * Vec4(p.pos, 1));
        float h = size * 0.5f, a = p.rot * kDeg;
        // ay is ax turned by 90 degrees, so the corners form a turned square, listed
        // counter-clockwise from the bottom left.
        Vec2 ax{std::cos(a) * h, std::sin(a) * h}, ay{-ax.y, ax.x};
        Vec2 q[4] = {at - ax - ay, at + ax - ay, at + ax + ay, at - ax + ay};
        out.quad(q, uv, c);
    }
}

ENGINE_COMPONENT(ParticleSystem, duration, looping, play_on_awake, start_delay, start_lifetime, start_speed, start_size,
                 start_rotation, rotation_speed, start_color, random_color, start_color2, gravity, drag,
                 simulation_space, unscaled_time, max_particles, emission_rate, bursts, shape, shape_angle,
                 shape_radius, shape_arc, size_over_lifetime, color_over_lifetime, sprite, seed)
ENGINE_COMPONENT_BASE(ParticleSystem, Renderer)
ENGINE_METHODS(ParticleSystem, play, stop, clear)

}  // namespace engine
