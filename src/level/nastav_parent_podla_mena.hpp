#pragma once
// Moves its object under the object named `target` when it first becomes
// active (keeping where it stands in the world).
#include <string>

#include "engine/core/component.hpp"

class nastav_parent_podla_mena : public engine::Component {
public:
    std::string target;

    void start() override;
};
