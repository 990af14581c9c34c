#pragma once
// Test hooks for the sandbox levels (tests/scenes): they stand in for the
// people and vehicles a real level counts, and let a replayed script raise
// the counters. Never placed in a shipped level or its replays.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"

namespace fixture {

// When it starts, adds `people` to the eat goal and `vehicles` to the
// destroy goal, as placed people and counted vehicles do. Keys, on the frame
// they go down: E eats one (250 points at `poloha`), K wrecks one (200
// points), F fails the level with "food escaped", W completes it.
class test_level_hooks : public engine::Component {
public:
    int people = 0;
    int vehicles = 0;
    engine::Vec2 poloha{0, 2};  // where the score pops up

    void start() override;
    void update() override;
};

}  // namespace fixture
