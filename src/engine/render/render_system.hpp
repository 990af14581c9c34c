#pragma once
// The render system ("render"): draws the scene through GLES 3.0, simulates
// particles and trails, takes screenshots, and owns the window's GL context.
//
// Every frame (the render hook, last in the frame):
//   1. effects advance: particle systems and trails on active objects, in the
//      order they were created, by the frame's scaled time (or unscaled, per
//      effect). This runs headless too, so game code that asks whether an
//      effect is playing sees the same answer with or without a window;
//   2. with a window: the main camera's view is drawn into an offscreen
//      target at the window's drawable size (high-DPI pixels) and shown;
//      debug lines (engine::debug_draw, switched by F3 or --debug-draw) go
//      over everything.
// Headless runs draw nothing and need no GL at all; screenshot() makes an
// offscreen context (SDL's "offscreen" video driver) the first time it is asked.
//
// Keys handled here: F3 debug drawing; Alt+Enter and F11 full screen (the
// game's own F key is its business, through engine::screen).
//
// Settings, assets/project.json "render" (all optional):
//   "vsync": true, "max_fps": 0 (0: no cap, or 60 when vsync is unavailable),
//   "msaa": 4 (samples of the offscreen target, 0 = none),
//   "min_view_height": 8 (the smallest view, in world units, that sprites stay
//   sharp at: sprites are rasterised at output height / this, per unit).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/render/draw_list.hpp"

struct SDL_Window;

namespace engine {

class Gpu;
class SpriteCache;
class Renderer;
class Camera;
struct RenderCollector;

struct RenderSettings {
    bool vsync = true;
    int max_fps = 0;
    int msaa = 4;
    float min_view_height = 8;
};

// What the last drawn frame did (for tests and the benchmark).
struct FrameStats {
    int renderers = 0;     // drawn this frame
    int culled = 0;        // outside the view
    int batches = 0;       // draw calls
    int vertices = 0;
    int atlas_pages = 0;
};

class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;
    const char* name() const override { return "render"; }
    int order() const override { return 1000; }

    void init(Engine& e) override;
    void shutdown(Engine& e) override;
    void input(Engine& e) override;
    void render(Engine& e) override;
    void scene_loaded(Engine& e, Scene& s) override;
    bool screenshot(Engine& e, const std::string& path) override;
    // Drops the rasterised atlases; what is on screen is drawn again next frame.
    void low_memory(Engine& e) override;
    // Back from the background: a context the platform dropped meanwhile
    // (it can no longer be made current) counts as lost.
    void application_pause(Engine& e, bool paused) override;
    // The GL context is gone (a phone dropped it in the background, or the
    // device was reset): everything made in it is forgotten, and the next
    // frame makes a new context and builds textures, atlases and buffers
    // again from their sources.
    void context_lost();

    // Draws the current state at w x h into the offscreen target and returns
    // its RGBA8 pixels (rows top to bottom); empty when no GL context can be had.
    std::vector<uint8_t> render_pixels(Engine& e, int w, int h);
    // Draws the current state at w x h offscreen and waits for the GPU to
    // finish (the benchmark's frame); false without a GL context.
    bool draw_offscreen(Engine& e, int w, int h);

    // Effects that advance every frame (particle systems, trails) register here.
    void track_effect(Renderer* r);
    const RenderSettings& settings() const { return settings_; }
    const FrameStats& last_frame() const { return stats_; }
    bool has_gl() const;

private:
    bool ensure_context(Engine& e);
    void draw_frame(Engine& e, int w, int h);
    void advance_effects(Engine& e);
    void collect_and_draw(Engine& e, const View& view, Camera* cam);

    RenderSettings settings_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<SpriteCache> cache_;
    std::unique_ptr<DrawList> list_;
    std::unique_ptr<RenderCollector> collector_;
    std::vector<Handle<Renderer>> effects_;
    FrameStats stats_;
    SDL_Window* window_ = nullptr;    // the app's window, or our hidden one
    bool own_window_ = false;
    bool own_video_ = false;
    void* context_ = nullptr;         // SDL_GLContext
    bool gl_failed_ = false;
    TextureId white_ = 0, soft_dot_ = 0;
    uint64_t device_serial_ = 0;
    unsigned long long last_present_ = 0;
    bool vsync_on_ = false;
};

}  // namespace engine
