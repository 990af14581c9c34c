#pragma once
// The engine: the active scene and its lifecycle, time, subsystems and the
// frame order (system.hpp lists it). One Engine exists at a time; game code
// reaches it through engine::get() and the free functions below.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace engine {

struct SceneDesc;
struct ObjectDesc;

struct EngineConfig {
    bool headless = true;         // no window, no audio device; frames of exactly 1/60 s
    int screen_width = 1280;      // the screen the game sees (a replayed script's own size)
    int screen_height = 720;
    int output_width = 0;         // window / screenshot size; 0 = the screen size
    int output_height = 0;
    std::string data_dir;         // persistent data; empty = nothing is written
    bool touch = false;           // the mouse acts as a finger
    // Bodies drawn between physics steps: -1 = when there is a window (and
    // the project's physics "interpolation" setting allows it), 0 = never,
    // 1 = always (headless too, for a replay that must look as on screen).
    int interpolate = -1;
    bool start_systems = true;    // tests of the bare core may switch subsystems off
};

// A scene loading in the background. Activation is held back until allowed.
// Headless, the parse still runs on its worker, but what it reports (progress,
// ready, failed) changes only at the end of a frame: the end of the frame in
// which the load was started (or of the next frame, for a load started between
// frames). So a replayed run sees a load become ready on the same frame every
// time, however fast the machine.
// Where a frame's time went (the debug overlay and the per-frame CSV), in
// milliseconds of wall time on the main thread. Measured only while
// Engine::set_profiling(true): a frame not profiled costs no clock reads.
struct FrameProfile {
    enum Part { input, logic, physics, animation, rendering, audio, kParts };
    static constexpr const char* kNames[kParts] = {"input", "logic", "physics", "animation", "rendering", "audio"};
    long long frame = -1;
    double total_ms = 0;
    double cpu_ms = 0;  // the main thread's CPU time (a loaded machine's waits left out)
    double part_ms[kParts] = {};
};

class SceneLoad {
public:
    // 0..1 while parsing; 1 once ready.
    float progress() const { return progress_.load(); }
    // Parsed and waiting for allow_activation (or already activated).
    bool ready_to_activate() const { return ready_.load(); }
    bool failed() const { return failed_.load(); }
    const std::string& error() const { return error_; }
    void allow_activation() { allowed_ = true; }
    bool activation_allowed() const { return allowed_; }
    // The scene has been switched to.
    bool done() const { return done_; }
    const std::string& scene_name() const { return name_; }
    ~SceneLoad();

private:
    friend class Engine;
    std::string name_;
    std::string path_;
    std::atomic<float> progress_{0};
    std::atomic<bool> ready_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> discarded_{false};
    bool by_frame_ = false;     // headless: the results wait for the end of a frame
    bool published_ = false;    // and have been handed out
    bool allowed_ = false;
    bool done_ = false;
    std::string error_;
    std::unique_ptr<SceneDesc> desc_;
    std::thread worker_;
};

