#include "menus/_menu.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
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
