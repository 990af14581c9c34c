/*
 * Takes an object away on a key press in one of three ways, and plays out a swallow by raising two
 * counters, paying the score and shutting the mouth. The swallow has no update of its own: it runs
 * when prehltni_panka() is called.
 */
#include "finish_fixtures.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/_game.hpp"
#include "rex/dino_controller.hpp"

namespace fixture {

void test_zmizni::update() {
    if (engine::input().key_down(kluc)) zmizni();
}

void test_zmizni::zmizni() {
    // A value that is neither "vypni" nor "skry" ends in destruction, so a misspelt mode destroys
    // the object too.
    if (sposob == "vypni") go().set_active(false);
    else if (sposob == "skry") {
        if (auto* sr = go().get_component<engine::SpriteRenderer>()) sr->set_enabled(false);
    } else engine::destroy(&go());
}

void test_prehltnutie::prehltni_panka() {
    ++pocet;
    ++_game::pocet_eaten;
    engine::Object* cam = engine::get().find_with_tag("MainCamera");
    // The eaten count has already gone up here, so without a tagged camera carrying _game the
    // person counts but no points are paid.
    if (auto* g = cam ? cam->get_component<_game>() : nullptr) {
        const engine::Vec3 p = go().position();
        g->pridaj_score(250, p.x, p.y + 5, true);
    }
    if (auto* dc = go().get_component<dino_controller>())
        if (dc->anim_huba) dc->anim_huba->play("huba_zatvorena");
}

}  // namespace fixture

using fixture::test_prehltnutie;
using fixture::test_zmizni;
ENGINE_COMPONENT(test_zmizni, kluc, sposob)
ENGINE_METHODS(test_zmizni, zmizni)
ENGINE_COMPONENT(test_prehltnutie, pocet)
ENGINE_METHODS(test_prehltnutie, prehltni_panka)
