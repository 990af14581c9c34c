#include "level/_game.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "level/vlastnosti_leveliek_skript.hpp"

bool _game::well_done_vybehlo = false;
bool _game::failed_vybehlo = false;
int _game::pocet_eaten = 0;
int _game::pocet_destroyed = 0;
int _game::to_eat = 0;
int _game::to_destroy = 0;
bool _game::options_menu_prislo = false;

void _game::awake() {
    pocet_eaten = 0;
    pocet_destroyed = 0;
    to_eat = 0;
    to_destroy = 0;
}

void _game::preber_vlastnosti_levelky() {}

ENGINE_COMPONENT(_game, level_eaten, level_destroyed, boss_level, vlastne_to_eat, vlastne_to_destroy, pozadie,
                 score_level)
ENGINE_EXEC_ORDER(_game, -1000)
ENGINE_STATICS(_game, well_done_vybehlo, failed_vybehlo, pocet_eaten, pocet_destroyed, to_eat, to_destroy,
               options_menu_prislo)
