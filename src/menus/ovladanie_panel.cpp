/*
 * Runs the controls panel, where a row waits for a press and passes it to klavesy. vyber puts the
 * slot's id in caka, update polls the input until a binding is accepted, and an empty caka means
 * nothing is awaited. ukaz_klavesy redraws the rows from caka and the stored bindings, so both are
 * changed before it is called.
 */
#include "menus/ovladanie_panel.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "menus/klavesy.hpp"

long ovladanie_panel::zachytene_v_ = -1;

namespace {
// The panel that last asked for a key (a handle: the scene may be gone).
engine::Handle<ovladanie_panel> g_caka;
}

bool ovladanie_panel::zachytava() {
    const ovladanie_panel* p = g_caka.get();
    // Stays true for the rest of the frame that took the key, when caka is already empty, so a
    // caller can still tell that the press was used here.
    return (p && !p->caka.empty()) || zachytene_v_ == long(engine::get().time().frame_count());
}

void ovladanie_panel::start() { ukaz_klavesy(); }

void ovladanie_panel::on_disable() {
    // Otherwise a hidden panel would still count as waiting in zachytava.
    caka.clear();
}

void ovladanie_panel::ukaz_klavesy() {
    for (const auto& m : klavesy::miesta()) {
        engine::Object* r = go().find(std::string("riadky/") + m.id + "/klavesa");
        auto* t = r ? r->get_component<engine::Text>() : nullptr;
        if (!t) continue;
        t->text = caka == m.id ? "PRESS A " + std::string(m.pad ? "BUTTON" : "KEY") : klavesy::ukaz(klavesy::priradena(m));
    }
}

void ovladanie_panel::otvor() {
    go().set_active(true);
    if (engine::Object* o = skry.get()) o->set_active(false);
    caka.clear();
    ukaz_klavesy();
}

void ovladanie_panel::zavri() {
    caka.clear();
    if (engine::Object* o = skry.get()) o->set_active(true);
    go().set_active(false);
}

void ovladanie_panel::obnov() {
    caka.clear();
    klavesy::obnov_predvolene();
    ukaz_klavesy();
}

void ovladanie_panel::vyber(engine::Object* riadok) {
    if (!riadok || !klavesy::miesto(riadok->name())) return;
    caka = riadok->name();
    g_caka.reset(this);
    ukaz_klavesy();
}

void ovladanie_panel::update() {
    if (caka.empty()) return;
    const klavesy::Miesto* m = klavesy::miesto(caka);
    if (!m) {
        caka.clear();
        return;
    }
    const auto& in = engine::input();
    // A refused key such as return leaves caka set, so the wait goes on.
    for (const std::string& k : m->pad ? in.pad_buttons_down() : in.physical_keys_down())
        if (klavesy::prirad(*m, k)) {
            caka.clear();
            zachytene_v_ = long(engine::get().time().frame_count());
            break;
        }
    ukaz_klavesy();
}

ENGINE_COMPONENT(ovladanie_panel, caka, skry)
ENGINE_METHODS(ovladanie_panel, otvor, zavri, obnov, vyber)
