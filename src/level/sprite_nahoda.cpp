/*
 * Picks an index at start and passes that sprite to ukaz, which is static so that sprite_poradie
 * can share it.
 */
#include "level/sprite_nahoda.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "level/_moje.hpp"

void sprite_nahoda::ukaz(engine::Object& o, const engine::SpriteRef& s) {
    // A sprite renderer goes before a UI image; an object with neither is left as it is.
    if (auto* sr = o.get_component<engine::SpriteRenderer>()) sr->sprite = s;
    else if (auto* im = o.get_component<engine::Image>()) im->sprite = s;
}

void sprite_nahoda::start() {
    if (obrazky.empty()) {
        engine::log::info("CHYBA !!!  nemas priradene ziadne obrazky!!!");
        return;
    }
    // The list is not empty here, so the upper bound is at least 0.
    ukaz(go(), obrazky[size_t(_moje::random_range(0, int(obrazky.size()) - 1))]);
}

ENGINE_COMPONENT(sprite_nahoda, obrazky)
