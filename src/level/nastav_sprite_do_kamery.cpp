/*
 * Places the object against the main camera anew each frame: first the shake offset is drawn, then
 * the fill or corner placement adds it, and last the shake time runs down. With both placements
 * on, the corner decides the position and the fill still decides the scale.
 */
#include "level/nastav_sprite_do_kamery.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

using engine::Vec3;

void nastav_sprite_do_kamery::late_update() {
    zemetras = {0, 0};
    if (trvanie_zemetrasenia > 0) {
        // Draws from a square until the point falls inside the unit circle, so no direction is
        // favoured and the shake stays within 0.08 units.
        do {
            zemetras = {nahoda_.range(-1.f, 1.f), nahoda_.range(-1.f, 1.f)};
        } while (zemetras.x * zemetras.x + zemetras.y * zemetras.y > 1);
        zemetras *= 0.08f;
    }
    engine::Camera* cam = engine::Camera::main();
    if (cam) {
        const Vec3 c = cam->go().position();
        if (nastav_na_celu_kameru) {
            go().set_position({c.x + zemetras.x, c.y + zemetras.y, c.z + 5});
            // This scale remains when there is no sprite or its height is 0, which also keeps the
            // division below from dividing by zero.
            go().set_local_scale({1, 1, 1});
            float vyska = 0;
            if (auto* sr = go().get_component<engine::SpriteRenderer>()) vyska = sr->drawn_size().y;
            if (vyska > 0) {
                // The orthographic size is half the view's height: size 5 and a sprite 4 high give
                // 10 / 4 * 1.02 = 2.55.
                const float s = 2 * cam->orthographic_size / vyska * 1.02f;
                // The parent may be scaled: the sprite's own world height is what must fill the view.
                Vec3 ps = go().parent() ? go().parent()->lossy_scale() : Vec3(1, 1, 1);
                go().set_local_scale({s / ps.x, s / ps.y, 1});
            }
        }
        if (nastav_do_rohu) {
            Vec3 roh = cam->viewport_to_world_point({1, 0, 0});
            go().set_position({roh.x + zemetras.x, roh.y + zemetras.y, go().position().z});
        }
    }
    if (trvanie_zemetrasenia > 0) trvanie_zemetrasenia -= float(engine::time().delta());
}

ENGINE_COMPONENT(nastav_sprite_do_kamery, trvanie_zemetrasenia, nastav_na_celu_kameru, nastav_do_rohu, zemetras)
// After the camera script, which moves the camera in late update.
ENGINE_EXEC_ORDER(nastav_sprite_do_kamery, 100)
