#pragma once
// Every physics step, `target` takes this object's world position and rotation.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class odovzdaj_transform : public engine::Component {
public:
    engine::ObjRef target;

    void fixed_update() override;
};
