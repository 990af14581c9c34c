/*
 * Applies the first of three treatments that fits, once at start; the value of alpha matters only
 * in the second.
 */
#include "level/set_alpha.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/graphic.hpp"

void set_alpha::start() {
    if (auto* image = go().get_component<engine::Image>()) {
        image->color.a = 0;
    } else if (vratene_deti) {
        // The engine:: prefix is needed, because inside this class the bare name means the class
        // itself.
        engine::set_alpha(go(), alpha, true);
    } else if (auto* sprite = go().get_component<engine::SpriteRenderer>()) {
        sprite->set_enabled(false);
    }
}

ENGINE_COMPONENT(set_alpha, alpha, vratene_deti)
