/*
 * Watches one vehicle part each frame and starts the fade shared with helper_skript when the
 * vehicle loses life or the part is destroyed. start notes whether a target was given, because
 * update could not otherwise tell a vanished target from one never set. `fadujem` lets the fade
 * start only once.
 */
#include "level/helper_destroy_skript.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "level/helper_skript.hpp"

namespace {
constexpr float kPlnyZivot = 100;
}

bool helper_destroy_skript::vozidlo_poskodene(const engine::Object& cast) {
    engine::Object* rodic = cast.parent();
    engine::Component* auto_ = rodic ? rodic->get_component("auto_skript") : nullptr;
    // Marked on something that is no vehicle: nothing will ever hurt it, so
    // the hint must not stay for good.
    if (!auto_) return true;
    const engine::FieldInfo* zivot = auto_->class_info()->field("zivot");
    if (!zivot) return true;
    const engine::Json z = zivot->get(*auto_);
    // A life of 100 keeps the hint, 99.5 starts the fade; a value that is not a number counts as
    // hurt.
    return !z.is_number() || z.get<float>() < kPlnyZivot;
}

void helper_destroy_skript::start() { target_destroy_urceny = bool(target_destroy); }

void helper_destroy_skript::update() {
    if (fadujem) return;
    if (target_destroy && !target_destroy->destroyed()) {
        if (vozidlo_poskodene(*target_destroy)) helper_skript::zacni_fadovat(*this, fadujem);
    } else if (target_destroy_urceny) {
        helper_skript::zacni_fadovat(*this, fadujem);
    }
}

ENGINE_COMPONENT(helper_destroy_skript, target_destroy, fadujem, target_destroy_urceny)
