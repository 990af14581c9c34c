#pragma once
// On every body of a person's ragdoll: which person the body belongs to, and
// which living limb it stands for (the ragdoll copy starts where that limb is).
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class target_skript : public engine::Component {
public:
    engine::ObjRef target;     // the person's root
    engine::ObjRef koncatina;  // the living limb (a bone of the person's skeleton)
};
