#pragma once
// Fixture components for the rex sandbox (tests/scenes/rex_sandbox.json): a
// plain follow camera standing in for the level camera, parallax layers that
// ride with it, and a zone that gives the rex a low ceiling.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"

namespace fixture {

// Follows `target` after the rex's late work: `offset` above it, leading
// `lead` units the way the rex faces (eased), kept inside the scene objects
// "border_left" and "border_right".
class test_rex_kamera : public engine::Component {
public:
    engine::ObjRef target;
    engine::Vec2 offset{0, 1.5f};
    float lead = 2.5f;
    float lead_rate = 2.5f;  // how fast the lead swings round, per second
    float current_lead = 0;

    void start() override;
    void late_update() override;

private:
    void place(float dt);
    float left_ = -1e9f, right_ = 1e9f;
};

// Rides with the main camera by `posuv` (1: fixed to the camera, 0: fixed to
// the world) in x and `posuv_y` in y.
class test_parallax : public engine::Component {
public:
    float posuv = 0.5f;
    float posuv_y = 0.8f;

    void start() override;
    void late_update() override;

private:
    engine::Vec3 own0_{0, 0, 0}, cam0_{0, 0, 0};
    bool ready_ = false;
};

// While "trex" is inside, it has a low ceiling at `strop_y` (world height).
class test_strop_zona : public engine::Component {
public:
    float strop_y = 0;

    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;
};

// Put beside the rex's animation-event receiver: logs every sound event as
// "rex:sound:NAME" and every dust event as "rex:dust" into lifecycle_log().
class test_rex_eventy : public engine::Component {
public:
    void zahraj_shoot(std::string zvuk);
    void vytvor_prach_landing();
};

// Hurts the rex as a damage source does when the key "h" goes down: `uder`
// off its life, then its pain.
class test_rex_zranenie : public engine::Component {
public:
    float uder = 25;

    void update() override;
};

}  // namespace fixture
