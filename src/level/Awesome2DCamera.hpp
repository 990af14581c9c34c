#pragma once
// The level's camera script, on the main camera beside `_game`. It follows
// the rex with a lead in its facing direction, zooms with its speed, keeps
// the view inside the level's borders and shakes on request.
//
// For now it holds the camera's state only: the fields other scripts write
// (the shake requests, the offsets and zoom the level end and the zoom zones
// set, the followed target). Following and shaking come with the camera.
#include "engine/core/component.hpp"
#include "engine/core/color.hpp"
#include "engine/core/object.hpp"

class Awesome2DCamera : public engine::Component {
public:
    float shakeDuration = 0;              // remaining shake, s; 0 = none
    float shakeAmount = 10;               // shake radius, world units
    engine::ObjRef target;                // followed object, "trex" in the levels
    engine::ObjRef target_zaloha;         // the target found at start
    engine::Vec3 offset{0, 1.5f, -5};     // from the target; z places the camera in depth
    engine::Vec2 extra_offset{0, 0};      // set by zones and by the level's end
    float extra_zoom = 0;                 // added to the orthographic size
    engine::Vec2 android_offset{0, -1};   // a further fixed offset
    float minZoom = 4.5f;                 // orthographic size at rest
    float maxZoom = 6;                    // and at full speed
    float maxVelocity = 10;               // target speed of full zoom-out
    float min_zoom_velocity = 6;          // below it no zoom-out
    engine::Vec3 targetPos{0, 0, 0};      // this frame's place before the shake
    float border_left = 0;
    float border_right = 0;
    float border_right_zaloha = 0;        // the right border as read at start
    float minX = 0;
    float maxX = 0;
    float facing_offset = 2;              // lead in the facing direction
    float facing_offset2 = 0;             // the lead as tweened now
    int smer_zaloha = 0;                  // the rex's facing last frame
    engine::ObjRef kukatko;               // the rex's aim marker
    float trvanie_maxvelocity = 0;        // time spent fast enough to zoom out, s
    bool facing_offset2_is_back = false;  // the lead went back to 0 after the rex died
};
