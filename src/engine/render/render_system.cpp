/*
 * Draws the game's scenes into an offscreen target and shows it in the window or reads it back. A
 * frame runs in a fixed order: effects advance, a walk over both scenes collects renderers and
 * masks, the renderers are sorted, each adds its geometry to one draw list, and the GPU device
 * draws that list. The GL context is made on demand, from the game's window or a hidden one of our
 * own, and the device, the sprite cache and the two built-in textures live and die with it. Code
 * that touches GL makes the context current first.
 */
#include "engine/render/render_system.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <GLES3/gl3.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <typeindex>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/app.hpp"
#include "engine/core/debug_draw.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_file.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gpu.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_cache.hpp"
#include "engine/render/sprite_renderer.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define REXDAYS_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REXDAYS_LEAK_CHECKED 1
#endif
#endif
#ifdef REXDAYS_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

#ifdef REXDAYS_LEAK_CHECKED
// Mesa's drivers keep a few allocations for the life of the process and lose
// track of them when SDL unloads them at shutdown; the leak checker then
// reports the driver. Under the checker the GL libraries stay loaded, so what
// they keep stays reachable.
void keep_gl_libraries_loaded() {
    // RTLD_NOLOAD opens nothing new and just finds a library that is already loaded; RTLD_NODELETE
    // then pins it. Returning 0 lets the iteration go on to the next library.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* n = info->dlpi_name;
            if (n && (std::strstr(n, "dri") || std::strstr(n, "EGL") || std::strstr(n, "glapi") || std::strstr(n, "GLdispatch")))
                dlopen(n, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keep_gl_libraries_loaded() {}
#endif

// Two separate stencil bits, so both kinds of mask can be held at once. The global bit is filled
// once per frame from masks outside sorting groups; the group bit is cleared and refilled whenever
// drawing moves to another group's masks.
constexpr uint8_t kGlobalMaskBit = 0x01;
constexpr uint8_t kGroupMaskBit = 0x02;
// Room for three nested sorting groups and the renderer's own level.
constexpr int kMaxSortDepth = 4;

// Starts from the defaults and replaces just the settings that are present and well formed. A bad
// value is logged and its default stays; keys that begin with an underscore are passed over
// silently, and msaa is capped, so 32 becomes 16.
RenderSettings read_settings() {
    RenderSettings s;
    const auto& raw = project().raw;
    if (!raw.is_object() || !raw.contains("render")) return s;
    const auto& j = raw["render"];
    const std::string where = assets_dir() + "/project.json: /render";
    if (!j.is_object()) {
        log::error(where + ": expected an object");
        return s;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& k = it.key();
        const auto& v = it.value();
        if (k == "vsync" && v.is_boolean()) s.vsync = v.get<bool>();
        else if (k == "max_fps" && v.is_number_integer() && v.get<int>() >= 0) s.max_fps = v.get<int>();
        else if (k == "msaa" && v.is_number_integer() && v.get<int>() >= 0) s.msaa = std::min(v.get<int>(), 16);
        else if (k == "min_view_height" && v.is_number() && v.get<float>() > 0) s.min_view_height = v.get<float>();
        else if (k.empty() || k[0] != '_') log::error(where + "/" + k + ": unknown setting or bad value");
    }
    return s;
}

// One step of the sort path: a renderer's own keys or those of a sorting group.
struct Level {
    int layer = 0;
    int order = 0;
    int queue = 0;
    float z = 0;
    uint32_t seq = 0;
};

// The first key that differs decides. Each level pushed in a frame takes its own seq, so two
// different levels never compare equal and the result does not depend on how std::sort treats
// ties.
int compare(const Level& a, const Level& b) {
    if (a.layer != b.layer) return a.layer < b.layer ? -1 : 1;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    if (a.queue != b.queue) return a.queue < b.queue ? -1 : 1;
    if (a.z != b.z) return a.z > b.z ? -1 : 1;  // farther draws first
    if (a.seq != b.seq) return a.seq < b.seq ? -1 : 1;
    return 0;
}

// The path runs from the outermost sorting group down to the renderer itself, with `depth` levels
// in use.
struct Item {
    Level path[kMaxSortDepth];
    uint8_t depth = 0;
    bool screen = false;
    int group = -1;  // innermost sorting group, -1 none
    Renderer* r = nullptr;
    Color flash{0, 0, 0, 0};
};

// World items come before screen items. Paths are then compared from the outside in, so a group
// sorts as one unit: a sprite of order 100 inside a group of order 5 still draws below a lone
// sprite of order 6 in the same layer. Members of one group share that level, seq included, and
// are decided by the next one.
bool item_less(const Item& a, const Item& b) {
    if (a.screen != b.screen) return !a.screen;
    int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i)
        if (int c = compare(a.path[i], b.path[i])) return c < 0;
    return a.depth < b.depth;
}

struct Group {
    int parent = -1;
    bool has_masks = false;
    int mask_scope = -1;  // the nearest group (itself or above) that has masks
};

struct MaskEntry {
    SpriteMask* mask;
    int group;
};

}  // namespace

