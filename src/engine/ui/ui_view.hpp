#pragma once
// The main camera's view as the UI needs it (internal to src/engine/ui).
#include "engine/core/math.hpp"

namespace engine {

class Engine;

struct UiCameraView {
    bool ok = false;          // there is a main camera
    Vec3 position{0, 0, 0};   // the camera object's world position
    float half_height = 5;    // world units
    Vec2 screen{1, 1};        // the game's screen, pixels

    float aspect() const { return screen.x / screen.y; }
    Vec3 screen_to_world(Vec2 s, float z) const;
    Vec2 world_to_screen(const Vec3& w) const;
};

UiCameraView ui_camera_view(Engine& e);

}  // namespace engine
