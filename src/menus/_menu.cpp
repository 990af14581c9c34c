#include "menus/_menu.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/base64.hpp"
#include "engine/store/store_system.hpp"
#include "level/Awesome2DCamera.hpp"

bool _menu::ukaz_hned_levelky = false;
float _menu::zmena_decibelov_sound_fx = -4;
float _menu::zmena_decibelov_music = 0;
std::string _menu::scena_po_medziscene;
int _menu::hrana_levelka = 0;
int _menu::levelka = 1;
int _menu::typ = 1;
std::vector<int> _menu::pole_hviezdy(32, 0);
std::vector<int> _menu::pole_score(32, 0);

void _menu::zemetrasenie(float trvanie, float sila) {
    engine::Object* cam = engine::get().find_with_tag("MainCamera");
    auto* script = cam ? cam->get_component<Awesome2DCamera>() : nullptr;
    if (!script) return;
    script->shakeDuration = trvanie;
    script->shakeAmount = sila;
}

ENGINE_COMPONENT(_menu)
ENGINE_STATICS(_menu, ukaz_hned_levelky, zmena_decibelov_sound_fx, zmena_decibelov_music, scena_po_medziscene,
               hrana_levelka, levelka, typ, pole_hviezdy, pole_score)

// ---- saved progress -----------------------------------------------------------

namespace {

constexpr const char* kKlucLevelka = "zubrin_levelka";
constexpr const char* kKlucTyp = "zubrin_typ";
constexpr const char* kKlucHviezdy = "zubrin_pole_hviezdy";
constexpr const char* kKlucScore = "zubrin_pole_score";
// The array kind in the first byte of a stored block; 1 is an array of int32.
constexpr uint8_t kPoleInt32 = 1;

// 32 entries, whatever came from the disk, each within `[lo, hi]`.
std::vector<int> na_32(std::vector<int> pole, const char* kluc, int lo, int hi) {
    if (pole.size() < size_t(_menu::kPocetLevelov)) {
        // A short record cannot say which levels its entries belong to.
        if (!pole.empty())
            engine::log::warning(std::string(kluc) + " has " + std::to_string(pole.size()) +
                                 " entries instead of 32; the progress starts from zero");
        return std::vector<int>(_menu::kPocetLevelov, 0);
    }
    pole.resize(_menu::kPocetLevelov);
    for (int& v : pole) v = std::clamp(v, lo, hi);
    return pole;
}

}  // namespace

void _menu::uloz_pole(const std::string& kluc, const std::vector<int>& pole) {
    std::vector<uint8_t> blok(1 + 4 * pole.size());
    blok[0] = kPoleInt32;
    for (size_t i = 0; i < pole.size(); ++i) {
        const uint32_t v = uint32_t(pole[i]);
        for (int b = 0; b < 4; ++b) blok[1 + 4 * i + size_t(b)] = uint8_t(v >> (8 * b));
    }
    engine::store().set_string(kluc, engine::base64_encode(blok));
}

std::vector<int> _menu::nacitaj_pole(const std::string& kluc) {
    auto& s = engine::store();
    if (!s.has_key(kluc)) return {};
    auto blok = engine::base64_decode(s.get_string(kluc));
    // Text that is not Base64 at all is as damaged as a block of the wrong length.
    if (!blok || blok->empty() || (blok->size() - 1) % 4 != 0) {
        engine::log::error("Corrupt preference file for " + kluc);
        return {};
    }
    if ((*blok)[0] != kPoleInt32) {
        engine::log::error(kluc + " is not a " + "Int32" + " array");
        return {};
    }
    std::vector<int> pole((blok->size() - 1) / 4);
    for (size_t i = 0; i < pole.size(); ++i) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= uint32_t((*blok)[1 + 4 * i + size_t(b)]) << (8 * b);
        pole[i] = int32_t(v);
    }
    return pole;
}

void _menu::uloz_hru() {
    auto& s = engine::store();
    s.set_int(kKlucLevelka, levelka);
    s.set_int(kKlucTyp, typ);
    uloz_pole(kKlucHviezdy, pole_hviezdy);
    uloz_pole(kKlucScore, pole_score);
    s.commit();
    engine::log::info("hra ulozena.............");
}

void _menu::nacitaj_hru() {
    auto& s = engine::store();
    // A missing or foreign value would lock every level or unlock a 33rd.
    levelka = std::clamp(s.get_int(kKlucLevelka), 1, kPocetLevelov);
    typ = s.get_int(kKlucTyp);
    pole_hviezdy = na_32(nacitaj_pole(kKlucHviezdy), kKlucHviezdy, 0, 3);
    pole_score = na_32(nacitaj_pole(kKlucScore), kKlucScore, 0, std::numeric_limits<int>::max());
    engine::log::info("hra nacitana.............");
}

void _menu::prve_nacitanie() {
    if (!engine::store().has_key(kKlucLevelka)) uloz_hru();
    nacitaj_hru();
}

namespace {
int sucet(const std::vector<int>& pole) {
    int64_t s = 0;
    for (int v : pole) s += v;
    return int(std::clamp<int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int _menu::total_score() { return sucet(pole_score); }
int _menu::total_stars() { return sucet(pole_hviezdy); }

void _menu::delete_playerprefs() {
    engine::log::warning("deleting every key of the store: progress, settings and blood are all erased");
    engine::store().delete_all();
    engine::store().commit();
    // The progress in memory goes too, or the next menu would write it straight back.
    levelka = 1;
    typ = 1;
    pole_hviezdy.assign(kPocetLevelov, 0);
    pole_score.assign(kPocetLevelov, 0);
    hrana_levelka = 0;
    scena_po_medziscene = "chyba";
    // The menu's own scene change (the cover, then the loading scene) when it
    // has one; otherwise straight to the loading scene.
    const engine::ClassInfo* c = engine::Registry::instance().find("_menu");
    if (const engine::MethodInfo* m = c ? c->method("spusti_nacitanu_scenu") : nullptr)
        m->call(*this, nullptr, nullptr);
    else
        engine::get().load_scene("_scene_medzi");
}

// The progress' operations for buttons and data, registered apart from the
// menu's own list so each half of the class keeps its registration beside it.
[[maybe_unused]] static const bool rx_methods_menu_progress = [] {
    auto& info = engine::Registry::instance().declare_raw("_menu", typeid(_menu));
    engine::detail::add_method(info, "prve_nacitanie", &_menu::prve_nacitanie);
    engine::detail::add_method(info, "delete_playerprefs", &_menu::delete_playerprefs);
    return true;
}();
