#pragma once
// Stands in for the rex's mouth trigger in tests of the bite effects: it only
// holds what the mouth would have recorded as the thing to bite.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace fixture {

class test_huba : public engine::Component {
public:
    engine::ObjRef predmet_na_kusnutie;
};

}  // namespace fixture
