#pragma once
// Materials: how a renderer's pixels are blended and whether they write or test
// the stencil. Loaded by name from assets/materials/NAME.json (NAME may have
// folders: "maska/sprite_mask"), cached for the process.
//
// The one case rule for names: a name is first looked up as written, then
// ignoring case ("surface" finds Surface.json). A name without a file is a
// built-in: a name containing "additive" or "addative" (any case) blends
// additively, "multiply" multiplies, anything else is the plain sprite
// material. An empty name is the plain sprite material "Sprites-Default".
// Material files:
//   { "format": "rexdays-material", "version": 1,
//     "blend": "alpha" | "additive" | "multiply" | "opaque",
//     "queue": 0,                 // added to the render queue tie-break
//     "color_write": true,        // false: stencil only (invisible masks)
//     "alpha_cutoff": 0.0,        // pixels below are discarded (mask shapes)
//     "flat_color": [r, g, b],    // optional: rgb replaced, alpha kept (silhouettes)
//     "stencil": { "ref": 1..63, "test": "always" | "equal" | "not_equal",
//                  "write": true } }
// Materials never touch the GPU themselves; the renderer reads them.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"

namespace engine {

struct Material {
    enum class Blend { alpha, additive, multiply, opaque };
    enum class StencilTest { always, equal, not_equal };

    std::string name;  // canonical: the file's own name, or the name as asked
    Blend blend = Blend::alpha;
    int queue = 0;
    bool color_write = true;
    float alpha_cutoff = 0;
    bool has_flat_color = false;
    Color flat_color = Color::black();
    int stencil_ref = 0;  // 0: no stencil use
    StencilTest stencil_test = StencilTest::always;
    bool stencil_write = false;
};

// The material of this name (never null). Errors in a file are logged once,
// naming the file, and the plain sprite material stands in for it.
std::shared_ptr<const Material> find_material(std::string_view name);
// Forgets every loaded material (tests that write material files).
void clear_material_cache();

}  // namespace engine
