#pragma once
// The player's settings, on the main camera of the menu and of every level:
// the music and sound-effects volumes (the mixer's "music_volume" and
// "sound_fx_volume", in dB: 0 full, -80 silent, plus the menu's offsets), and the
// switches the options panel adds beside them (screen shake, flashes, touch
// controls, halting when the window loses focus). Everything lives in the
// key-value store, so a choice holds in every scene and across runs.
//
// One rule for every settings key (volba): an integer stored under it is the
// player's choice; a missing key, or one holding another kind of value (text,
// a float), is no choice, so the key's default holds. A stored volume is whole
// decibels from -80 (silent) to 0 (full); an integer outside that range counts
// as silent and never reaches the mixer as it is.
//
// The volume sliders show 0..100 % of loudness: every 10 dB down sounds half
// as loud, so 50 % is -10 dB, 25 % -20 dB, 1 % about -66 dB, and 0 % is the
// silence of -80 dB (decibely / percenta).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

class player_prefs : public engine::Component {
public:
    std::string masterMixer = "master";  // the game has one mixer; the name is for the scenes

    static int music_volume;     // dB, 0 full .. -80 silent
    static int sound_fx_volume;  // dB, 0 full .. -80 silent
    static constexpr int kTicho = -80;
    // The volume keys, and the level a mute button goes back to (dB; the
    // slider's level before the mute; none: full).
    static constexpr const char* kHudba = "zubrin_music_volume";
    static constexpr const char* kEfekty = "zubrin_sound_fx_volume";
    static constexpr const char* kHudbaPredStlmenim = "music_volume_before_mute";
    static constexpr const char* kEfektyPredStlmenim = "sound_fx_volume_before_mute";
    // A slider's 0..100 % as whole decibels, and back (rounded to whole percent).
    static int decibely(int percent);
    static int percenta(int decibely);
    // Stores a volume (dB) under the music or the effects key, applies it to the
    // mixer and shows it on the panel's toggles and sliders. `commit`: write the
    // store now (false while a slider is being dragged).
    static void nastav_hlasitost(bool hudba, int decibely, bool commit);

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
    // "music_toggle" / "sound_fx_toggle", the sliders "music_slider" /
    // "sound_fx_slider" and to the mixer.
    void nastav_tlacidla_zvuku();
    static void ukaz_hlasitosti();

    // The volume in dB as read from the store under `kluc` (no choice: 0).
    static int hlasitost(std::string_view kluc);
};
