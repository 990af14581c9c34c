/*
 * Flips one of two sound channels, chosen by the object's name, in the mixer, the image and the
 * store. prepni makes its own changes first, then has player_prefs, if one was found, reread the
 * store and bring the toggles and the mixer in line.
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
    // Looked up on first need, so player_prefs can ask for the image even before this component's
    // start has run.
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
    // An unknown name leaves before the flip, so state and picture stay matched.
    if (!hudba && n != "sound_fx_btn" && n != "sound_fx_toggle") return;
    zapnuty = !zapnuty;
    const char* parameter = hudba ? "music_volume" : "sound_fx_volume";
    const char* kluc = hudba ? "zubrin_music_volume" : "zubrin_sound_fx_volume";
    const float posun = hudba ? _menu::zmena_decibelov_music : _menu::zmena_decibelov_sound_fx;
    engine::set_mixer_parameter(parameter, zapnuty ? posun : -80.0f);
    if (auto* img = obrazok()) img->sprite = zapnuty ? myFirstImage : mySecondImage;
    // Stored before the refresh below, which rereads this key and would otherwise bring the old
    // state back.
    engine::store().set_int(kluc, zapnuty ? 0 : -80);
    engine::store().commit();
    if (pp) pp->nastav_tlacidla_zvuku();
}

ENGINE_COMPONENT(prepni_button, myFirstImage, mySecondImage, masterMixer, pp, zapnuty, image)
ENGINE_METHODS(prepni_button, prepni)
