#pragma once
// A volume slider of the options panel (the music or the sound effects,
// `hudba`), beside the engine's Slider on the same object (0..100 %). Moving
// it changes the mixer at once; the store is written when the pointer lets
// go (or at once for a change from code). `popis` shows the percentage.
// The camera's `player_prefs` shows the stored level on it (ukaz).
#include "engine/core/component.hpp"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class hlasitost_slider : public engine::Component {
public:
    bool hudba = true;
    engine::Handle<engine::Slider> slider;  // the one beside it when the scene names none
    engine::Handle<engine::Text> popis;

    void start() override;
    // on_value_changed of the slider.
    void posun();
    // Shows `percent` without storing it.
    void ukaz(int percent);
    void on_pointer_up(const engine::PointerEvent& e) override;

private:
    engine::Slider* posuvnik();
    void popis_ukaz(int percent);
    bool tahane_ = false;  // moved since the press, not yet stored
};
