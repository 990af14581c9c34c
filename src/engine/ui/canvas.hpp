#pragma once
// Canvas: the root of a UI tree. Its object's children are UI objects
// (RectTransform, Image, Text, Button ...), laid out in the canvas' rectangle.
//
// Scaling: the canvas is `reference_resolution` scaled to the screen, matching
// its width (match 0), its height (match 1) or between them (geometrically),
// so a canvas unit is a reference pixel. Its size in canvas units follows the
// screen's aspect: a wider screen has a wider canvas, and anchors keep panels
// at their edges.
//
// Modes:
// - "overlay": drawn over the whole world in screen pixels. The canvas object
//   sits at the screen's centre, scaled by the scale factor, so its children's
//   world positions are screen pixels (y up).
// - "camera": drawn by the main camera among the world's renderers on
//   `sorting_layer` / `order`, `plane_distance` in front of it. The canvas
//   object follows the camera (placed at the start of each frame and again
//   after late update, when the camera has moved), scaled so the canvas fills
//   the view: its children have world positions in world units, so world
//   objects can fly to them and world-unit distances apply on it. Colliders
//   under it move with it like any child.
// The UI system writes the canvas object's transform; a canvas is a scene
// root (a canvas below another canvas is laid out as a plain UI object).
//
// A canvas is a renderer: it draws its whole UI tree as one item among the
// others. Renderer's `color` tints everything on it; `sorting_layer` (default
// "canvas") and `order` place a camera canvas among the world's renderers,
// and `order` places an overlay among the overlays, which draw after the
// world. Hits follow the same order: overlays above camera canvases, higher
// `order` on top; camera canvases by sorting layer, order, then the nearer
// one (smaller z) on top; equal keys, the one enabled later (at load: later in
// the scene).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Canvas : public Renderer {
public:
    std::string render_mode = "overlay";  // "overlay" or "camera"
    Vec2 reference_resolution{1920, 1080};
    float match_width_or_height = 0.5f;   // 0 width .. 1 height
    float plane_distance = 10;            // camera mode: world units in front of the camera

    Canvas() { sorting_layer = "canvas"; }

    bool camera_space() const { return render_mode == "camera"; }
    // Screen pixels per canvas unit.
    float scale_factor() const;
    // The canvas in canvas units (the screen's size over the scale factor).
    Vec2 size() const;
    // Centred on the canvas object.
    UiRect rect() const;
    // Between screen pixels (y up) and the canvas' world (overlay: screen
    // pixels; camera: world units, on the canvas plane).
    Vec3 screen_to_world(Vec2 screen) const;
    Vec2 world_to_screen(const Vec3& world) const;
    // World units per canvas unit (overlay: the scale factor).
    float world_scale() const;

    void on_enable() override;
    void on_disable() override;
    void emit(DrawList& out) override;
    bool screen_space() const override { return !camera_space(); }

    // Writes the canvas object's pose for this frame's screen and camera.
    void place();
};

// The canvas a UI object belongs to (the nearest root canvas above it, itself
// included); null outside any canvas.
Canvas* canvas_of(const Object& o);

}  // namespace engine
