#pragma once
// The orthographic camera. It looks along +z from its object's world
// position; its rotation is not used. The view is 2 x orthographic_size world
// units high and aspect() times that wide, where the aspect is the game's
// screen (width / height, the window's or a replayed script's), so a wider
// screen sees more of the level rather than a stretched picture.
//
// Coordinates:
//   world     world units
//   screen    pixels of the game's screen, origin at the bottom left, y up
//   viewport  0..1 across the view, origin at the bottom left, y up
// A point's z passes through the conversions as the distance in front of the
// camera (world z minus the camera's z).
//
// The main camera is the enabled Camera on the active object tagged
// "MainCamera" (if none is tagged, the first enabled active camera).
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

class Camera : public Component {
public:
    float orthographic_size = 5;  // half the view height, world units
    Color background{0.32f, 0.55f, 0.78f, 1};

    static Camera* main();

    float aspect() const;
    Vec2 screen_size() const;       // the game's screen, pixels
    Vec2 view_size() const;         // world units
    Rect view_rect() const;         // the world rectangle seen
    Vec2 center() const;            // world xy of the view's centre

    Vec3 world_to_screen_point(const Vec3& p) const;
    Vec3 screen_to_world_point(const Vec3& p) const;
    Vec3 world_to_viewport_point(const Vec3& p) const;
    Vec3 viewport_to_world_point(const Vec3& p) const;
    Vec3 screen_to_viewport_point(const Vec3& p) const;
    Vec3 viewport_to_screen_point(const Vec3& p) const;
};

}  // namespace engine
