#pragma once
// Fixture components for the finish level (tests/scenes/finish_level.json):
// a carrier that goes on a key, and the swallow of a held person, standing in
// for the rex's mouth in scenes that only need its result.
#include <string>

#include "engine/core/component.hpp"

namespace fixture {

// On the key `kluc`: "znic" destroys the object, "vypni" switches it off,
// "skry" hides its sprite.
class test_zmizni : public engine::Component {
public:
    std::string kluc = "x";
    std::string sposob = "znic";

    void update() override;
    void zmizni();
};

// On the rex: swallowing the person held in the mouth counts it and pays 250,
// and the mouth shuts.
class test_prehltnutie : public engine::Component {
public:
    int pocet = 0;  // swallowed so far

    void prehltni_panka();
};

}  // namespace fixture
