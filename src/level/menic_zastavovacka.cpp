/*
 * A barrier that removes itself once the required numbers of eaten and destroyed targets are
 * reached, and prompts a rex that runs into it earlier. Both the prompt and the removal compare
 * the shared counters of _game with the same two goal methods, so they agree on when the way is
 * open.
 */
#include "level/menic_zastavovacka.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"
#include "level/_game.hpp"

void menic_zastavovacka::start() {
    if (engine::Object* cam = engine::get().find_with_tag("MainCamera")) _game = cam->get_component<::_game>();
}

// The level's goal is its fixed one when the day has one: the counted goal
// takes it over only at the controller's first check, and the barrier must
// not give way before then.
int menic_zastavovacka::ciel_eaten() const {
    // 0 means not set: a value of 5 here wins over a level goal of 12.
    if (vlastne_eaten != 0) return vlastne_eaten;
    if (_game && _game->vlastne_to_eat != 0) return _game->vlastne_to_eat;
    return ::_game::to_eat;
}

int menic_zastavovacka::ciel_destroyed() const {
    if (vlastne_destroyed != 0) return vlastne_destroyed;
    if (_game && _game->vlastne_to_destroy != 0) return _game->vlastne_to_destroy;
    return ::_game::to_destroy;
}

void menic_zastavovacka::on_collision_enter(const engine::Collision2D& c) {
    engine::Rigidbody2D* telo = c.other_body();
    // The body's object comes first, since the collider hit may sit on a child whose name lacks
    // "rex".
    const engine::Object& kto = telo ? telo->go() : c.other_object();
    if (kto.name().find("rex") == std::string::npos || !_game) return;
    if (cekuj_eaten && ::_game::pocet_eaten < ciel_eaten())
        _game->ukaz_textbox("go back and eat \nall the people", false, true, "");
    if (cekuj_destroyed && ::_game::pocet_destroyed < ciel_destroyed())
        _game->ukaz_textbox("go back and \ndestroy everything", false, true, "");
}

void menic_zastavovacka::fixed_update() {
    if (go().destroyed()) return;
    // A goal not asked for counts as met, so with neither asked for the barrier goes at its first
    // physics step.
    const bool eaten = !cekuj_eaten || ::_game::pocet_eaten >= ciel_eaten();
    const bool destroyed = !cekuj_destroyed || ::_game::pocet_destroyed >= ciel_destroyed();
    if (eaten && destroyed) engine::destroy(&go());
}

ENGINE_COMPONENT(menic_zastavovacka, cekuj_eaten, cekuj_destroyed, vlastne_eaten, vlastne_destroyed, _game)
