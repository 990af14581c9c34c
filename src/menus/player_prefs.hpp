#pragma once
// The player's settings, on the main camera of the menu and of every level:
// music and sound effects on or off (the mixer's "music_volume" and
// "sound_fx_volume", in dB: 0 on, -80 off, plus the menu's offsets), and the
// switches the options panel adds beside them (screen shake, flashes, touch
// controls, halting when the window loses focus). Everything lives in the
// key-value store, so a choice holds in every scene and across runs.
//
// One rule for every settings key (volba): an integer stored under it is the
// player's choice; a missing key, or one holding another kind of value (text,
// a float), is no choice, so the key's default holds. A stored volume is 0 or
// -80; any other integer found there counts as off and never reaches the
// mixer as it is.
#include <optional>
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
    // Blood: on while an integer is stored under "bleeding" (its value does not matter).
    static constexpr const char* kKrv = "bleeding";
    static bool krv();
    // The choice stored under a settings key; nullopt: none (the rule above).
    static std::optional<int> volba(std::string_view kluc);
    // Applies the switches that act on the engine (halting when unfocused).
    static void aplikuj_nastavenia();

    // Created: a new scene starts without the last one's tweens.
    void awake() override;
    // First active: the volume keys on a first run, then the volumes applied.
    void start() override;

    // Reads both volumes from the store and applies them to the toggles named
    // "music_toggle" / "sound_fx_toggle" and to the mixer.
    void nastav_tlacidla_zvuku();

    // 0 or -80 as read from the store under `kluc` (no choice: 0).
    static int hlasitost(std::string_view kluc);
};
