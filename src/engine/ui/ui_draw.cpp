// Drawing the UI through the renderer: canvases and world texts hand their
// triangles to the frame's DrawList.
#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

namespace {

// The glyph pages' textures, one slot a page (re-sent when a page grows).
std::vector<TextureSlot>& glyph_slots() {
    // Kept between frames, since a slot remembers the texture its page was uploaded to.
    static std::vector<TextureSlot> slots;
    return slots;
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// `world` moves the mesh's points (null: they are already there).
void emit_mesh(DrawList& out, const UiMesh& mesh, const Color& tint, const Mat4* world) {
    GlyphAtlas& atlas = GlyphAtlas::instance();
    for (const auto& run : mesh.runs) {
        if (run.count == 0) continue;
        TextureId tex = out.white();
        Vec2 uv0{0, 0}, uv1{1, 1};
        bool remap = false;
        if (run.source == UiMesh::Source::sprite) {
            SpriteRegion r = out.sprite(*find_sprite(run.sprite));
            if (!r.ok) continue;  // logged by the sprite cache
            tex = r.texture;
            uv0 = r.uv0;
            uv1 = r.uv1;
            remap = true;
        } else if (run.source == UiMesh::Source::glyphs) {
            if (run.page < 0 || run.page >= atlas.page_count()) continue;
            auto& slots = glyph_slots();
            if (slots.size() < size_t(atlas.page_count())) slots.resize(size_t(atlas.page_count()));
            const auto& page = atlas.page(run.page);
            // The version joins both counters: generation 1 and page version 5 give 0x100000005.
            // Two generations of the atlas therefore differ even when their page versions are
            // equal.
            tex = out.upload(slots[size_t(run.page)], GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, page.rgba.data(),
                             (atlas.generation() << 32) ^ page.version);
            if (!tex) continue;
        }
        out.set_texture(tex);
        // Stepping by three with this bound leaves out an incomplete triangle at the end of a run.
        for (uint32_t i = run.first; i + 2 < run.first + run.count; i += 3) {
            uint32_t idx[3];
            for (int k = 0; k < 3; ++k) {
                const UiVertex& v = mesh.verts[i + uint32_t(k)];
                Vec2 p = world ? to_world(*world, v.pos) : v.pos;
                // A sprite's uvs span 0 to 1 across the sprite and are mapped to its region of the
                // texture: with a region from 0.25 to 0.5, u 0.5 becomes 0.375.
                Vec2 uv = remap ? uv0 + v.uv * (uv1 - uv0) : v.uv;
                // Plain fills sample the middle of the white texture, whatever uvs the graphic
                // wrote.
                if (run.source == UiMesh::Source::white) uv = {0.5f, 0.5f};
                idx[k] = out.vertex(p, uv, times(v.color, tint));
            }
            out.triangle(idx[0], idx[1], idx[2]);
        }
    }
}

}  // namespace

void Canvas::emit(DrawList& out) {
    UiSystem* ui = ui_system();
    if (!ui) return;
    const auto& cfg = Engine::get().config();
    // A view with half height 5 at 108 pixels per unit is 1080 output pixels high; with a
    // configured screen height of 720 the scale is 1.5.
    const View& v = out.view();
    // Output pixels per pixel of the game's screen.
    float output_scale = v.pixels_per_unit * 2 * v.half_height / float(std::max(cfg.screen_height, 1));
    UiMesh mesh;
    ui->build_canvas(*this, output_scale, mesh);
    // No matrix here: build_canvas has already moved the points into the world.
    emit_mesh(out, mesh, color, nullptr);
}

void WorldText::emit(DrawList& out) {
    const Mat4 m = go().drawn_matrix();
    // The length of the matrix's y axis, which rotation leaves unchanged. An object scaled by 2
    // gets glyphs rasterised at twice the resolution.
    float scale = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    UiMesh mesh;
    build_mesh(mesh, out.view().pixels_per_unit * scale);
    emit_mesh(out, mesh, Color(1, 1, 1, 1), &m);
}

bool WorldText::world_bounds(Rect& r) const {
    UiRect b = layout().bounds;
    const Mat4 m = go().drawn_matrix();
    const Vec2 c[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
    // The box starts at one corner and grows over the other three, because on a rotated object any
    // corner can be the outermost.
    r.min = r.max = to_world(m, c[0]);
    for (int i = 1; i < 4; ++i) {
        Vec2 p = to_world(m, c[i]);
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    // Glyphs reach a little past the pen's box (accents, descenders).
    Vec2 pad(font_size, font_size);
    r.min -= pad;
    r.max += pad;
    return true;
}

}  // namespace engine