// Kept by the render system between frames: its lists keep their capacity,
// so a frame's walk allocates nothing once the scene has been drawn once.
struct RenderCollector {
    // What a component is to the walk, decided once per class instead of
    // four dynamic casts per component per frame.
    enum class Kind : uint8_t { other, renderer, group, mask, overlay };
    std::unordered_map<std::type_index, Kind> kinds;
    // Looks the class up by its exact dynamic type. A class seen for the first time is tested with
    // the casts in this order, so the first match wins, and the answer, `other` included, is kept
    // for later frames.
    Kind kind_of(Component* c) {
        auto [it, fresh] = kinds.try_emplace(std::type_index(typeid(*c)), Kind::other);
        if (fresh) {
            if (dynamic_cast<Renderer*>(c)) it->second = Kind::renderer;
            else if (dynamic_cast<SortingGroup*>(c)) it->second = Kind::group;
            else if (dynamic_cast<SpriteMask*>(c)) it->second = Kind::mask;
            else if (dynamic_cast<ColorOverlay*>(c)) it->second = Kind::overlay;
        }
        return it->second;
    }
    // clear() keeps the capacity of the lists. `here` needs no clearing, as walk() shrinks it back
    // to its entry size for each object.
    void begin(const Rect* v) {
        view = v;
        items.clear();
        groups.clear();
        masks.clear();
        stack.clear();
        group_stack.clear();
        seq = 0;
        culled = 0;
    }

    const Rect* view = nullptr;
    std::vector<Item> items;
    std::vector<Group> groups;
    std::vector<MaskEntry> masks;
    std::vector<Level> stack;
    std::vector<int> group_stack;
    std::vector<Renderer*> here;
    uint32_t seq = 0;
    int culled = 0;