class Engine {
public:
    explicit Engine(EngineConfig cfg = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static Engine* current();

    const EngineConfig& config() const { return cfg_; }
    EngineConfig& mutable_config() { return cfg_; }
    Time& time() { return time_; }
    Scene& scene() { return *scene_; }
    Scene& persistent_scene() { return *persistent_; }

    // ---- objects ----------------------------------------------------------
    // A new empty active object under `parent` (a scene root when null).
    Object* create_object(std::string name, Object* parent = nullptr);
    // Deep copy of `src` with components and field values; references inside
    // the copy point into the copy, references outside stay. The copy keeps the
    // source's active flag (a copy of an inactive template stays inactive until
    // activated, so the caller can rename, place and configure it first) and
    // goes under `parent` (a scene root when null) with the source's local
    // position, rotation and scale. An active copy is created (awake) at once.
    Object* instantiate(Object& src, Object* parent = nullptr);
    Object* instantiate(Object& src, const Vec3& position, const Vec3& euler, Object* parent = nullptr);
    // The same copy leaving out every descendant of `src` for which `keep` says
    // no, with all that hangs on it (a wardrobe copied one chosen variant at a
    // time); references to what was left out stay pointing at the source.
    Object* instantiate(Object& src, Object* parent, const std::function<bool(const Object&)>& keep);
    // Destroyed at the end of the frame (after `delay` seconds of scaled time).
    void destroy(Object* o, double delay = 0);
    void destroy(Component* c, double delay = 0);
    // Keeps a root object across scene loads.
    void dont_destroy_on_load(Object* o);

    // First match in pre-order over the scene and then the persistent objects.
    // A name or path; `find` sees active objects only (as the game expects of a
    // plain lookup), `find_any` inactive ones too.
    Object* find(std::string_view path) const;
    Object* find_any(std::string_view path) const;
    // An object whose path ends with `suffix` ("pseudoreklama/spodok").
    Object* find_path_suffix(std::string_view suffix, bool include_inactive = true) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    template <class T> T* find_component(bool include_inactive = false) const;
    template <class T> std::vector<T*> find_components(bool include_inactive = false) const;
    // Walk every scene object (scene first, then persistent ones).
    template <class Fn> void walk(Fn&& fn, bool include_inactive = true) const;

    // A template loaded by name from the resource folder (assets/prefabs/resources),
    // kept inactive outside the scene. Null (and an error logged) when missing.
    Object* resource(std::string_view name);

    // ---- scenes -----------------------------------------------------------
    // A scene name ("level001") or a path to a scene file.
    std::string scene_path(std::string_view name_or_path) const;
    bool scene_exists(std::string_view name_or_path) const;
    // Loads and switches at once (start-up, tests). False with `error` set on failure;
    // the current scene is kept then.
    bool load_scene_now(std::string_view name_or_path, std::string* error = nullptr);
    // Switches at the end of this frame.
    void load_scene(std::string_view name_or_path);
    // Parses in the background; switches at the end of the first frame in which it
    // is ready and allowed. A new async load discards one still held back.
    std::shared_ptr<SceneLoad> load_scene_async(std::string_view name_or_path);
    // Work an asynchronous load does on its worker after parsing, before it
    // reports ready (the render system rasterises the scene's sprites). It
    // must leave game state alone: a headless run sees the same frames with
    // it or without.
    void add_load_work(std::function<void(const SceneDesc&)> work) { load_work_.push_back(std::move(work)); }

    // ---- profiling ----------------------------------------------------------
    void set_profiling(bool on) { profiling_ = on; }
    bool profiling() const { return profiling_; }
    // The last frame's split (while profiling); the render hook sees the
    // frame before it, as its own part is still running.
    const FrameProfile& last_profile() const { return profile_; }

    // ---- frame ------------------------------------------------------------
    void frame(double real_seconds);
    void quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }
    // Systems, then (unless `components` is false) components hear it.
    void application_pause(bool paused, bool components = true);
    void application_quit();
    // The systems drop what they can rebuild (System::low_memory).
    void low_memory();

