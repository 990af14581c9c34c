#include "level/vytvor_score.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/tween/tween.hpp"
#include "level/_game.hpp"

double vytvor_score::cas_posledneho_score = -1000;
double vytvor_score::prodleva = 0;

namespace {
// Scores appearing closer together than this are one batch.
constexpr double kDavka = 0.2;
constexpr double kRozostup = 0.25;
}  // namespace

void vytvor_score::start() {
    const double teraz = engine::time().time();
    // A score of an earlier level (or an earlier run of this one) is no batch
    // with this one, however soon the level was loaded after it.
    const double zaciatok_levelu = teraz - engine::time().time_since_level_load();
    const bool davka = cas_posledneho_score > zaciatok_levelu && teraz - cas_posledneho_score < kDavka;
    prodleva = davka ? prodleva + kRozostup : 0;
    cas_posledneho_score = teraz;
    engine::tween::after(
        prodleva,
        [this] {
            engine::Object* cam = engine::get().find_with_tag("MainCamera");
            auto* g = cam ? cam->get_component<_game>() : nullptr;
            if (!g) return;
            const engine::Vec3 p = go().position();
            g->pridaj_score(hodnota, p.x, p.y, true);
        },
        *this);
}

ENGINE_COMPONENT(vytvor_score, hodnota)
ENGINE_STATICS(vytvor_score, cas_posledneho_score, prodleva)
