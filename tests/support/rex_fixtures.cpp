/*
 * Gives the rex sandbox a camera that looks ahead, layers that shift with the main camera, a
 * ceiling zone, an event logger and a key that hurts. Camera and layers both move in late_update,
 * and their execution orders matter: the follow camera at 100 has moved before the layers at 110
 * read the main camera, so they need not trail it by a frame.
 */
#include "rex_fixtures.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "fixture_components.hpp"
#include "rex/dino_controller.hpp"

namespace fixture {

void test_rex_kamera::start() {
    if (engine::Object* l = engine::find_any("border_left")) left_ = l->position().x;
    if (engine::Object* r = engine::find_any("border_right")) right_ = r->position().x;
    if (engine::Object* t = target.get())
        if (auto* dc = t->get_component<dino_controller>()) current_lead = lead * float(dc->smer);
    // With dt 0 the easing step is 0, so the camera starts with the lead chosen above instead of
    // swinging into it.
    place(0);
}

void test_rex_kamera::late_update() { place(float(engine::time().delta())); }

void test_rex_kamera::place(float dt) {
    engine::Object* t = target.get();
    if (!t) return;
    float want = lead;
    if (auto* dc = t->get_component<dino_controller>()) want = lead * float(dc->smer);
    // Turning round takes the lead from -lead to lead, a way of 2 * lead, and lead_rate is the
    // share of it covered per second. With both at 2.5 the lead moves 12.5 units a second and
    // turns in 0.4 seconds. Neither may be negative, as clamp needs its low bound below its high
    // one.
    float step = lead_rate * dt * 2 * lead;
    current_lead += std::clamp(want - current_lead, -step, step);
    engine::Vec3 p = t->position();
    float x = p.x + offset.x + current_lead;
    if (auto* cam = go().get_component<engine::Camera>()) {
        float half = cam->view_size().x * 0.5f;
        // Borders at 0 and 40 with a view 16 wide keep x between 8 and 32. The right border is
        // applied last, so it wins where the level is narrower than the view.
        x = std::max(x, left_ + half);
        x = std::min(x, right_ - half);
    }
    go().set_position({x, p.y + offset.y, go().position().z});
}

void test_parallax::start() {
    own0_ = go().position();
    if (engine::Camera* cam = engine::Camera::main()) {
        cam0_ = cam->go().position();
        ready_ = true;
    }
}

void test_parallax::late_update() {
    // start() is the one place that sets this, so a layer that began without a main camera stays
    // put even if one appears later.
    if (!ready_) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 c = cam->go().position();
    // Placed from the camera's whole travel since the start, not step by step, so errors do not
    // add up. With posuv 0.5 a camera 10 units on has moved the layer 5.
    go().set_position({own0_.x + (c.x - cam0_.x) * posuv, own0_.y + (c.y - cam0_.y) * posuv_y, own0_.z});
}

namespace {
dino_controller* rex_of(engine::Collider2D& other) {
    engine::Object& o = other.go();
    // The collider's own object must carry this exact name.
    if (o.name() != "trex") return nullptr;
    return o.get_component<dino_controller>();
}
}  // namespace

void test_strop_zona::on_trigger_enter(engine::Collider2D& other) {
    if (auto* dc = rex_of(other)) dc->strop_y = strop_y;
}

void test_strop_zona::on_trigger_exit(engine::Collider2D& other) {
    // Leaving writes 0, not the value found on entry.
    if (auto* dc = rex_of(other)) dc->strop_y = 0;
}

void test_rex_eventy::zahraj_shoot(std::string zvuk) { lifecycle_log().push_back("rex:sound:" + zvuk); }
void test_rex_eventy::vytvor_prach_landing() { lifecycle_log().push_back("rex:dust"); }

void test_rex_zranenie::update() {
    if (!engine::input().key_down("h")) return;
    engine::Object* rex = engine::find("trex");
    auto* dc = rex ? rex->get_component<dino_controller>() : nullptr;
    if (!dc) return;
    // The life is lowered first, so the pain call runs with the new value in place.
    dc->zivot -= uder;
    dc->rex_bolest();
}

}  // namespace fixture

using fixture::test_parallax;
using fixture::test_rex_eventy;
using fixture::test_rex_kamera;
using fixture::test_strop_zona;
using fixture::test_rex_zranenie;
ENGINE_COMPONENT(test_rex_kamera, target, offset, lead, lead_rate, current_lead)
ENGINE_EXEC_ORDER(test_rex_kamera, 100)
ENGINE_COMPONENT(test_parallax, posuv, posuv_y)
ENGINE_EXEC_ORDER(test_parallax, 110)
ENGINE_COMPONENT(test_strop_zona, strop_y)
ENGINE_COMPONENT(test_rex_eventy)
ENGINE_METHODS(test_rex_eventy, zahraj_shoot, vytvor_prach_landing)
ENGINE_COMPONENT(test_rex_zranenie, uder)
