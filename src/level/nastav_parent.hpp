#pragma once
// Moves its object under `target` when it first becomes active (keeping
// where it stands in the world).
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class nastav_parent : public engine::Component {
public:
    engine::ObjRef target;

    void start() override;
};
