/*
 * Measures the gap to the target once, detaches the object, then rewrites its position from the
 * target each frame.
 */
#include "level/kopiruj_polohu_skript.hpp"

#include "engine/core/registry.hpp"

void kopiruj_polohu_skript::start() {
    if (target) {
        engine::Vec3 t = target->position(), p = go().position();
        offset = {t.x - p.x, t.y - p.y};
    }
    go().set_parent(nullptr, true);
}

void kopiruj_polohu_skript::update() {
    if (!target || !target->active_in_hierarchy()) {
        go().set_active(false);
        return;
    }
    engine::Vec3 t = target->position();
    // Target at x 10 and follower at 7 give offset 3, so a target at 20 puts it at 17; z is the
    // target's own.
    go().set_position({t.x - offset.x, t.y - offset.y, t.z});
}

ENGINE_COMPONENT(kopiruj_polohu_skript, target, offset)
