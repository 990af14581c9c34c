// The renderer's CPU side. BM_Renderer_5000Sprites draws 5,000 sprites from
// three atlas pages through the whole render path (scene walk, sort,
// batching, upload, draw calls); BM_BareGl_5000Quads submits the same number
// of quads from three textures with one raw GL draw call per texture, the
// floor any renderer could reach. Both draw into the same kind of offscreen
// target and wait for the GPU; the figure is the ratio of the main thread's
// CPU times (budget 2x), which leaves out the software rasteriser's own
// threads, whose time says nothing about the renderer.
// BM_Showcase is the frame time of the showcase fixture scene.
#include <benchmark/benchmark.h>

#include "bench_ratio.hpp"

#include <GLES3/gl3.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/project.hpp"
#include "engine/core/random.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

constexpr int kW = 1280, kH = 720, kSprites = 5000;
// Indexed by sprite / 4, the same division that picks the letter in name() and the texture in the
// bare loop.
const char* kLayers[3] = {"vzadu", "pozadie", "teren"};

// Sprites big enough that four fill an atlas page: twelve sprites, three
// pages, a page per group of names (equal sizes pack in name order).
std::string name(int i) {
    // Index 5 becomes "b1": the letter is the group of four, the digit the place in it. The names
    // a0 to c3 therefore sort in the order of their indices.
    std::string s = std::to_string(i % 4);
    s.insert(s.begin(), char('a' + i / 4));
    return s;
}

