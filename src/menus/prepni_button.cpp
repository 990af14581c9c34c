/*
 * Turns a click into a mute or an unmute of one volume. prepni picks the volume by the object's
 * name, works out the level in decibels and passes it to player_prefs, which stores it and updates
 * the mixer.
 */
#include "menus/prepni_button.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/graphic.hpp"
#include "menus/_menu.hpp"
#include "menus/player_prefs.hpp"

bool prepni_button::je_hudba() const {
    const std::string& n = go().name();
    return n == "music_btn" || n == "music_toggle";
}

engine::Image* prepni_button::obrazok() {
    if (!image) image = go().get_component<engine::Image>();
    return image.get();
}

void prepni_button::start() {
    obrazok();
    if (!pp)
        if (engine::Object* cam = engine::get().find_with_tag("MainCamera")) pp = cam->get_component<player_prefs>();
}

void prepni_button::prepni() {
    const std::string& n = go().name();
    const bool hudba = je_hudba();
    // An object with another name is left before its state flips, so it changes nothing.
    if (!hudba && n != "sound_fx_btn" && n != "sound_fx_toggle") return;
    zapnuty = !zapnuty;
    // Off is the silence; on again is the slider's level from before the mute
    // (full when there was none, or when it was silent itself).
    int db = player_prefs::kTicho;
    if (zapnuty) {
        db = 0;
        const auto pred = player_prefs::volba(hudba ? player_prefs::kHudbaPredStlmenim : player_prefs::kEfektyPredStlmenim);
        if (pred && *pred > player_prefs::kTicho && *pred < 0) db = *pred;
    }
    // Set here as well because player_prefs refreshes only the objects named "_toggle", not the
    // "_btn" ones.
    if (auto* img = obrazok()) img->sprite = zapnuty ? myFirstImage : mySecondImage;
    player_prefs::nastav_hlasitost(hudba, db, true);
    // Reads the store back, so it must follow the write above.
    if (pp) pp->nastav_tlacidla_zvuku();
}

ENGINE_COMPONENT(prepni_button, myFirstImage, mySecondImage, masterMixer, pp, zapnuty, image)
ENGINE_METHODS(prepni_button, prepni)