    // Visits an object, then its children. The components are read first, which may open a sorting
    // group; the object's masks and renderers are then recorded under the group now in force; the
    // children inherit that group through the stacks, and it is popped on the way out. An inactive
    // object ends the walk for its whole subtree.
    void walk(Object& o) {
        if (!o.active_in_hierarchy()) return;
        bool group_pushed = false, level_pushed = false;
        Color flash{0, 0, 0, 0};
        const size_t first_here = here.size();  // a stack: children push after it
        size_t first_mask = masks.size();
        float z = o.position().z;
        for (size_t i = 0; i < o.component_count(); ++i) {
            Component* c = o.component(i);
            if (!c->enabled() || c->destroyed()) continue;
            Kind k = kind_of(c);
            if (k == Kind::renderer) {
                here.push_back(static_cast<Renderer*>(c));
            } else if (k == Kind::group) {
                auto* g = static_cast<SortingGroup*>(c);
                // One group per object: a second SortingGroup on the same object is ignored.
                if (group_pushed) continue;
                group_pushed = true;
                Group gr;
                gr.parent = group_stack.empty() ? -1 : group_stack.back();
                if (stack.size() + 1 < kMaxSortDepth) {
                    groups.push_back(gr);
                    group_stack.push_back(int(groups.size()) - 1);
                    // The group takes its seq before its contents do, so on equal keys it sorts by
                    // where it stands in the hierarchy.
                    stack.push_back({g->sorting_layer_index(), g->order, 0, z, seq++});
                    level_pushed = true;
                } else {
                    // The parent's index is pushed again, so the pop at the end stays balanced
                    // although no new group was made.
                    group_stack.push_back(gr.parent);  // too deep: sorts with its parent group
                }
            } else if (k == Kind::mask) {
                masks.push_back({static_cast<SpriteMask*>(c), -1});
            } else if (k == Kind::overlay) {
                flash = static_cast<ColorOverlay*>(c)->color;
            }
        }
        // Read after the loop over the components, because a SortingGroup also covers masks and
        // renderers listed before it on the same object.
        int group = group_stack.empty() ? -1 : group_stack.back();
        for (size_t i = first_mask; i < masks.size(); ++i) {
            masks[i].group = group;
            if (group >= 0) groups[size_t(group)].has_masks = true;
        }
        for (size_t hi = first_here; hi < here.size(); ++hi) {
            Renderer* r = here[hi];
            bool screen = r->screen_space();
            Rect b;
            // Screen-space renderers, and those that report no bounds, are never culled here.
            if (!screen && view && r->world_bounds(b) && !b.overlaps(*view)) {
                ++culled;
                continue;
            }
            Item it;
            it.screen = screen;
            it.group = group;
            it.r = r;
            it.flash = flash;
            for (const auto& l : stack) it.path[it.depth++] = l;
            // This seq rises in walk order, so on equal keys a parent draws before its children
            // and an earlier sibling before a later one.
            it.path[it.depth++] = {r->sorting_layer_index(), r->order, r->material_asset().queue + r->render_queue, z,
                                   seq++};
            items.push_back(it);
        }
        here.resize(first_here);
        for (size_t i = 0; i < o.child_count(); ++i) walk(*o.child(i));
        if (group_pushed) group_stack.pop_back();
        if (level_pushed) stack.pop_back();
    }
};

namespace {

// The old scene, the parse and the sprites' pixels (made on several threads,
// each with its own malloc arena) were freed just now: hand the memory back
// to the system instead of keeping it resident for the rest of the day.
void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Every sprite a scene description names: any string in a component's
// fields that is the name of a sprite file (so lists of sprites and sprites
// of any component count too).
void gather_sprite_names(const nlohmann::json& j, std::set<std::string>& out) {
    // The strings become file paths in existing_sprites(), so one with \"..\" that could lead out
    // of the sprites folder is dropped, as is one of 200 characters or more.
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (!s.empty() && s.size() < 200 && s.find("..") == std::string::npos) out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& v : j) gather_sprite_names(v, out);
    }
}

void gather_sprite_names(const ObjectDesc& o, std::set<std::string>& out) {
    for (const auto& c : o.components) gather_sprite_names(c.fields, out);
    for (const auto& ch : o.children) gather_sprite_names(ch, out);
}

// The names that are sprite files (a missing sprite is not asked for: that
// would log it as broken).
std::vector<std::shared_ptr<const SpriteInfo>> existing_sprites(const std::set<std::string>& names) {
    std::vector<std::shared_ptr<const SpriteInfo>> out;
    const std::string base = assets_dir() + "/sprites/";
    // With an error code, the file test reports a problem as false instead of throwing, and the
    // name is skipped.
    std::error_code ec;
    for (const auto& n : names)
        if (std::filesystem::is_regular_file(base + n + ".svg", ec) || std::filesystem::is_regular_file(base + n + ".png", ec))
            out.push_back(find_sprite(n));
    return out;
}

// Works from the description alone, so it can run before any object of the scene exists.
std::vector<std::shared_ptr<const SpriteInfo>> sprites_named_in(const SceneDesc& d) {
    std::set<std::string> names;
    for (const auto& o : d.objects) gather_sprite_names(o, names);
    return existing_sprites(names);
}

// Every sprite the objects (active or not) name in a sprite field of any
// component: sprite renderers, UI images, masks, lists of frames.
std::vector<const SpriteInfo*> sprites_in_scene(Engine& e) {
    std::set<std::string> names;
    const Registry& reg = Registry::instance();
    e.walk([&](Object& o) {
        for (size_t i = 0; i < o.component_count(); ++i) {
            const Component& c = *o.component(i);
            // Follows the chain of base classes, so sprite fields declared in a base class are
            // found too.
            for (const ClassInfo* k = c.class_info(); k; k = k->base_name.empty() ? nullptr : reg.find(k->base_name))
                for (const FieldInfo& f : k->fields)
                    if (f.type.find("sprite") != std::string::npos && f.get) gather_sprite_names(f.get(c), names);
        }
        return true;
    });
    std::vector<const SpriteInfo*> out;
    for (const auto& s : existing_sprites(names)) out.push_back(s.get());  // infos live for the process
    return out;
}

