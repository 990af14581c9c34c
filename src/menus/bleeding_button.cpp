/*
 * Keeps the blood toggle's picture and the scene's blood splashes in step with the stored choice.
 * start gathers the splashes and reads the choice; prepni flips it, stores it and commits. Both
 * show the result through ukaz, which works from zapnuty alone, so that has to be set first.
 */
#include "menus/bleeding_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/graphic.hpp"
#include "level/_moje.hpp"
#include "menus/player_prefs.hpp"

namespace {
void zaloguj() { _moje::print_orange(std::string("bleeding: ") + (player_prefs::krv() ? "yes" : "no")); }
}  // namespace

void bleeding_button::start() {
    image = go().get_component<engine::Image>();
    zaloguj();
    flaky_blood.clear();
    // Searching from position 0 matches only at the start of a name, so "Blood01" is taken and
    // "OldBlood01" is not.
    for (auto* sr : engine::get().find_components<engine::SpriteRenderer>(true))
        if (sr->go().name().rfind("Blood0", 0) == 0) flaky_blood.push_back(sr);
    zapnuty = player_prefs::krv();
    ukaz();
}

void bleeding_button::prepni() {
    const bool bolo = zapnuty;
    zapnuty = !zapnuty;
    if (bolo) engine::store().delete_key("bleeding");
    else engine::store().set_int("bleeding", 1);
    ukaz();
    engine::store().commit();
    zaloguj();
}

void bleeding_button::ukaz() {
    if (image) image->sprite = zapnuty ? image_on : image_off;
    for (auto& f : flaky_blood)
        if (f) f->set_enabled(zapnuty);
}

ENGINE_COMPONENT(bleeding_button, image_on, image_off, zapnuty, image, flaky_blood)
ENGINE_METHODS(bleeding_button, prepni)
