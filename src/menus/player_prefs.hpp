#pragma once
// The player's settings, on the main camera of the menu and of every level:
// music and sound effects on or off (the mixer's "music_volume" and
// "sound_fx_volume", in dB: 0 on, -80 off, plus the menu's offsets), and the
// switches the options panel adds beside them (screen shake, flashes, touch
// controls, halting when the window loses focus). Everything lives in the
// key-value store, so a choice holds in every scene and across runs.
//
// A stored volume is 0 or -80; anything else found there counts as off and
// never reaches the mixer as it is.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

class player_prefs : public engine::Component {
public:
    std::string masterMixer = "master";  // the game has one mixer; the name is for the scenes

    static int music_volume;     // 0 on, -80 off
    static int sound_fx_volume;  // 0 on, -80 off

    // The switches beyond the volumes: integers 1 on / 0 off; a missing key is
    // on, except the touch sticks, which then follow the device (a touch screen).
    static constexpr const char* kTrasenie = "screen_shake";
    static constexpr const char* kBlesky = "flashes";
    static constexpr const char* kDotyk = "touch_controls";
    static constexpr const char* kPauzaMimoOkna = "pause_unfocused";
    static bool zapnute(std::string_view kluc);
    // Applies the switches that act on the engine (halting when unfocused).
    static void aplikuj_nastavenia();

    // Created: a new scene starts without the last one's tweens.
    void awake() override;
    // First active: the volume keys on a first run, then the volumes applied.
    void start() override;

    // Reads both volumes from the store and applies them to the toggles named
    // "music_toggle" / "sound_fx_toggle" and to the mixer.
    void nastav_tlacidla_zvuku();

    // 0 or -80 as read from the store under `kluc`.
    static int hlasitost(std::string_view kluc);
};
