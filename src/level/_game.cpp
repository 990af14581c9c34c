#include "level/_game.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "level/vlastnosti_leveliek_skript.hpp"
#include "people/nastav_panka_skript.hpp"

bool _game::well_done_vybehlo = false;
bool _game::failed_vybehlo = false;
int _game::pocet_eaten = 0;
int _game::pocet_destroyed = 0;
int _game::to_eat = 0;
int _game::to_destroy = 0;
bool _game::options_menu_prislo = false;

namespace {
// The day from the scene name: "level" and three digits, else 0.
// (To become `_moje::levelka_podla_sceny` when the scene utilities arrive.)
int levelka_podla_sceny() {
    const std::string& s = engine::active_scene_name();
    if (s.rfind("level", 0) != 0 || s.size() < 8) return 0;
    int l = 0;
    for (size_t i = 5; i < 8; ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        l = l * 10 + (s[i] - '0');
    }
    return l;
}
}  // namespace

void _game::awake() {
    pocet_eaten = 0;
    pocet_destroyed = 0;
    to_eat = 0;
    to_destroy = 0;
    // Each day dresses its people from its own rows of the look tables.
    const int L = levelka_podla_sceny();
    nastav_panka_skript::poradove_cislo_panka = -50;
    nastav_panka_skript::poradove_clovek = (4 * L) % 18;
    nastav_panka_skript::poradove_policajt = (3 * L) % 18;
    nastav_panka_skript::poradove_robos = (3 * L) % 6;
}

void _game::preber_vlastnosti_levelky() {}

ENGINE_COMPONENT(_game, level_eaten, level_destroyed, boss_level, vlastne_to_eat, vlastne_to_destroy, pozadie,
                 score_level)
ENGINE_EXEC_ORDER(_game, -1000)
ENGINE_STATICS(_game, well_done_vybehlo, failed_vybehlo, pocet_eaten, pocet_destroyed, to_eat, to_destroy,
               options_menu_prislo)