// A throwaway assets folder that is the engine's assets directory for as long as this object
// lives. Declare it before the engine that uses it, so that the engine is destroyed first, while
// the folder and the setting are still there.
struct SpriteAssets {
    // The process id keeps two benchmark runs at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rexdays-bench-" + std::to_string(getpid()));
    // Read before the constructor body changes the setting; the destructor puts this value back.
    std::string saved = engine::assets_dir();
    // The name is relative to dir, not to its assets folder, so "s.json" lands beside assets.
    // Missing parent folders are created, and the file is closed before its path is returned.
    std::string write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
    SpriteAssets() {
        std::filesystem::create_directories(dir / "assets");
        std::filesystem::copy_file(saved + "/project.json", dir / "assets/project.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // The colour formulas stay between 0 and 255 for all twelve, so each prints as two hex
        // digits: the last one is 227, 79, 233.
        for (int i = 0; i < 12; ++i) {
            char svg[512];
            std::snprintf(svg, sizeof svg,
                          "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 900 900'><rect x='20' y='20' width='860' "
                          "height='860' rx='120' fill='#%02x%02x%02x' stroke='#202020' stroke-width='40'/></svg>",
                          40 + i * 17, 200 - i * 11, 90 + i * 13);
            write("assets/sprites/" + name(i) + ".svg", svg);
        }
        engine::set_assets_dir((dir / "assets").string());
    }
    ~SpriteAssets() {
        engine::set_assets_dir(saved);
        // The error_code form reports failure without throwing, which matters in a destructor; a
        // folder that can't be removed is simply left behind.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::unique_ptr<engine::Engine> make_engine() {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.screen_width = kW;
    cfg.screen_height = kH;
    return std::make_unique<engine::Engine>(cfg);
}

struct Quad {
    float x, y, s;
    int sprite;
};

std::vector<Quad> layout() {
    engine::Random r(42);
    std::vector<Quad> q(kSprites);
    for (int i = 0; i < kSprites; ++i) q[size_t(i)] = {r.range(-8.5f, 8.5f), r.range(-4.7f, 4.7f), 0.05f, i % 12};
    return q;
}

void BM_Renderer_5000Sprites(benchmark::State& state) {
    // The last argument 0 means a driver already set in the environment wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SpriteAssets assets;
    auto e = make_engine();
    std::string err;
    std::string scene = assets.write("s.json", R"({"format": "rexdays-scene", "version": 1, "name": "bench", "objects": [
        {"name": "cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
    if (!e->load_scene_now(scene, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (const Quad& q : layout()) {
        engine::Object* o = e->create_object("s");
        o->set_local_position({q.x, q.y, 0});
        o->set_local_scale({q.s, q.s, 1});
        auto* sr = o->add_component<engine::SpriteRenderer>();
        sr->sprite = name(q.sprite);
        // One layer per atlas page, as a level's layers mostly keep to their own art.
        sr->sorting_layer = kLayers[q.sprite / 4];
    }
    // The scene is stepped just this once. The timed loop calls draw_offscreen alone, so the
    // figure holds rendering and no game update.
    e->frame(1.0 / 60);
    auto* rs = e->system<engine::RenderSystem>();
    if (!rs->draw_offscreen(*e, kW, kH)) {
        state.SkipWithError("no GL context");
        return;
    }
    // The first frame rasterises and packs; the frames measured only draw.
    for (auto _ : state) rs->draw_offscreen(*e, kW, kH);
    // Read after the loop, these describe the last frame drawn. atlas_pages shows whether the
    // sprites really packed into the three pages that the comparison assumes.
    state.counters["draw_calls"] = rs->last_frame().batches;
    state.counters["atlas_pages"] = rs->last_frame().atlas_pages;
}
BENCHMARK(BM_Renderer_5000Sprites)->Unit(benchmark::kMillisecond);

// The bare loop: the same quads, built from a flat array each frame, one
// buffer upload, one draw call per texture, into an offscreen target like
// the renderer's.
void BM_BareGl_5000Quads(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // This engine gets no scene; it is here for its GL context and its render settings, and must
    // outlive the GL objects made below.
    auto e = make_engine();
    auto* rs = e->system<engine::RenderSystem>();
    // Borrow the render system's context (an empty frame makes it).
    if (!rs->draw_offscreen(*e, kW, kH)) {
        state.SkipWithError("no GL context");
        return;
    }
    // Dividing by (8.89, 5.0) maps world units to clip space for a view ten units high: 5 * 1280 /
    // 720 is 8.89.
    const char* vs = "#version 300 es\nlayout(location=0) in vec2 p; layout(location=1) in vec2 t; layout(location=2) in vec4 c;"
                     "out vec2 vt; out vec4 vc; void main(){ gl_Position=vec4(p/vec2(8.89,5.0),0,1); vt=t; vc=c; }";
    const char* fs = "#version 300 es\nprecision mediump float; uniform sampler2D u; in vec2 vt; in vec4 vc; out vec4 o;"
                     "void main(){ o=texture(u,vt)*vc; }";
    auto sh = [](GLenum k, const char* src) {
        GLuint s = glCreateShader(k);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint prog = glCreateProgram();
    glAttachShader(prog, sh(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, sh(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    GLuint tex[3];
    glGenTextures(3, tex);
    // One flat 16 MiB image serves all three textures. Alpha is 200 as well, so the quads are
    // translucent and blending has real work to do.
    std::vector<uint8_t> px(2048 * 2048 * 4, 200);
    for (GLuint t : tex) {
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // Needed because only level 0 is uploaded: GL's default minifying filter expects mipmaps,
        // and the texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    // The sample count comes from the renderer's own settings, so that both sides fill an equally
    // expensive target.
    int samples = rs->settings().msaa;
    GLuint fbo, rb[2];
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kW, kH);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, kW, kH);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    // 20 bytes without padding. The attribute offsets 8 and 16 below depend on this field order.
    struct V {
        float x, y, u, v;
        uint32_t c;
    };
    GLuint vao, vbo, ibo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array remembers this index buffer, so binding vao in the loop brings it back. The
    // GL_ARRAY_BUFFER binding is not part of it: vbo simply stays bound from here on for the
    // upload in each frame.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(16));
    std::vector<uint32_t> idx;
    // Two triangles over the four corners of each quad: quad 1 gives 4, 5, 6 and 4, 6, 7. The
    // pattern doesn't depend on positions, so it is uploaded once.
    for (uint32_t i = 0; i < kSprites; ++i)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(i * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    auto quads = layout();
    // Groups the quads by texture, which is what lets one draw call cover each. Within a group the
    // sprites stay mixed.
    std::sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.sprite / 4 < b.sprite / 4; });
    std::vector<V> verts(size_t(kSprites) * 4);
    glUseProgram(prog);
    glEnable(GL_BLEND);
    // Blending for premultiplied colour, where the source is added without being multiplied by its
    // alpha again.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kW, kH);
        glClearColor(0.3f, 0.5f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The vertices are rebuilt inside the timed loop although nothing moves, so the floor
        // includes the cost of producing them each frame.
        for (size_t i = 0; i < quads.size(); ++i) {
            const Quad& q = quads[i];
            float h = q.s * 4.5f;
            // Each sprite takes a quarter of its texture: sprite 7 is place 3, which gives u0 =
            // 0.5 and v0 = 0.5.
            float u0 = float(q.sprite % 4 % 2) * 0.5f, v0 = float(q.sprite % 4 / 2) * 0.5f;
            verts[i * 4 + 0] = {q.x - h, q.y - h, u0, v0 + 0.5f, 0xffffffffu};
            verts[i * 4 + 1] = {q.x + h, q.y - h, u0 + 0.5f, v0 + 0.5f, 0xffffffffu};
            verts[i * 4 + 2] = {q.x + h, q.y + h, u0 + 0.5f, v0, 0xffffffffu};
            verts[i * 4 + 3] = {q.x - h, q.y + h, u0, v0, 0xffffffffu};
        }
        glBindVertexArray(vao);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(V)), verts.data(), GL_STREAM_DRAW);
        for (int t = 0; t < 3; ++t) {
            glBindTexture(GL_TEXTURE_2D, tex[t]);
            // The search is valid although sprites are unsorted within a group, because it only
            // asks for multiples of 4, the group borders. For t = 1 it finds quads 1668 to 3336,
            // so the call draws 10008 indices from byte 40032.
            size_t first = size_t(std::lower_bound(quads.begin(), quads.end(), t * 4,
                                                   [](const Quad& q, int v) { return q.sprite < v; }) - quads.begin());
            size_t last = size_t(std::lower_bound(quads.begin(), quads.end(), t * 4 + 4,
                                                  [](const Quad& q, int v) { return q.sprite < v; }) - quads.begin());
            glDrawElements(GL_TRIANGLES, GLsizei((last - first) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        }
        // Waits for the GPU in each iteration, so unfinished frames can't pile up and spill into
        // later ones.
        glFinish();
    }
    // The context belongs to the render system, so the bindings are cleared and the objects
    // deleted before e goes away at the end of the function.
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(2, rb);
    glDeleteTextures(3, tex);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(prog);
    state.counters["draw_calls"] = 3;
}
BENCHMARK(BM_BareGl_5000Quads)->Unit(benchmark::kMillisecond);

// Unlike the sprite benchmark, the timed loop here steps the scene as well as drawing it. The
// first step and draw come before the loop, so one-time work done there is not measured.
void BM_Showcase(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto e = make_engine();
    std::string err;
    if (!e->load_scene_now(std::string(REXDAYS_SOURCE_ASSETS) + "/../tests/scenes/showcase.json", &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto* rs = e->system<engine::RenderSystem>();
    e->frame(1.0 / 60);
    if (!rs->draw_offscreen(*e, kW, kH)) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        e->frame(1.0 / 60);
        rs->draw_offscreen(*e, kW, kH);
    }
    state.counters["draw_calls"] = rs->last_frame().batches;
}
BENCHMARK(BM_Showcase)->Unit(benchmark::kMillisecond);

}  // namespace

// The names must match the registered functions exactly, because run() passes over a pair whose
// times it can't find. The final true selects CPU times. BM_Showcase is in no pair, so its time is
// shown but not judged.
BENCH_RATIO_MAIN({{"BM_Renderer_5000Sprites", "BM_BareGl_5000Quads", 2.0, true}})