    // ---- systems ----------------------------------------------------------
    void add_system(std::unique_ptr<System> s);
    System* system(std::string_view name) const;
    template <class S> S* system() const {
        for (auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // Calls a registered operation by name; false (and an error logged) when the
    // component's class has no such operation.
    bool call(Component& c, std::string_view method, const Json& arg = nullptr);

    // ---- used by Object ---------------------------------------------------
    void activation_changed(std::vector<Object*>& became_active, std::vector<Object*>& became_inactive);
    void component_added(Component* c);
    void component_enabled_changed(Component* c);
    unsigned long long next_object_id() { return ++object_ids_; }
    bool lifecycle_suspended() const { return suspend_lifecycle_ > 0; }

    // Builds a parsed scene description into `scene` (used by the loader).
    void build_scene(SceneDesc& desc, Scene& scene);

private:
    struct BuildCtx;
    Object* build_object(const ObjectDesc& d, Object* parent, BuildCtx& ctx, Object* prefab_root);
    void resolve_refs(BuildCtx& ctx);
    static void adopt(Object* parent, std::unique_ptr<Object> child);
    std::unique_ptr<Object> copy_subtree(Object& src, CopyMap& map,
                                         std::vector<std::pair<Component*, Component*>>& pairs,
                                         const std::function<bool(const Object&)>* keep = nullptr);
    void run_awake(std::vector<Object*>& objs);
    void run_awake_components(std::vector<Component*>& comps);
    void flush_starts();
    void sort_live();
    void process_destroy_queue();
    static void disable_now(Component* c);
    void destroy_now(Object* o);
    void destroy_batch(std::vector<Object*>& roots);
    void destroy_all_roots(Scene& s);
    void switch_scene(std::unique_ptr<SceneDesc> desc);
    static void publish(SceneLoad& load);
    // One fixed step: pending starts and the game's fixed_update, then physics.
    void run_fixed_logic();
    void run_fixed_physics();
    template <class F> void for_each_system(F f) {
        for (auto& s : systems_) f(*s);
    }

    EngineConfig cfg_;
    Time time_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Object> resources_;  // inactive holder of resource templates
    std::vector<std::unique_ptr<System>> systems_;

    std::vector<Component*> live_;           // awoken components, in execution order
    bool live_dirty_ = false;
    // Per phase (fixed, update, late), live_ without the components known not
    // to implement that hook; rebuilt when live_ changes.
    std::vector<Component*>& phase_list(unsigned bit);
    std::vector<Component*> phase_lists_[3];
    unsigned long long phase_built_[3] = {~0ull, ~0ull, ~0ull};
    unsigned long long live_version_ = 0;   // any change to live_
    unsigned long long live_erasures_ = 0;  // components taken out of it
    std::vector<std::function<void(const SceneDesc&)>> load_work_;
    bool profiling_ = false;
    FrameProfile profile_;
    FrameProfile building_;
    std::vector<Component*> pending_start_;
    std::vector<Component*> start_scratch_;
    size_t starts_waiting_ = ~size_t(0);
    unsigned long long starts_checked_serial_ = 0;
    std::vector<ObjRef> destroy_queue_;
    std::vector<Component*> component_destroy_queue_;
    struct Timed {
        int64_t due;
        ObjRef obj;
        ComponentRef comp;
    };
    std::vector<Timed> delayed_destroys_;
    std::unique_ptr<SceneDesc> pending_scene_;
    std::string pending_scene_name_;
    std::shared_ptr<SceneLoad> async_load_;
    unsigned long long object_ids_ = 0;
    unsigned long long component_seq_ = 0;
    int suspend_lifecycle_ = 0;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

// Shorthands for game code.
inline Engine& get() { return Engine::get(); }
inline Time& time() { return Engine::get().time(); }
inline Object* find(std::string_view path) { return Engine::get().find(path); }
inline Object* find_any(std::string_view path) { return Engine::get().find_any(path); }
inline void destroy(Object* o, double delay = 0) { Engine::get().destroy(o, delay); }
inline void destroy(Component* c, double delay = 0) { Engine::get().destroy(c, delay); }
inline Object* instantiate(Object& src, Object* parent = nullptr) { return Engine::get().instantiate(src, parent); }
inline const std::string& active_scene_name() { return Engine::get().scene().name(); }

// Subsystems register a factory beside their class: ENGINE_SYSTEM(PhysicsSystem)
using SystemFactory = std::unique_ptr<System> (*)();
void register_system_factory(const char* name, SystemFactory f);
#define ENGINE_SYSTEM(S)                                                                  \
    [[maybe_unused]] static const bool RX_CAT(rx_system_, S) = [] {                       \
        ::engine::register_system_factory(#S, [] { return std::unique_ptr<::engine::System>(new S()); }); \
        return true;                                                                      \
    }();

template <class Fn> void Engine::walk(Fn&& fn, bool include_inactive) const {
    scene_->root().walk(fn, include_inactive);
    persistent_->root().walk(fn, include_inactive);
}

template <class T> T* Engine::find_component(bool include_inactive) const {
    T* found = nullptr;
    walk([&](Object& o) {
        if (found) return false;
        if (!include_inactive && !o.active_in_hierarchy()) return false;
        if (auto* t = o.get_component<T>()) { found = t; return false; }
        return true;
    }, true);
    return found;
}

template <class T> std::vector<T*> Engine::find_components(bool include_inactive) const {
    std::vector<T*> out;
    walk([&](Object& o) {
        if (!include_inactive && !o.active_in_hierarchy()) return false;
        for (size_t i = 0; i < o.component_count(); ++i) {
            Component* c = o.component(i);
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return true;
    }, true);
    return out;
}

}  // namespace engine
