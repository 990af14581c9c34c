/*
 * Keeps the two volumes and the option switches in step between the key-value store, the engine
 * and the panel's widgets. start fills in missing volume keys and then loads both volumes into the
 * statics, while a later change enters through nastav_hlasitost, which updates the static and the
 * store together. Both paths end in ukaz_hlasitosti, which reads the statics and not the store, so
 * these must be set before it runs.
 */
#include "menus/player_prefs.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/screen.hpp"
#include "engine/store/store_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "level/_ovladanie.hpp"
#include "menus/_menu.hpp"
#include "menus/hlasitost_slider.hpp"
#include "menus/klavesy.hpp"
#include "menus/prepni_button.hpp"

int player_prefs::music_volume = 0;
int player_prefs::sound_fx_volume = 0;

namespace {
constexpr int kVypnute = player_prefs::kTicho;
// Half as loud every this many decibels down.
constexpr double kPolovicaDb = 10.0;
}

// Whole decibels are coarse near the top: 96 % is -0.59 dB and rounds to -1, which percenta turns
// back into 93 %, and from 97 % up the result is 0.
int player_prefs::decibely(int percent) {
    if (percent <= 0) return kVypnute;
    if (percent >= 100) return 0;
    const double db = kPolovicaDb * std::log2(percent / 100.0);
    // The lower bound keeps an audible percentage apart from the silence value; 1 % gives -66,
    // well above it.
    return std::max(kVypnute + 1, int(std::lround(db)));
}

int player_prefs::percenta(int db) {
    if (db <= kVypnute) return 0;
    if (db >= 0) return 100;
    // Anything above the silence shows at least 1 %, so it reads as sound.
    return std::max(1, int(std::lround(100.0 * std::exp2(db / kPolovicaDb))));
}

std::optional<int> player_prefs::volba(std::string_view kluc) {
    const auto& s = engine::store();
    auto it = s.entries().find(kluc);
    if (it == s.entries().end()) return std::nullopt;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return std::nullopt;
}

int player_prefs::hlasitost(std::string_view kluc) {
    const auto v = volba(kluc);
    if (!v) return 0;
    return *v >= kVypnute && *v <= 0 ? *v : kVypnute;
}

bool player_prefs::zapnute(std::string_view kluc) {
    if (auto v = volba(kluc)) return *v != 0;
    // Until chosen, the touch sticks show where there is a touch screen (the sticks' own rule).
    return kluc == kDotyk ? engine::screen::has_touch_screen() : true;
}

bool player_prefs::krv() { return volba(kKrv).has_value(); }

void player_prefs::aplikuj_nastavenia() { engine::screen::set_halt_when_unfocused(zapnute(kPauzaMimoOkna)); }

void player_prefs::awake() {
    if (engine::active_scene_name() != "scene_created") engine::tween::cancel_all();
}

void player_prefs::start() {
    // A volume with no choice stored (a first run, a store just erased, a
    // value of another kind) is written as on, whatever the statics still
    // say from before an erase.
    auto& s = engine::store();
    bool zapisane = false;
    for (const char* kluc : {kHudba, kEfekty})
        if (!volba(kluc)) {
            s.set_int(kluc, 0);
            zapisane = true;
        }
    // One commit covers both keys, and a start that finds both choices stored commits nothing.
    if (zapisane) s.commit();
    nastav_tlacidla_zvuku();
    aplikuj_nastavenia();
    klavesy::aplikuj();
}

void player_prefs::nastav_tlacidla_zvuku() {
    music_volume = hlasitost(kHudba);
    sound_fx_volume = hlasitost(kEfekty);
    ukaz_hlasitosti();
}

// A widget the scene lacks is skipped, and the mixer is set regardless, so this also works where
// there is no options panel.
void player_prefs::ukaz_hlasitosti() {
    for (auto [meno, hodnota] : {std::pair{"music_toggle", music_volume}, std::pair{"sound_fx_toggle", sound_fx_volume}}) {
        engine::Object* o = engine::find_any(meno);
        auto* t = o ? o->get_component<prepni_button>() : nullptr;
        if (!t) continue;
        t->zapnuty = hodnota > kVypnute;
        if (auto* img = t->obrazok()) img->sprite = t->zapnuty ? t->myFirstImage : t->mySecondImage;
    }
    for (auto [meno, hodnota] : {std::pair{"music_slider", music_volume}, std::pair{"sound_fx_slider", sound_fx_volume}}) {
        engine::Object* o = engine::find_any(meno);
        if (auto* h = o ? o->get_component<hlasitost_slider>() : nullptr) h->ukaz(percenta(hodnota));
    }
    // The menu's offset is added only on the way to the mixer, so the static and the store keep
    // the player's plain value: -10 with an offset of -5 is sent as -15.
    engine::set_mixer_parameter("music_volume", _menu::zmena_decibelov_music + float(music_volume));
    engine::set_mixer_parameter("sound_fx_volume", _menu::zmena_decibelov_sound_fx + float(sound_fx_volume));
}

void player_prefs::nastav_hlasitost(bool hudba, int db, bool commit) {
    db = std::clamp(db, kVypnute, 0);
    (hudba ? music_volume : sound_fx_volume) = db;
    auto& s = engine::store();
    s.set_int(hudba ? kHudba : kEfekty, db);
    // Silence is not recorded as a level to return to: going from -20 to -80 leaves -20 under this
    // key, and prepni_button::prepni reads it when switching on again.
    if (db > kVypnute) s.set_int(hudba ? kHudbaPredStlmenim : kEfektyPredStlmenim, db);
    if (commit) s.commit();
    ukaz_hlasitosti();
}

ENGINE_COMPONENT(player_prefs, masterMixer)
ENGINE_METHODS(player_prefs, nastav_tlacidla_zvuku)
ENGINE_STATICS(player_prefs, music_volume, sound_fx_volume)
