#pragma once
// Fixture components for the animation fixtures (tests/scenes/anim_*.json):
// a figure that walks and a target that circles in front of it.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace fixture {

// Walks its object along +x: stands for `idle_time` seconds, then walks at
// `speed`, and tells the animator its speed ("Speed") every frame.
class test_walker_drive : public engine::Component {
public:
    float speed = 1.2f;
    float idle_time = 0.5f;
    float walked = 0;  // world units so far

    void update() override;
};

// Circles around a point `offset` from `follow` in late_update, as the rex
// places its head target after all per-frame work.
class test_orbit_target : public engine::Component {
public:
    engine::ObjRef follow;
    engine::Vec2 offset{1.5f, 1.6f};
    engine::Vec2 radius{0.6f, 0.9f};
    float period = 2.0f;  // seconds per turn

    void late_update() override;
};

// Reads `target`'s local x in late_update, with the time it read it at: what
// game code placing IK targets there sees of the animated pose.
class test_pose_probe : public engine::Component {
public:
    engine::ObjRef target;
    float seen_x = 0;
    float seen_at = 0;  // time since the level loaded
    int reads = 0;

    void late_update() override;
};

}  // namespace fixture
