#pragma once
// Particle effects. Each particle is a camera-facing square with its own
// size, rotation and colour, born at the emitter's shape and moving with a
// start speed, gravity and drag.
//
// Emission runs in cycles of `duration` seconds: `emission_rate` particles a
// second plus `bursts` at times within the cycle; a looping system starts a
// new cycle at the end of each, a non-looping one stops emitting after one.
// Shapes:
//   "cone"   along the object's local +z axis, spread by shape_angle, as
//            effects are turned to face a direction in 3D ((-90, 0, 0) points
//            it up the screen); the motion is seen in the xy plane
//   "fan"    in the local xy plane around local +y, spread +-shape_angle/2
//   "circle" in the local xy plane in every direction (shape_arc degrees of it)
// A particle starts within shape_radius of the origin.
// simulation_space "local": particles move with the object; "world": they
// stay where they were born.
//
// Lifecycle: play_on_awake plays on activation; play() while playing does
// nothing; stop() ends emission and lets live particles finish; clear()
// removes live particles; is_playing() is true from play() until emission
// has ended and the last particle has died. Deactivating the object clears
// it. Randomness comes from the system's own generator (seeded from `seed`
// and the object's path), never the game's, and the simulation advances in
// the render system every frame, headless too.
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class ParticleSystem : public Renderer {
public:
    float duration = 5;
    bool looping = true;
    bool play_on_awake = true;
    float start_delay = 0;
    Vec2 start_lifetime{5, 5};   // [min, max] seconds
    Vec2 start_speed{5, 5};      // [min, max] world units / s
    Vec2 start_size{1, 1};       // [min, max] world units
    Vec2 start_rotation{0, 0};   // [min, max] degrees
    Vec2 rotation_speed{0, 0};   // [min, max] degrees / s
    Color start_color;
    bool random_color = false;   // each particle mixes start_color and start_color2
    Color start_color2;
    float gravity = 0;           // multiples of 9.81 down the screen
    float drag = 0;              // fraction of speed lost per second
    std::string simulation_space = "local";
    bool unscaled_time = false;  // runs on while the game's time is stopped (UI)
    int max_particles = 1000;
    float emission_rate = 10;    // per second
    std::vector<Vec3> bursts;    // [time, min count, max count]
    std::string shape = "cone";
    float shape_angle = 25;      // degrees
    float shape_radius = 0;
    float shape_arc = 360;
    std::vector<float> size_over_lifetime;   // multipliers, evenly spaced over the life
    std::vector<Color> color_over_lifetime;  // multipliers, evenly spaced over the life
    SpriteRef sprite;            // empty: a soft round dot
    int seed = 0;

    void play();
    void stop();
    void clear();
    void burst(int count);  // emits this many at once
    bool is_playing() const { return playing_; }
    bool is_emitting() const { return playing_ && emitting_; }
    int particle_count() const { return int(particles_.size()); }

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void advance(float dt, float unscaled_dt) override;
    void emit(DrawList& out) override;

    struct Particle {
        Vec3 pos, vel;
        float age, life, size, rot, spin;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void spawn();
    void seed_generator();
    std::vector<Particle> particles_;
    Random rng_;
    bool seeded_ = false;
    bool shape_told_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float cycle_time_ = 0;
    float delay_left_ = 0;
    float emit_carry_ = 0;
};

}  // namespace engine
