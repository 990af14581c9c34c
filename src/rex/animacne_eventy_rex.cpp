/*
 * Turns animation events into sound, dust and camera shake. start() looks up the sound player,
 * dust template and dust point once, and the two event methods then work from those references.
 */
#include "rex/animacne_eventy_rex.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "rex/dino_controller.hpp"
#include "level/_moje.hpp"
#include "rex/susedia_rexa.hpp"

namespace {
// How long a puff of landing dust lives before its copy goes.
constexpr double kPrachZije = 2.0;
}  // namespace

void animacne_eventy_rex::start() {
    if (engine::Object* p = go().parent()) {
        ps = p->child("gramec");
        dc = p->get_component<dino_controller>();
    }
    prach_vzor = engine::find_any("zdroje/prach_vzor");
    prachotvorca = go().find("iks/r_foot_ik/r_toes_ik/prachotvorca");
}

void animacne_eventy_rex::zahraj_shoot(std::string zvuk) { susedia_rexa::zahraj_shot(ps.get(), zvuk); }

void animacne_eventy_rex::vytvor_prach_landing() {
    engine::Object* vzor = prach_vzor.get();
    engine::Object* bod = prachotvorca.get();
    if (vzor && bod) {
        engine::Object* bordel = engine::find("bordel");
        engine::Vec3 p = bod->position();
        // The copy takes the toes' x and y but lies at z 0, under "bordel", and is switched on
        // explicitly in case the template is kept inactive.
        engine::Object* kopia = engine::get().instantiate(*vzor, {p.x, p.y, 0}, {0, 0, 0}, bordel);
        kopia->set_active(true);
        engine::destroy(kopia, kPrachZije);
    }
    // The shake comes even when the template or the dust point is missing.
    _moje::zatras(1);
}

ENGINE_COMPONENT(animacne_eventy_rex, ps, prach_vzor, prachotvorca, dc)
ENGINE_METHODS(animacne_eventy_rex, zahraj_shoot, vytvor_prach_landing)
