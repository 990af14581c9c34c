#pragma once
// Follows `target` at the distance it had at the start, from outside the
// hierarchy (the object leaves its parent, so it keeps its own rotation and
// scale). When the target is gone or inactive, the follower goes too.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class kopiruj_polohu_skript : public engine::Component {
public:
    engine::ObjRef target;
    engine::Vec2 offset{0, 0};  // target minus own position, taken at the start

    void start() override;
    void update() override;
};
