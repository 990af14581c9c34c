/*
 * Steers two fields of the camera script, the extra offset and the extra zoom, from the trigger
 * events of a zone. Enter and exit both end in posun_kameru, which looks the camera up anew on
 * each call and does nothing without one.
 */
#include "level/menic_zoom.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/_game.hpp"

namespace {
Awesome2DCamera* kamera() {
    engine::Object* cam = engine::get().find_with_tag("MainCamera");
    return cam ? cam->get_component<Awesome2DCamera>() : nullptr;
}
}  // namespace

void menic_zoom::posun_kameru(engine::Vec2 ciel, float zoom) {
    Awesome2DCamera* cam = kamera();
    if (!cam) return;
    // An exit within 2.5 s of the entry finds the first glide still running, so it is stopped
    // before another drives the same field.
    if (tween_) engine::tween::cancel(tween_);
    // Replacing: another zone or the level's end may be moving the same offset.
    tween_ = engine::tween::to(*cam, &Awesome2DCamera::extra_offset, ciel, 2.5)
                 .ease(engine::tween::Ease::out_expo)
                 .replace();
    cam->extra_zoom = zoom;
}

void menic_zoom::on_trigger_enter(engine::Collider2D& other) {
    if (other.go().name() != "trex") return;
    posun_kameru(extra_offset, extra_zoom);
}

void menic_zoom::on_trigger_exit(engine::Collider2D& other) {
    if (other.go().name() != "trex") return;
    // Switching off implies the reset: an inactive zone could not put the camera back later.
    if (nulovanie_pri_exite || deaktivuj_pri_exite) posun_kameru({0, 0}, 0);
    if (deaktivuj_pri_exite) go().set_active(false);
}

void menic_zoom::fixed_update() {
    if (::_game::well_done_vybehlo || ::_game::failed_vybehlo) engine::destroy(&go());
}

ENGINE_COMPONENT(menic_zoom, extra_offset, extra_zoom, nulovanie_pri_exite, deaktivuj_pri_exite)
