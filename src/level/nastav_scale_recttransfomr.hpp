#pragma once
// Scales a HUD group for the screen's shape: wider than 16:9 grows it by the
// ratio of the aspects, narrower shrinks it, never below `min_scale`. The
// score label under "Canvas" takes the same scale. Checked every frame, so a
// window that changes shape rescales at once.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class RectTransform;
}

class nastav_scale_recttransfomr : public engine::Component {
public:
    float min_scale = 0.75f;
    float original_uhlopriecka = 1.7777778f;  // the aspect the HUD is drawn for (16:9)
    engine::Handle<engine::RectTransform> score_txt;  // "Canvas/score_txt"
    float real_uhlopriecka = 0;               // the camera's aspect now
    float uhlopriecka_zaloha = 0;             // the aspect last applied

    void start() override;
    void update() override;

private:
    void nastav();
};