// A mask's stencil shape: its own sprite, or its object's sprite renderer's.
void emit_mask(DrawList& list, SpriteMask& m) {
    const SpriteInfo* info = nullptr;
    Vec2 c[4];
    auto* sr = m.go().get_component<SpriteRenderer>();
    if (m.sprite.empty()) {
        // Without a sprite of its own, and without a sprite renderer that has corners, the mask
        // adds no shape.
        if (!sr || !sr->local_corners(c)) return;
        info = sr->info();
    } else {
        info = sprite_info(m.sprite);
        if (!info->ok) return;
        // The pivot is the local origin: a 2 by 1 sprite with a pivot offset of (1, 0.5) spans -1
        // to 1 across and -0.5 to 0.5 up. The corners run counter-clockwise from the bottom left,
        // matching uv below.
        Vec2 p = info->pivot_offset();
        c[0] = {-p.x, -p.y};
        c[1] = {info->size.x - p.x, -p.y};
        c[2] = {info->size.x - p.x, info->size.y - p.y};
        c[3] = {-p.x, info->size.y - p.y};
    }
    SpriteRegion reg = list.sprite(*info);
    if (!reg.ok) return;
    list.set_texture(reg.texture);
    const Mat4 w = m.go().drawn_matrix();
    Vec2 pw[4];
    for (int i = 0; i < 4; ++i) pw[i] = to_world(w, c[i]);
    Vec2 uv[4] = {reg.uv0, {reg.uv1.x, reg.uv0.y}, reg.uv1, {reg.uv0.x, reg.uv1.y}};
    list.quad(pw, uv, Color::white());
}

// The largest centred rectangle of this aspect: 1920 by 1080 at 4:3 gives 1440 by 1080 at x = 240.
// The floor of 1 keeps a very thin target from producing an empty viewport; h and aspect must not
// be zero.
Viewport fit(int w, int h, float aspect) {
    Viewport v;
    if (float(w) / float(h) > aspect) {
        v.h = h;
        v.w = std::max(1, int(std::lround(float(h) * aspect)));
        v.x = (w - v.w) / 2;
    } else {
        v.w = w;
        v.h = std::max(1, int(std::lround(float(w) / aspect)));
        v.y = (h - v.h) / 2;
    }
    return v;
}

}  // namespace

RenderSystem::RenderSystem() : list_(std::make_unique<DrawList>()), collector_(std::make_unique<RenderCollector>()) {}
RenderSystem::~RenderSystem() = default;

bool RenderSystem::has_gl() const { return gpu_ && gpu_->ready(); }

// A headless run, or one without a window, starts with no context; the first request for a picture
// makes it.
void RenderSystem::init(Engine& e) {
    settings_ = read_settings();
    if (!e.config().headless && app_window()) ensure_context(e);
}

