#pragma once
// Draws one sprite at its object: the sprite's pivot sits at the object's
// origin, one world unit of sprite per unit of the object's scale. Flips
// mirror about the pivot. "sliced" draws the sprite at `size` keeping its
// border (sidecar "border") unscaled, for bars and panels.
#include "engine/core/asset_ref.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct SpriteInfo;

class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    bool flip_x = false;
    bool flip_y = false;
    std::string draw_mode = "simple";  // "simple" or "sliced"
    Vec2 size{0, 0};                   // sliced size in world units; 0: the sprite's own

    // The sprite's size in world units as drawn before the object's scale
    // (sliced: `size`); (0, 0) without a sprite.
    Vec2 drawn_size() const;
    // The drawn quad's corners in the object's local plane: bl, br, tr, tl.
    bool local_corners(Vec2 out[4]) const;
    bool world_bounds(Rect& r) const override;
    void emit(DrawList& out) override;
    const SpriteInfo* info() const;
};

}  // namespace engine
