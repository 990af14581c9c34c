#pragma once
// On an explosion ("vybuch_moj"): once shown, it lets its flash, fire and
// smoke run and then destroys itself, wherever it has been moved (a rocket,
// a wreck or a bottle leave theirs behind under "bordel").
#include "engine/core/component.hpp"

class vybuch_skript : public engine::Component {
public:
    float trvanie = 3;  // seconds from being shown to being gone

    void start() override;
};
