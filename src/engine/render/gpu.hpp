#pragma once
// The GLES 3.0 device behind the render system (internal to src/engine/render):
// one shader, one streamed vertex and index buffer, textures, and an
// offscreen target with stencil that every frame is drawn into (and then
// copied to the window or read back for a screenshot), so the window and a
// screenshot draw exactly the same pixels. Needs a current GL context.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;
};

class Gpu {
public:
    ~Gpu();
    // False with `error` set when the context lacks what the renderer needs.
    bool init(std::string& error);
    void shutdown();
    // The context went with everything made in it: forget it all, call no GL.
    void forget() { *this = Gpu(); }
    bool ready() const { return program_ != 0; }

    // RGBA8 pixels, premultiplied alpha, rows top to bottom (null: undefined
    // until written, for atlas pages).
    TextureId create_texture(int w, int h, const void* pixels, bool repeat) {
        return create_texture(w, h, pixels, repeat, repeat);
    }
    // Repeating across u (s) and v (t) separately: a band repeats along its
    // length only, so its edges never pick up the texture's opposite edge.
    TextureId create_texture(int w, int h, const void* pixels, bool repeat_u, bool repeat_v);
    void update_texture(TextureId t, int x, int y, int w, int h, const void* pixels);
    void destroy_texture(TextureId t);
    int max_texture_size() const { return max_texture_; }

    // Binds an offscreen target of this size (made or remade as needed) and
    // clears it: `bars` over everything, `background` inside the viewport.
    void begin_frame(int w, int h, int samples, const Viewport& vp, const Color& bars, const Color& background);
    void draw(const DrawList& list, const Mat4& world_proj, const Mat4& screen_proj);
    // Copies the target to the window's framebuffer (same size).
    void present_to_default(int w, int h);
    // The target's pixels, RGBA8 rows top to bottom.
    std::vector<uint8_t> read_pixels(int& w, int& h);

private:
    struct Target {
        int w = 0, h = 0, samples = 0;
        unsigned fbo = 0, color = 0, depth_stencil = 0;
        unsigned resolve_fbo = 0, resolve_color = 0;
    };
    struct Program {
        unsigned id = 0;
        int proj = -1, tex = -1, cutoff = -1, flat = -1;
    };
    void release_target();
    unsigned link(const char* fragment, std::string& error);
    Program programs_[2];  // plain, and with discard and flat colour
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int max_texture_ = 2048;
    std::vector<unsigned> textures_;  // TextureId - 1 -> GL name (0 = freed)
    Target target_;
};

}  // namespace engine
