/*
 * Marks the piece broken and switches off its sprite renderer and every collider on the same
 * object, while the object itself stays active.
 */
#include "mechanisms/rozbitie.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"

void rozbitie::rozbitie_dreva() {
    rozbite = true;
    if (auto* s = go().get_component<engine::SpriteRenderer>()) s->set_enabled(false);
    for (auto* c : go().get_components<engine::Collider2D>()) c->set_enabled(false);
}

ENGINE_COMPONENT(rozbitie, zivot, rozbite)
ENGINE_METHODS(rozbitie, rozbitie_dreva)
