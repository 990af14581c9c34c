/*
 * Compares positions each frame and, on the first approach, hands the hint to zacni_fadovat, which
 * runs one tween per child and lets the last of them switch the hint off.
 */
#include "level/helper_skript.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween.hpp"

namespace {

// A world text with its bubble below it, or an arrow: every renderer under it.
void vyblednut(engine::Object& o, double po, engine::ObjRef hint, bool koniec) {
    // The callbacks keep handles and test them, so one that runs after its object is gone does
    // nothing.
    engine::ObjRef ja = &o;
    engine::tween::value(o, 1.0f, 0.0f, 1.0, [ja](float a) {
        if (ja) engine::set_alpha(*ja, a, true);
    })
        .delay(po)
        .on_complete([hint, koniec] {
            if (koniec && hint) hint->set_active(false);
        });
}

}  // namespace

void helper_skript::zacni_fadovat(engine::Component& hint, bool& fadujem) {
    fadujem = true;
    engine::ObjRef ja = &hint.go();
    engine::Object* textik = hint.go().child("textik");
    engine::Object* sipka = hint.go().child("sipka");
    // Just one fade ends the hint: the arrow's if there is an arrow, else the text's.
    if (textik) vyblednut(*textik, 0.5, ja, !sipka);
    if (sipka) vyblednut(*sipka, 0.5, ja, true);
    if (!textik && !sipka) hint.go().set_active(false);
}

void helper_skript::start() {
    if (!target) target = engine::find("trex");
}

void helper_skript::update() {
    if (fadujem || !target) return;
    const engine::Vec3 d = target->position() - go().position();
    // A square, not a circle: with `min_vzd` 5, distances of 4.9 and 4.9 start the fade, 4 and 6
    // do not.
    if (std::abs(d.x) < min_vzd && std::abs(d.y) < min_vzd) zacni_fadovat(*this, fadujem);
}

ENGINE_COMPONENT(helper_skript, target, min_vzd, fadujem)
