#pragma once
// A button of the options that steps one setting through a few choices (the
// touch sticks' size and look): the store key `kluc` holds the choice's
// number 0..n-1 (`popisy` has one label per choice; no choice, or a number
// out of range: `predvolena`). A click goes to the next choice and round;
// the text `popis` shows `nadpis` and the choice's label.
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class Text;
}

class prepni_stupen : public engine::Component {
public:
    std::string kluc;
    std::string nadpis;
    std::vector<std::string> popisy;
    int predvolena = 0;
    engine::Handle<engine::Text> popis;

    void start() override;
    void dalsi();
    void ukaz();

    // The choice stored under `kluc` among `pocet`, by the settings rule.
    static int stupen(std::string_view kluc, int pocet, int predvolena);
};
