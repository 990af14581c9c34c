#pragma once
// UI graphics: what a canvas draws and what pointers hit.
//
// Every graphic fills its object's RectTransform rectangle (none: nothing is
// drawn or hit) in its colour, multiplied by a tint that the Selectable
// driving it sets for hover, press and the disabled state. Graphics of one
// canvas draw in scene order (pre-order: a parent below its children, a later
// sibling above an earlier one); pointers hit the topmost graphic whose
// raycast_target is set, and it blocks everything below it, on its canvas and
// on the canvases below: a full-screen image is a cover that blocks the UI
// under it. Alpha does not matter for hits (a faded cover still blocks until
// it is deactivated).
//
// RectMask clips the graphics below it (drawing and hits) to its rectangle.
#include <string>

#include "engine/core/asset_ref.hpp"
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

// How finely a graphic is drawn: output pixels per canvas unit of its object.
struct UiDrawContext {
    float pixels_per_unit = 1;
    double unscaled_time = 0;
};

class Graphic : public Component {
public:
    Color color;
    bool raycast_target = true;

    // The RectTransform's rectangle in the object's local plane (empty without one).
    UiRect rect() const;
    // colour x tint.
    Color draw_color() const;
    // Whether a local point (the object's plane) hits this graphic, whose
    // rectangle is `rect` (the UI system passes the one of this frame's layout).
    virtual bool hit_local(Vec2 p, const UiRect& rect) const { return rect.contains(p); }
    // Appends this graphic's triangles in its local plane, canvas units.
    virtual void build_mesh(UiMesh& out, const UiDrawContext& ctx) const = 0;

    // Set by the Selectable that drives this graphic (not saved).
    Color tint;
};

// A sprite (or a plain rectangle without one) stretched over the rectangle.
//   type "simple": the whole sprite over the rectangle (preserve_aspect
//        fits it inside, centred);
//   "sliced": the sprite's border (sidecar "border", 1 SVG unit = 1 canvas
//        unit) kept unscaled, the middle stretched;
//   "filled": only the part fill_amount (0..1) of the sprite shows, growing
//        from fill_origin: "horizontal" 0 left / 1 right, "vertical" 0 bottom
//        / 1 top, "radial360" from 0 bottom / 1 right / 2 top / 3 left,
//        clockwise or not. Hits take the whole rectangle.
class Image : public Graphic {
public:
    SpriteRef sprite;
    std::string type = "simple";
    std::string fill_method = "horizontal";
    int fill_origin = 0;
    float fill_amount = 1;
    bool fill_clockwise = true;
    bool preserve_aspect = false;

    // Sets the rectangle's size to the sprite's (1 SVG unit = 1 canvas unit).
    void set_native_size();
    void build_mesh(UiMesh& out, const UiDrawContext& ctx) const override;
};

class RectMask : public Component {};

// A sprite's size and border as the UI sees them, canvas units.
struct UiSpriteInfo {
    bool ok = false;
    Vec2 size{100, 100};
    Vec4 border{0, 0, 0, 0};  // left, bottom, right, top
};
UiSpriteInfo ui_sprite_info(const SpriteRef& s);

// Sets the alpha of every UI graphic's colour on `o` and, with `children`,
// below it (inactive ones included).
void set_graphic_alpha(Object& o, float alpha, bool children = true);

}  // namespace engine
