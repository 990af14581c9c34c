#include "people/zbierac_hodnot_rag.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody2d.hpp"

float zbierac_hodnot_rag::do_polkruhu(float uhol) { return engine::wrap180(uhol); }

float zbierac_hodnot_rag::relativny_uhol(const engine::HingeJoint2D& hj) {
    engine::Rigidbody2D* druhe = hj.connected_body.get();
    if (!druhe) return 0;
    float rozdiel = druhe->go().euler().z - hj.go().euler().z;
    return do_polkruhu(engine::wrap360(rozdiel));
}

void zbierac_hodnot_rag::zapamataj() {
    engine::Vec3 p = go().position();
    engine::Vec3 e = go().euler();
    current_pos = previous_pos = {p.x, p.y};
    current_rot = previous_rot = engine::wrap360(e.z);
    vel = {0, 0};
    ang_vel = 0;
    mirror_ = std::fabs(engine::wrap180(e.y)) > 90 ? 180.0f : 0.0f;
    ma_polohu_ = true;
}

// A recorder switched off (a hidden passenger's skeleton, a frozen person)
// and on again, somewhere else, must not read the jump as motion.
void zbierac_hodnot_rag::on_enable() { ma_polohu_ = false; }

void zbierac_hodnot_rag::start() {
    if (engine::HingeJoint2D* hj = hj_zvierac.get()) zvierac = relativny_uhol(*hj);
    zapamataj();
}

void zbierac_hodnot_rag::fixed_update() {
    engine::Vec3 e = go().euler();
    float mirror = std::fabs(engine::wrap180(e.y)) > 90 ? 180.0f : 0.0f;
    // Turning round mirrors every limb about the person in one step: that is
    // no motion of the limb.
    if (!ma_polohu_ || mirror != mirror_) {
        zapamataj();
        return;
    }
    const float dt = float(engine::Time::kFixedStep);
    engine::Vec3 p = go().position();
    current_pos = {p.x, p.y};
    current_rot = engine::wrap360(e.z);
    vel = (current_pos - previous_pos) / dt;
    ang_vel = do_polkruhu(current_rot - previous_rot) / dt;
    previous_pos = current_pos;
    previous_rot = current_rot;
}

// Before the behaviour, so a fall in this step carries this step's motion.
ENGINE_EXEC_ORDER(zbierac_hodnot_rag, -50)
ENGINE_COMPONENT(zbierac_hodnot_rag, hj_zvierac, zvierac, previous_pos, previous_rot, current_pos, current_rot, vel,
                 ang_vel)
