#include "level/Awesome2DCamera.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(Awesome2DCamera, shakeDuration, shakeAmount, target, target_zaloha, offset, extra_offset, extra_zoom,
                 android_offset, minZoom, maxZoom, maxVelocity, min_zoom_velocity, targetPos, border_left,
                 border_right, border_right_zaloha, minX, maxX, facing_offset, facing_offset2, smer_zaloha, kukatko,
                 trvanie_maxvelocity, facing_offset2_is_back)