// The order matters. The context is made current because the cache and the device release GL
// objects; the cache goes before the device it was built on, and the context before its window.
// The window and SDL's video are closed only if this system opened them.
void RenderSystem::shutdown(Engine&) {
    if (context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    cache_.reset();
    if (gpu_) gpu_->shutdown();
    gpu_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (own_window_ && window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    own_window_ = false;
    if (own_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    own_video_ = false;
    effects_.clear();
}

void RenderSystem::low_memory(Engine&) {
    if (cache_) cache_->clear();
}

void RenderSystem::application_pause(Engine&, bool paused) {
    if (paused || !context_ || !window_) return;
    // On coming back from a pause, a context that can no longer be made current is treated as
    // lost.
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) context_lost();
}

// Drops what lived in the context but keeps window_, so a later ensure_context() can build a new
// context on it. gl_failed_ is left alone: losing a context is not a failure to make one.
void RenderSystem::context_lost() {
    if (!context_) return;
    // Deleting in the old context, while it is current, never touches a
    // name the next context hands out again; a context the platform already
    // dropped has nothing left to delete.
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0 && gpu_) gpu_->forget();
    cache_.reset();
    if (gpu_) gpu_->shutdown();
    gpu_.reset();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    white_ = soft_dot_ = 0;
    log::info("render: the GL context was lost; building it again");
}

// Cheap to call before every frame: it returns at once when a device is ready, and remembers a
// failure, so the error is logged once and not tried again each frame.
bool RenderSystem::ensure_context(Engine& e) {
    if (has_gl()) return true;
    if (gl_failed_) return false;
    auto fail = [&](const std::string& why) {
        log::error("render: " + why + ": " + SDL_GetError());
        gl_failed_ = true;
        return false;
    };
    SDL_Window* app = app_window();
    if (!e.config().headless && app) {
        window_ = app;
    } else if (own_window_ && window_) {
        // Our hidden window outlives a lost context.
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            // Headless pictures need no display: SDL's offscreen driver renders
            // through EGL (Mesa's software GL where there is no GPU).
            if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start video for offscreen drawing");
            own_video_ = true;
        }
        // SDL applies these attributes when the window is created, so they have to be set before
        // it.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // The window's size does not limit the picture, because frames are drawn into the device's
        // own offscreen target.
        window_ = SDL_CreateWindow("rexdays offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return fail("cannot make an offscreen window");
        own_window_ = true;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(window_);
    if (!ctx) return fail("cannot create a GLES 3.0 context");
    context_ = ctx;
    // The device's init makes GL calls and needs the context current.
    SDL_GL_MakeCurrent(window_, ctx);
    keep_gl_libraries_loaded();
    gpu_ = std::make_unique<Gpu>();
    std::string err;
    if (!gpu_->init(err)) {
        log::error("render: " + err);
        gpu_.reset();
        gl_failed_ = true;
        return false;
    }
    cache_ = std::make_unique<SpriteCache>(*gpu_);
    // Only a window draws while the game plays; anything else (screenshots,
    // the benchmark) draws on request and must show every sprite.
    cache_->set_synchronous(e.config().headless || own_window_);
    if (!e.config().headless && !own_window_) {
        // The loader rasterises a scene's sprites on its worker, so the
        // scene activates with them made and its first frame only uploads.
        std::shared_ptr<SpritePixels> pixels = cache_->pixels();
        // The lambda shares ownership of the pixel store, so loading work stays valid even if the
        // cache is dropped with a lost context.
        e.add_load_work([pixels](const SceneDesc& d) { pixels->prepare(sprites_named_in(d)); });
    }
    // The counter is static, so each device built in this process gets its own number. The draw
    // list receives it each frame along with the textures, which tells one context's texture ids
    // from another's.
    static uint64_t devices = 0;
    device_serial_ = ++devices;
    // One white pixel lets plain shapes take the same textured path as sprites: their colour times
    // white stays as it is.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = gpu_->create_texture(1, 1, white, false);
    // The default particle: a soft round dot.
    constexpr int N = 64;
    std::vector<uint8_t> dot(N * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Pixel centres map to -1..1 across the image: x = 0 gives about -0.984, and d reaches
            // 1 at the middle of each edge.
            float dx = (float(x) + 0.5f) / N * 2 - 1, dy = (float(y) + 0.5f) / N * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Eases the linear fall-off so that the centre and the rim blend smoothly: 0.5 stays
            // 0.5, while 0.25 becomes about 0.156, stored as 40.
            a = a * a * (3 - 2 * a);
            uint8_t* p = &dot[size_t(y * N + x) * 4];
            // All four channels are equal because this is white with premultiplied alpha.
            p[0] = p[1] = p[2] = p[3] = uint8_t(std::lround(a * 255));
        }
    soft_dot_ = gpu_->create_texture(N, N, dot.data(), false);
    // vsync_on_ records whether the driver accepted the interval, not just the wish: if it
    // refuses, render() falls back to its own frame cap.
    if (!own_window_) vsync_on_ = settings_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!own_window_ && !settings_.vsync) SDL_GL_SetSwapInterval(0);
    log::info(std::string("render: ") + (own_window_ ? "offscreen " : "") + "GLES context ready");
    return true;
}

// A renderer is listed once however often it registers, so it cannot advance twice in a frame. The
// entries are handles, which advance_effects() drops once their object is gone.
void RenderSystem::track_effect(Renderer* r) {
    for (auto& h : effects_)
        if (h.get() == r) return;
    effects_.emplace_back(r);
}

void RenderSystem::input(Engine&) {
    const Input& in = engine::input();
    if (in.key_down("f3")) debug_draw::set_enabled(!debug_draw::enabled());
    bool alt = in.key("left_alt") || in.key("right_alt");
    if ((alt && in.key_down("return")) || in.key_down("f11")) screen::toggle_fullscreen();
}

void RenderSystem::advance_effects(Engine& e) {
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](auto& h) { return !h; }), effects_.end());
    float dt = float(e.time().delta()), udt = float(e.time().unscaled_delta());
    // The index loop stays valid if advance() adds an effect and the list moves in memory. Effects
    // on inactive objects keep their entry but stand still.
    for (size_t i = 0; i < effects_.size(); ++i) {
        Renderer* r = effects_[i].get();
        if (r && !r->destroyed() && r->go().active_in_hierarchy()) r->advance(dt, udt);
    }
}

