/*
 * Moves the camera after its target each frame and eases its orthographic size with the target's
 * speed. start() puts the camera on the target at once and reads the borders; from then on
 * late_update() does all the work. There the zoom has to come first, because the horizontal limits
 * are worked out from the orthographic size it has just set. The lead is a tweened field that
 * late_update() only starts and reads, and targetPos collects all the offsets before it is
 * clamped.
 */
#include "level/Awesome2DCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "rex/dino_controller.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

// The lead swings round in this long when the rex turns.
constexpr double kOtocenie = 0.6;

// The levels are laid out for a 16:9 view: a narrower screen (4:3, 3:2)
// shows the same width and sees more above and below, instead of losing the
// sides (day 1's rope cutter stands at the edge of a 16:9 view).
constexpr float kPomerLevelu = 16.f / 9.f;

// A point inside the unit circle.
Vec2 v_kruhu(engine::Random& r) {
    // Draws from the enclosing square and rejects the corners, which keeps the points evenly
    // spread over the disc. The number of draws per call therefore varies.
    for (;;) {
        Vec2 p{r.range(-1.f, 1.f), r.range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

}  // namespace

void Awesome2DCamera::start() {
    android_offset = {0, -0.5f};
    // In "_menu" the target stays as it was set; if that is null, late_update() returns at once
    // and the camera stands still.
    if (engine::active_scene_name() != "_menu") target = engine::find("trex");
    facing_offset2 = facing_offset;
    // A narrow screen starts at its own width, without zooming out first.
    if (auto* cam = go().get_component<engine::Camera>(); cam && target)
        cam->orthographic_size *= std::max(1.f, kPomerLevelu / cam->aspect());
    if (engine::Object* t = target.get()) {
        Vec3 p = t->position(), c = go().position();
        go().set_position({p.x, p.y, c.z});
    }
    targetPos = go().position();
    if (engine::Object* l = engine::find_any("border_left")) border_left = l->position().x;
    if (engine::Object* r = engine::find_any("border_right")) border_right = r->position().x;
    border_right_zaloha = border_right;
    target_zaloha = target;
    if (engine::Object* rex = engine::find("trex")) dc = rex->get_component<dino_controller>();
    kukatko = engine::find("kukatko");
}

// With the default fields, speed 8 held for 1 s gives k = 0.8 and 4.5 + 1.5 * 0.8 + 0.5 = 6.2;
// speed 5 gives 5. The result jumps at the threshold, and nastav_zoom() smooths that out.
float Awesome2DCamera::chceny_zoom(float s, float trvanie) const {
    const float b = s >= min_zoom_velocity && trvanie > 0.5f ? s : 0.f;
    const float k = std::clamp(b / maxVelocity, 0.f, 1.f);
    return minZoom + (maxZoom - minZoom) * k + extra_zoom + 0.5f;
}

void Awesome2DCamera::nastav_zoom(float dt) {
    engine::Camera* cam = go().get_component<engine::Camera>();
    engine::Object* t = target.get();
    if (!cam || !t) return;
    float s = 0;
    if (auto* rb = t->get_component<engine::Rigidbody2D>()) s = glm::length(rb->velocity());
    if (s >= min_zoom_velocity) trvanie_maxvelocity += dt;
    else trvanie_maxvelocity = 0;
    const float b = s >= min_zoom_velocity && trvanie_maxvelocity > 0.5f ? s : 0.f;
    const float chceny = chceny_zoom(s, trvanie_maxvelocity) * std::max(1.f, kPomerLevelu / cam->aspect());
    // Back in quickly, out slowly.
    const float rychlost = b < min_zoom_velocity ? 3.f : 1.f;
    // The clamp makes a long frame land on the wanted size instead of overshooting: at rate 3, dt
    // = 0.5 would give 1.5.
    const float k = std::clamp(rychlost * dt, 0.f, 1.f);
    cam->orthographic_size += (chceny - cam->orthographic_size) * k;
}

void Awesome2DCamera::late_update() {
    engine::Object* t = target.get();
    if (!t) return;
    const float dt = float(engine::time().delta());
    nastav_zoom(dt);

    Vec2 tras{0, 0};
    if (shakeDuration > 0) {
        tras = v_kruhu(nahoda_) * shakeAmount;
        shakeDuration -= dt;
    }

    if (dino_controller* rex = dc.get()) {
        if (rex->zivot > 0) {
            // The tween starts only when the facing changes, so a new extra_zoom reaches the lead
            // at the next turn.
            if (rex->smer != smer_zaloha)
                engine::tween::to(*this, &Awesome2DCamera::facing_offset2,
                                  facing_offset * float(rex->smer) * (1 + extra_zoom), kOtocenie)
                    .ease(engine::tween::Ease::out_sine)
                    .replace();
        } else if (!facing_offset2_is_back) {
            // Set once so that the tween back to 0 isn't restarted every frame.
            facing_offset2_is_back = true;
            engine::tween::to(*this, &Awesome2DCamera::facing_offset2, 0.f, kOtocenie)
                .ease(engine::tween::Ease::out_sine)
                .replace();
        }
        smer_zaloha = rex->smer;
    }

    const Vec3 c = go().position();
    float v = 0;
    // A marker 4 units above the camera adds 0.8; the pull stops growing at 6.5 units.
    if (engine::Object* k = kukatko.get()) v = std::clamp(0.2f * (k->position().y - c.y), -1.3f, 1.3f);

    if (engine::Camera* cam = go().get_component<engine::Camera>()) {
        const float pol = cam->orthographic_size * cam->aspect();
        minX = border_left + pol;
        maxX = border_right - pol;
    }

    const Vec3 p = t->position();
    targetPos = {p.x + offset.x + facing_offset2 + extra_offset.x + android_offset.x,
                 p.y + offset.y + v + extra_offset.y + android_offset.y, p.z + offset.z};
    // A level narrower than the view holds the right edge.
    if (targetPos.x < minX) targetPos.x = minX;
    if (targetPos.x > maxX) targetPos.x = maxX;
    // The shake is added after the clamp, so it can carry the view past a border, while targetPos
    // stays free of it.
    go().set_position({targetPos.x + tras.x, targetPos.y + tras.y, targetPos.z});
}

ENGINE_COMPONENT(Awesome2DCamera, shakeDuration, shakeAmount, target, target_zaloha, offset, extra_offset, extra_zoom,
                 android_offset, minZoom, maxZoom, maxVelocity, min_zoom_velocity, targetPos, border_left,
                 border_right, border_right_zaloha, minX, maxX, facing_offset, facing_offset2, dc, smer_zaloha,
                 kukatko, trvanie_maxvelocity, facing_offset2_is_back)
