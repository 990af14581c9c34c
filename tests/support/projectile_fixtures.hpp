#pragma once
// Fixture components for the projectile sandbox
// (tests/scenes/projectiles_sandbox.json).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace fixture {

// A test shooter: fires through the spawner "strely" from its barrel (its
// child "ustie" unless set), every `interval` seconds after `oneskorenie`,
// `pocet` shots (0: without end). Rockets when `raketa` (of `typ_strely`).
class test_strelec : public engine::Component {
public:
    engine::ObjRef hlaven;
    int typ_strely = 11;
    bool moja_strela = true;
    bool raketa = false;
    bool navigovana = true;
    float interval = 0.1f;
    float oneskorenie = 0;
    int pocet = 0;
    float koeficient_sily_strely = 1;
    engine::Vec2 pridavok_rychlosti{0, 0};
    int vystrelene = 0;

    void start() override;
    void fixed_update() override;
    // One shot now.
    void vystrel();

private:
    float cas_ = 0, dalsi_ = 0;
};

}  // namespace fixture