namespace {
// Looks up every sprite a component field of the scene names (inactive
// objects too), window or not: a missing sprite is reported as the scene
// loads, once, with its name, even by headless runs that never draw it.
void look_up_sprites(Scene& scene) {
    scene.root().walk([](Object& o) {
        for (size_t i = 0; i < o.component_count(); ++i) {
            Component* c = o.component(i);
            const ClassInfo* cls = c->class_info();
            if (!cls) continue;
            for (const auto& f : cls->fields) {
                if (f.type != "sprite" && f.type != "list<sprite>") continue;
                Json v = f.get(*c);
                if (v.is_string() && !v.get<std::string>().empty()) find_sprite(v.get<std::string>());
                if (v.is_array())
                    for (const auto& n : v)
                        if (n.is_string() && !n.get<std::string>().empty()) find_sprite(n.get<std::string>());
            }
        }
        return true;
    });
}
}  // namespace

void RenderSystem::scene_loaded(Engine& e, Scene& scene) {
    look_up_sprites(scene);
    // Before the first frame the cache has no density yet; draw_frame() will set it and preload
    // the scene's sprites itself, so there is nothing to do here.
    if (!has_gl() || !cache_ || cache_->density() <= 0) return;
    // A new scene starts the atlases afresh with its own sprites: what the
    // last scene alone drew (the menu's pictures, the loading screen) would
    // otherwise stay in memory for the whole day. What the two share comes
    // back from the loader's pixels or the disk cache, not the rasteriser.
    cache_->clear();
    cache_->preload(sprites_in_scene(e));
    give_back_freed_memory();
}

// Effects advance before any early return, so a game without a window simulates them as well.
// Drawing here is for the game's own window; offscreen pictures are made on request through
// draw_offscreen() and render_pixels().
void RenderSystem::render(Engine& e) {
    advance_effects(e);
    if (e.config().headless || own_window_ || !window_ || !ensure_context(e)) return;
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A window without a drawable area is skipped: fit() would divide by its height.
    if (w <= 0 || h <= 0) return;
    draw_frame(e, w, h);
    gpu_->present_to_default(w, h);
    SDL_GL_SwapWindow(window_);
    // An explicit max_fps wins. Otherwise vsync sets the pace, and without vsync the cap is 60.
    int cap = settings_.max_fps > 0 ? settings_.max_fps : (vsync_on_ ? 0 : 60);
    if (cap > 0) {
        const auto freq = SDL_GetPerformanceFrequency();
        const unsigned long long slot = freq / unsigned(cap);
        unsigned long long now = SDL_GetPerformanceCounter();
        // The first frame has no earlier one to measure from and is not delayed. At a cap of 60 a
        // slot is about 16.7 ms, so a frame shown 10 ms after the last one sleeps for 6 ms, the
        // fraction being cut off. The clock is read again after the sleep so that the next slot
        // starts from there.
        if (last_present_ && now - last_present_ < slot) {
            SDL_Delay(Uint32((slot - (now - last_present_)) * 1000 / freq));
            now = SDL_GetPerformanceCounter();
        }
        last_present_ = now;
    }
}

