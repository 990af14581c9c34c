#pragma once
// The renderer base shared by every drawn kind (sprites, particles, trails,
// lines, spline strips, polygons, sprite meshes, world-space text), and the
// small components that change how renderers draw: SortingGroup, SpriteMask
// and ColorOverlay (the hit flash).
//
// Drawing order, back to front:
//   1. sorting layer, in the order of assets/project.json "sorting_layers"
//      (an unknown layer name is logged once and draws on "Default");
//   2. order (the sorting order within the layer);
//   3. the material's queue plus the renderer's render_queue;
//   4. depth: a larger world z is farther from the camera and draws first;
//   5. the hierarchy: earlier in a pre-order walk of the scene draws first.
// Everything under a SortingGroup sorts as one item at the group's layer and
// order (its own z and place in the hierarchy), and inside it by the same rules.
// Screen-space renderers (UI overlays) draw after the whole world.
//
// Rendering only reads the scene: nothing here changes a registered field
// while a frame is drawn, so a run dumps the same state with or without
// screenshots.
#include <memory>
#include <string>

#include "engine/core/asset_ref.hpp"
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

struct Material;
class Object;

class Renderer : public Component {
public:
    std::string sorting_layer = "Default";
    int order = 0;
    MaterialRef material;        // empty: the plain sprite material "Sprites-Default"
    Color color;                 // multiplies everything the renderer draws
    // "none", "visible_inside" or "visible_outside" (of sprite masks)
    std::string mask_interaction = "none";
    int render_queue = 0;        // added to the material's queue (tie-break after order)

    // The material's canonical name (the file's own spelling, "Sprites-Default"
    // for none), for the game's tests on material names.
    const std::string& material_name() const;
    const Material& material_asset() const;
    void set_material(const std::string& name) { material = name; }
    // Index into the project's sorting layers (unknown names: "Default").
    int sorting_layer_index() const;
    // 0 none, 1 visible inside masks, -1 visible outside.
    int mask_test() const;

    // ---- for the render system and renderer kinds -------------------------
    // Appends this renderer's triangles. Called only while a frame is drawn.
    virtual void emit(DrawList& out) = 0;
    // World bounds for culling; false when unknown (always drawn).
    virtual bool world_bounds(Rect&) const { return false; }
    // Drawn after the world in pixels of the game's screen.
    virtual bool screen_space() const { return false; }
    // Effects that change over time (particles, trails) advance here every
    // frame while their object is active, headless too; see track_as_effect().
    virtual void advance(float /*dt*/, float /*unscaled_dt*/) {}

protected:
    // Registers this renderer for advance() with the engine's render system.
    void track_as_effect();

private:
    mutable std::string layer_name_cache_;
    mutable int layer_index_cache_ = -2;
    mutable std::string material_asked_;
};

// Sorts everything under its object as one item.
class SortingGroup : public Component {
public:
    std::string sorting_layer = "Default";
    int order = 0;
    int sorting_layer_index() const;

private:
    mutable std::string layer_name_cache_;
    mutable int layer_index_cache_ = -2;
};

// A stencil shape from a sprite's opaque pixels. Renderers whose
// mask_interaction is "visible_inside" show only where a mask covers them
// ("visible_outside": only where none does). A mask under a SortingGroup acts
// on the renderers of that group only; the others act on every renderer that
// is in no masked group. A mask works whether or not its object's own sprite
// is drawn.
class SpriteMask : public Component {
public:
    SpriteRef sprite;           // empty: the sprite of the object's SpriteRenderer
    float alpha_cutoff = 0.2f;  // pixels at or below this alpha are outside the mask
};

// The hit flash: every renderer on the same object brightens each channel
// towards white by the amount in color.r, .g, .b (0 = unchanged, 1 = white),
// keeping its alpha. Switched with the component's enabled flag.
class ColorOverlay : public Component {
public:
    Color color{0, 0, 0, 0};
};

// Sets the alpha of every renderer's colour on `o` and, with `children`,
// below it (inactive ones included).
void set_alpha(Object& o, float alpha, bool children = true);

}  // namespace engine
