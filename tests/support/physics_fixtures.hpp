#pragma once
// Components for the physics fixtures (tests/scenes/physics_*.json and the
// scenes written by tests/engine/physics). They log into lifecycle_log().
#include <string>

#include "engine/core/component.hpp"
#include "engine/physics/physics.hpp"

namespace fixture {

// Logs contact callbacks as "label:trigger_enter:other" or
// "label:collision_enter:other" (stays only with `log_stay`), and keeps the
// details of the last collision.
class test_contact_log : public engine::Component {
public:
    std::string label = "?";
    bool log_stay = false;
    int enters = 0;
    int stays = 0;
    int exits = 0;
    // The last collision callback.
    std::string last_own;
    bool last_enabled = true;
    int last_points = 0;
    engine::Vec2 last_normal{0, 0};
    engine::Vec2 last_point{0, 0};
    engine::Vec2 last_relative_velocity{0, 0};
    engine::Vec2 enter_relative_velocity{0, 0};  // of the last enter

    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_stay(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;
    void on_collision_enter(const engine::Collision2D& c) override;
    void on_collision_stay(const engine::Collision2D& c) override;
    void on_collision_exit(const engine::Collision2D& c) override;

private:
    void note(const char* what, const engine::Collider2D& other);
    void keep(const engine::Collision2D& c);
};

// Moves its object round a circle about `centre` (local space) every fixed
// step, as an animated bone would carry a detector.
class test_wobble : public engine::Component {
public:
    engine::Vec2 centre{0, 0};
    float radius = 0.3f;
    float turns_per_second = 1;
    int steps = 0;

    void fixed_update() override;
};

// Does something rough to the world the moment a contact begins.
class test_contact_chaos : public engine::Component {
public:
    // "destroy_other", "destroy_self", "hinge_to_other", "disable_own",
    // "deactivate_other", "kick", "copy_self", "kinematic_other"
    std::string mode = "destroy_other";
    int fired = 0;

    void on_collision_enter(const engine::Collision2D& c) override;
    void on_trigger_enter(engine::Collider2D& other) override;

private:
    void act(engine::Collider2D& own, engine::Collider2D& other);
};

}  // namespace fixture