// Draws one whole frame into the device's offscreen target; showing it or reading it back is left
// to the caller. Needs a current context with the device and cache in place, and w and h above
// zero.
void RenderSystem::draw_frame(Engine& e, int w, int h) {
    Camera* cam = Camera::main();
    const auto& cfg = e.config();
    // The aspect comes from the configured screen size, not the target's, so a window of another
    // shape shows the same part of the world with bars beside it.
    float aspect = float(std::max(cfg.screen_width, 1)) / float(std::max(cfg.screen_height, 1));
    Viewport vp = fit(w, h, aspect);

    View view;
    float ortho = cam ? cam->orthographic_size : 5.0f;
    view.center = cam ? cam->center() : Vec2(0, 0);
    view.half_height = ortho;
    view.half_width = ortho * aspect;
    view.rect = {view.center - Vec2(view.half_width, view.half_height), view.center + Vec2(view.half_width, view.half_height)};
    // A viewport 1080 pixels high with an orthographic size of 5 shows 10 units, so 108 pixels
    // each.
    view.pixels_per_unit = float(vp.h) / (2 * ortho);

    // Sprites stay sharp down to the smallest view the game zooms to.
    float want = std::ceil(float(vp.h) / settings_.min_view_height / 16.0f) * 16.0f;
    // A viewport 1080 pixels high and a min_view_height of 10 ask for 108, which the step of 16
    // rounds up to 112.
    want = std::clamp(want, 16.0f, 512.0f);
    float have = cache_->density();
    // The margins keep small size changes from remaking the sprites: at a density of 112, a new
    // one is taken only above 140 or below 89.6.
    bool fresh = have <= 0 || want > have * 1.25f || want < have * 0.8f;
    if (fresh) {
        // The density has to be set before the preload, which makes the sprites at that density.
        cache_->set_density(want);
        cache_->preload(sprites_in_scene(e));
        give_back_freed_memory();
    }

    Color bg = cam ? cam->background : Color(0.2f, 0.2f, 0.2f, 1);
    gpu_->begin_frame(w, h, settings_.msaa, vp, Color::black(), bg);
    // The list is reset for this view and device before any renderer adds to it.
    list_->reset(view, cache_.get(), gpu_.get(), device_serial_, white_, soft_dot_);
    collect_and_draw(e, view, cam);
    Mat4 world_proj = glm::ortho(view.rect.min.x, view.rect.max.x, view.rect.min.y, view.rect.max.y, -1.0f, 1.0f);
    // Screen-space items are laid out in the configured screen size with the origin at the bottom
    // left, so they scale with the viewport.
    Mat4 screen_proj = glm::ortho(0.0f, float(cfg.screen_width), 0.0f, float(cfg.screen_height), -1.0f, 1.0f);
    gpu_->draw(*list_, world_proj, screen_proj);
    stats_.batches = 0;
    for (const auto& b : list_->batches())
        if (b.kind != DrawList::Batch::Kind::stencil_clear && b.count) ++stats_.batches;
    stats_.vertices = int(list_->vertices().size());
    stats_.atlas_pages = cache_->page_count();
}

