/*
 * Adds its people and vehicles to the static goals once at the start, then turns key presses into
 * calls on the _game of the main camera. The goals are added to, not set, so several sources can
 * sum up.
 */
#include "level_fixtures.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "level/_game.hpp"

namespace fixture {

namespace {
_game* controller() {
    engine::Object* cam = engine::get().find_with_tag("MainCamera");
    return cam ? cam->get_component<_game>() : nullptr;
}
}  // namespace

void test_level_hooks::start() {
    _game::to_eat += people;
    _game::to_destroy += vehicles;
}

void test_level_hooks::update() {
    auto& in = engine::input();
    _game* g = controller();
    // Without a controller the keys do nothing, so no counter rises without its score.
    if (!g) return;
    if (in.key_down("e")) {
        ++_game::pocet_eaten;
        // Each one a little further on, as people eaten along the way.
        const float k = float(_game::pocet_eaten - 1);
        // The first pops up at poloha itself; the third, with k = 2, is 5.2 to the right and 0.8
        // lower.
        g->pridaj_score(250, poloha.x + 2.6f * k, poloha.y - 0.4f * k, true);
    }
    if (in.key_down("k")) {
        ++_game::pocet_destroyed;
        g->pridaj_score(200, poloha.x, poloha.y, true);
    }
    if (in.key_down("f")) g->failed_prid("food escaped");
    if (in.key_down("w")) g->zavolaj_well_done();
}

ENGINE_COMPONENT(test_level_hooks, people, vehicles, poloha)

}  // namespace fixture
