/*
 * Holds one victim for the foot together with the contact that named it. Entering contacts may
 * replace the victim, continuing ones only fill an empty place, and the end of the stored contact
 * clears both.
 */
#include "rex/dotyk_pata.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "rex/dino_controller.hpp"
#include "rex/susedia_rexa.hpp"

void dotyk_pata::start() {
    // Climbs the parents to the nearest controller; without one, people are not detected but car
    // roofs still are.
    for (engine::Object* o = go().parent(); o; o = o->parent())
        if (auto* dc = o->get_component<dino_controller>()) {
            dico = dc;
            break;
        }
}

void dotyk_pata::on_trigger_enter(engine::Collider2D& other) {
    engine::Object& o = other.go();
    const std::string& n = o.name();
    if (n.find("karo_strecha") != std::string::npos) {
        engine::Object* body = o.parent();
        engine::Object* car = body ? body->parent() : nullptr;
        engine::Component* auto_skript = car ? car->get_component("auto_skript") : nullptr;
        // Trucks are left out, so their roofs name nothing.
        if (!susedia_rexa::pole_bool(auto_skript, "kamion")) {
            rozpucenec = body;
            zdroj_ = &other;
            engine::log::info("karo_strecha");
        }
    }
    if (pada_na_panka(other)) {
        rozpucenec = &o;
        zdroj_ = &other;
    }
}

bool dotyk_pata::pada_na_panka(engine::Collider2D& other) const {
    dino_controller* dc = dico.get();
    // The small margin lets the top of a jump count: 0.05 upwards passes, 2 does not.
    return dc && (dc->je_v_skoku || dc->je_v_landingu) && dc->rb && dc->rb->velocity().y <= 0.1f &&
           other.go().name().find("panko") != std::string::npos;
}

void dotyk_pata::on_trigger_stay(engine::Collider2D& other) {
    if (rozpucenec || !pada_na_panka(other)) return;
    rozpucenec = &other.go();
    zdroj_ = &other;
}

void dotyk_pata::on_trigger_exit(engine::Collider2D& other) {
    if (zdroj_.get() == &other) {
        rozpucenec = nullptr;
        zdroj_ = nullptr;
    }
}

ENGINE_COMPONENT(dotyk_pata, rozpucenec, dico)