// Fills the draw list in the order it is to be drawn: global masks, then the sorted renderers with
// their group's masks loaded just before they are needed, and debug lines last, on top.
void RenderSystem::collect_and_draw(Engine& e, const View& view, Camera*) {
    RenderCollector& c = *collector_;
    c.begin(&view.rect);
    // The persistent scene is walked second, so on equal sort keys its renderers draw over those
    // of the current scene.
    Scene* scenes[2] = {&e.scene(), &e.persistent_scene()};
    for (Scene* s : scenes) {
        Object& root = s->root();
        for (size_t i = 0; i < root.child_count(); ++i) c.walk(*root.child(i));
    }
    // walk() stores a group before the groups nested in it, so the parent's mask_scope is already
    // known when a child without masks copies it.
    for (auto& g : c.groups)
        g.mask_scope = g.has_masks ? int(&g - c.groups.data()) : (g.parent >= 0 ? c.groups[size_t(g.parent)].mask_scope : -1);
    std::sort(c.items.begin(), c.items.end(), item_less);
    stats_.renderers = int(c.items.size());
    stats_.culled = c.culled;

    DrawList& list = *list_;
    bool any_global = false;
    // These shapes go into the global bit before any renderer draws, and that bit is not cleared
    // later in this function, so they hold for the whole frame.
    for (auto& m : c.masks)
        if (m.group < 0 || c.groups[size_t(m.group)].mask_scope < 0) {
            list.begin_mask(kGlobalMaskBit, m.mask->alpha_cutoff);
            emit_mask(list, *m.mask);
            any_global = true;
        }
    (void)any_global;
    // The scope whose shapes are in the group bit now, -1 for none. Sorting keeps a group's
    // renderers together, so neighbours can share one load.
    int loaded_scope = -1;
    for (auto& it : c.items) {
        int8_t test = int8_t(it.r->mask_test());
        uint8_t bit = 0;
        // Only renderers that test a mask need a bit. Inside a group with masks in reach they see
        // those alone; elsewhere they test the global masks.
        if (test) {
            int scope = it.group >= 0 ? c.groups[size_t(it.group)].mask_scope : -1;
            if (scope >= 0) {
                if (scope != loaded_scope) {
                    // The previous scope's shapes must be cleared first, or they would add to the
                    // new ones.
                    list.clear_stencil_bits(kGroupMaskBit);
                    for (auto& m : c.masks)
                        if (m.group >= 0 && c.groups[size_t(m.group)].mask_scope == scope) {
                            list.begin_mask(kGroupMaskBit, m.mask->alpha_cutoff);
                            emit_mask(list, *m.mask);
                        }
                    loaded_scope = scope;
                }
                bit = kGroupMaskBit;
            } else {
                bit = kGlobalMaskBit;
            }
        }
        // Sets the material, mask test and flash for the geometry that emit() adds next, so it has
        // to come first.
        list.begin_renderer(&it.r->material_asset(), test, bit, it.screen, it.flash);
        it.r->emit(list);
    }

    if (debug_draw::enabled() && !debug_draw::lines().empty()) {
        // The static pointer keeps the material alive, since the list is handed just a raw
        // pointer.
        static const auto plain = find_material("");
        list.begin_renderer(plain.get(), 0, 0, false, Color(0, 0, 0, 0));
        list.set_texture(list.white());
        float half = 0.75f / std::max(view.pixels_per_unit, 1e-3f);
        for (const auto& l : debug_draw::lines()) {
            Vec2 d = l.b - l.a;
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            // A line without length has no direction, and dividing by len would fail.
            if (len < 1e-6f) continue;
            Vec2 n = Vec2(-d.y, d.x) / len * half;
            Vec2 p[4] = {l.a - n, l.b - n, l.b + n, l.a + n};
            Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            list.quad(p, uv, l.color);
        }
    }
}

// glFinish() returns once the GPU has completed the frame, so a caller that measures time sees the
// whole cost.
bool RenderSystem::draw_offscreen(Engine& e, int w, int h) {
    if (!ensure_context(e)) return false;
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    draw_frame(e, w, h);
    glFinish();
    return true;
}

// An empty result means that there is no context. The frame is read straight from the target and
// never shown in the window.
std::vector<uint8_t> RenderSystem::render_pixels(Engine& e, int w, int h) {
    if (!ensure_context(e)) return {};
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    draw_frame(e, w, h);
    int rw = 0, rh = 0;
    return gpu_->read_pixels(rw, rh);
}

bool RenderSystem::screenshot(Engine& e, const std::string& path) {
    const auto& cfg = e.config();
    // An output size set in the config replaces the screen size; if its shape differs,
    // draw_frame() adds bars.
    int w = cfg.output_width > 0 ? cfg.output_width : cfg.screen_width;
    int h = cfg.output_height > 0 ? cfg.output_height : cfg.screen_height;
    auto px = render_pixels(e, w, h);
    if (px.empty()) {
        log::error("screenshot " + path + ": no GL context, nothing drawn");
        return false;
    }
    // The surface borrows the memory of px instead of copying it, so it must be freed before px
    // goes out of scope. Rows are tightly packed, four bytes a pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log::error("screenshot " + path + ": cannot write: " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

ENGINE_SYSTEM(RenderSystem)

}  // namespace engine
