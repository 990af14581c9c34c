#pragma once
// The level's camera script, on the main camera beside `_game`. It follows
// the rex with a lead in its facing direction and a look offset towards the
// aim marker, takes the offsets and zoom the zoom zones and the level's end
// set, zooms out when the rex runs fast for a while, keeps the view inside
// the level's borders and shakes on request.
//
// It works in late update, after the rex (which moves its aim marker there)
// and before the background sprites that fill the view (they must see where
// the camera went this frame). The camera has no positional smoothing of its
// own: the smoothness comes from the tweened lead and offsets and from the
// look offset's feedback on the camera's own height. A new tween of the lead
// replaces the running one, and so should every other tween of these fields
// (a zone and the level's end may both move `extra_offset`).
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"

class dino_controller;

class Awesome2DCamera : public engine::Component {
public:
    float shakeDuration = 0;              // remaining shake, s; 0 = none
    float shakeAmount = 10;               // shake radius, world units
    engine::ObjRef target;                // followed object, "trex" in the levels
    engine::ObjRef target_zaloha;         // the target found at start
    engine::Vec3 offset{0, 1.5f, -5};     // from the target; z places the camera in depth
    engine::Vec2 extra_offset{0, 0};      // set by zones and by the level's end
    float extra_zoom = 0;                 // added to the orthographic size; also widens the lead
    engine::Vec2 android_offset{0, -1};   // a further fixed offset; (0, -0.5) once started
    float minZoom = 4.5f;                 // orthographic size at rest (before the 0.5 and extra_zoom)
    float maxZoom = 6;                    // and at full speed
    float maxVelocity = 10;               // target speed of full zoom-out
    float min_zoom_velocity = 6;          // below it no zoom-out
    engine::Vec3 targetPos{0, 0, 0};      // this frame's place before the shake
    float border_left = 0;
    float border_right = 0;
    float border_right_zaloha = 0;        // the right border as read at start
    float minX = 0;                       // lowest and highest camera x that keep the view inside
    float maxX = 0;
    float facing_offset = 2;              // lead in the facing direction
    float facing_offset2 = 0;             // the lead as tweened now
    engine::Handle<dino_controller> dc;   // the rex
    int smer_zaloha = 0;                  // the rex's facing last frame
    engine::ObjRef kukatko;               // the rex's aim marker
    float trvanie_maxvelocity = 0;        // time spent fast enough to zoom out, s
    bool facing_offset2_is_back = false;  // the lead went back to 0 after the rex died

    void start() override;
    void late_update() override;

    // The orthographic size the zoom moves towards for a target speed `s`
    // that has lasted `trvanie` seconds.
    // The wanted orthographic size for a 16:9 screen; a narrower one widens it
    // to the same view width.
    float chceny_zoom(float s, float trvanie) const;

private:
    void nastav_zoom(float dt);

    // The shake's own draws, so shaking never shifts the game's sequence.
    engine::Random nahoda_{0x5eedu};
};
