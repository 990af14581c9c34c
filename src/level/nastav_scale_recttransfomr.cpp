/*
 * Derives one uniform scale from the main camera's aspect and gives it to this object and the
 * score label. The aspect last applied is remembered, so update calls nastav again only when it
 * differs.
 */
#include "level/nastav_scale_recttransfomr.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"

void nastav_scale_recttransfomr::start() {
    if (engine::Object* o = engine::find_any("Canvas/score_txt")) score_txt = o->get_component<engine::RectTransform>();
    nastav();
}

void nastav_scale_recttransfomr::update() {
    engine::Camera* cam = engine::Camera::main();
    if (cam && cam->aspect() != uhlopriecka_zaloha) nastav();
}

void nastav_scale_recttransfomr::nastav() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    real_uhlopriecka = cam->aspect();
    uhlopriecka_zaloha = real_uhlopriecka;
    // With the defaults, a 2:1 view gives 2 / 1.7778 = 1.125, while 5:4 gives 0.70 and is held at
    // 0.75.
    const float s = std::max(real_uhlopriecka / original_uhlopriecka, min_scale);
    go().set_local_scale({s, s, s});
    if (score_txt) score_txt->go().set_local_scale({s, s, s});
}

ENGINE_COMPONENT(nastav_scale_recttransfomr, min_scale, original_uhlopriecka, score_txt, real_uhlopriecka,
                 uhlopriecka_zaloha)
