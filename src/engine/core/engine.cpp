/*
 * Runs the game: it owns the scenes, the systems and the lists that decide when component hooks
 * are called. Objects enter through create_object(), instantiate() or a scene description and are
 * attached by adopt(). Activation then passes through run_awake_components(), which fills live_
 * and pending_start_. frame() drives the rest in a fixed order: input, starts, fixed steps,
 * update, animation, late update, destruction, scene switches, rendering. destroy() just marks and
 * queues; memory goes in process_destroy_queue(), or at once when a scene is torn down. While
 * suspend_lifecycle_ is above zero, activation changes call no hooks.
 */
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "engine/core/debug_draw.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene_file.hpp"

namespace engine {

namespace {
// The engine built last. Each constructor saves the previous value and the destructor puts it
// back, so nested engines must be destroyed in the reverse order of their creation.
Engine* g_current = nullptr;

std::vector<std::pair<std::string, SystemFactory>>& system_factories() {
    // A function-local static is built on the first call, so factories can register from static
    // initialisers in any source file, whatever order those run in.
    static std::vector<std::pair<std::string, SystemFactory>> f;
    return f;
}
}  // namespace

void register_system_factory(const char* name, SystemFactory f) { system_factories().emplace_back(name, f); }

SceneLoad::~SceneLoad() {
    // The worker holds a raw pointer to this object, so it must finish before the members go.
    // Setting the flag first makes it skip the remaining work items, though a parse already under
    // way is still waited for.
    discarded_ = true;
    if (worker_.joinable()) worker_.join();
}

// ---- construction ----------------------------------------------------------

Engine::Engine(EngineConfig cfg) : cfg_(std::move(cfg)) {
    previous_ = g_current;
    g_current = this;
    Registry::instance().classes();  // merge base classes now, before any loader thread
    Registry::instance().capture_static_defaults();
    // Every run of the game draws the same sequence from the start, however
    // many engines a process made before (the tests make one each).
    rng().init(0);
    (void)project();
    // The scenes and the resource root exist before any system's init() runs, because init()
    // receives this engine and may use them.
    scene_ = std::make_unique<Scene>("");
    persistent_ = std::make_unique<Scene>("persistent");
    resources_ = std::make_unique<Object>("<resources>");
    // Keeps everything below this root inactive in the hierarchy, so loaded templates don't wake.
    resources_->active_self_ = false;
    if (cfg_.start_systems) {
        for (auto& [name, f] : system_factories()) systems_.push_back(f());
        // Sorted before init(), so systems start up in order(); the stable sort leaves systems of
        // equal order as they were registered.
        std::stable_sort(systems_.begin(), systems_.end(),
                         [](auto& a, auto& b) { return a->order() < b->order(); });
        for (auto& s : systems_) s->init(*this);
    }
}

Engine::~Engine() {
    if (async_load_) async_load_.reset();
    // Tear the scenes down with their callbacks, then the systems.
    for_each_system([&](System& s) { s.scene_unloading(*this, *scene_); });
    // The systems are still running here because the hooks called during teardown, and
    // object_destroyed(), may need them. They shut down afterwards, in reverse order.
    destroy_all_roots(*scene_);
    destroy_all_roots(*persistent_);
    resources_.reset();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->shutdown(*this);
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::get() {
    if (!g_current) {
        log::error("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::current() { return g_current; }

void Engine::add_system(std::unique_ptr<System> s) {
    // init() runs before the system joins the list, so system(name) can't find it yet from inside
    // its own init().
    s->init(*this);
    systems_.push_back(std::move(s));
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
}

System* Engine::system(std::string_view name) const {
    for (auto& s : systems_)
        if (name == s->name()) return s.get();
    return nullptr;
}

// ---- objects ---------------------------------------------------------------

void Engine::adopt(Object* parent, std::unique_ptr<Object> child) {
    // Takes ownership of the child and stamps the parent's scene on its whole subtree. Nothing is
    // woken from here: no on or off lists are passed to refresh_active(), and instantiate() and
    // switch_scene() collect the active objects themselves afterwards.
    Object* c = child.get();
    c->parent_ = parent;
    parent->children_.push_back(std::move(child));
    Scene* s = parent->scene_;
    c->walk([&](Object& o) { o.scene_ = s; return true; });
    c->mark_dirty();
    // A parent without a scene makes the child inactive, whatever its own flag says.
    c->refresh_active(parent->active_in_hierarchy_ && s, nullptr, nullptr);
}

Object* Engine::create_object(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name));
    Object* raw = o.get();
    Object* p = parent ? parent : &scene_->root();
    std::vector<Object*> on;
    adopt(p, std::move(o));
    // An empty object has nothing to wake; components added later wake themselves.
    return raw;
}

std::unique_ptr<Object> Engine::copy_subtree(Object& src, CopyMap& map,
                                             std::vector<std::pair<Component*, Component*>>& pairs,
                                             const std::function<bool(const Object&)>* keep) {
    // Builds only the skeleton: objects, transforms and blank components. Every source and its
    // copy go into `map`, and field values wait for instantiate(), because a field may refer to an
    // object or component that this recursion hasn't copied yet.
    auto o = std::make_unique<Object>(src.name_);
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->active_self_ = src.active_self_;
    o->local_pos_ = src.local_pos_;
    o->local_euler_ = src.local_euler_;
    o->local_rot_ = src.local_rot_;
    o->local_scale_ = src.local_scale_;
    map.objects[&src] = o.get();
    for (auto& c : src.components_) {
        if (c->destroy_pending_) continue;
        if (!c->class_ || !c->class_->create) {
            log::warning("copy of '" + src.path() + "': component without a registered class is not copied");
            continue;
        }
        auto nc = c->class_->create();
        nc->class_ = c->class_;
        nc->enabled_ = c->enabled_;
        nc->object_ = o.get();
        map.components[c.get()] = nc.get();
        pairs.emplace_back(c.get(), nc.get());
        o->components_.push_back(std::move(nc));
    }
    for (auto& ch : src.children_) {
        // The filter is asked about children but not about the root of the copy. A refused child
        // takes its whole subtree with it.
        if (ch->destroy_pending_ || (keep && !(*keep)(*ch))) continue;
        auto cc = copy_subtree(*ch, map, pairs, keep);
        cc->parent_ = o.get();
        o->children_.push_back(std::move(cc));
    }
    return o;
}

Object* Engine::instantiate(Object& src, Object* parent) { return instantiate(src, parent, nullptr); }

Object* Engine::instantiate(Object& src, Object* parent, const std::function<bool(const Object&)>& keep) {
    CopyMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    // A counter rather than a flag, so suspended sections can nest. Copying fields and attaching
    // the copy must not call hooks on half-filled components.
    ++suspend_lifecycle_;
    auto copy = copy_subtree(src, map, pairs, keep ? &keep : nullptr);
    for (auto& [from, to] : pairs)
        for (auto& f : from->class_->fields) f.copy(*to, *from, map);
    Object* raw = copy.get();
    adopt(parent ? parent : &scene_->root(), std::move(copy));
    --suspend_lifecycle_;
    if (raw->active_in_hierarchy_) {
        // The active part of the copy wakes as one batch, so class execution order holds across
        // the whole subtree instead of object by object. An inactive object ends the descent,
        // since nothing below it can be active.
        std::vector<Object*> on;
        raw->walk([&](Object& o) {
            if (!o.active_in_hierarchy_) return false;
            on.push_back(&o);
            return true;
        });
        run_awake(on);
    }
    return raw;
}

Object* Engine::instantiate(Object& src, const Vec3& position, const Vec3& euler, Object* parent) {
    // Place the copy before it wakes: build it inactive, pose it, then restore its flag.
    bool was_active = src.active_self_;
    // The copy takes over this flag, so it arrives inactive and the inner call wakes nothing.
    // set_active() below then wakes it in its final pose: an awake() that reads its position sees
    // the requested one, not the source's.
    src.active_self_ = false;
    Object* o = instantiate(src, parent);
    src.active_self_ = was_active;
    o->set_position(position);
    o->set_euler(euler);
    o->set_active(was_active);
    return o;
}

void Engine::destroy(Object* o, double delay) {
    if (!o || o->destroy_pending_) return;
    if (delay > 0) {
        // The due time counts scaled ticks, so it follows game time rather than real time; adding
        // 0.5 rounds to the nearest tick. frame() looks for due entries once per frame, after
        // late_update.
        delayed_destroys_.push_back({time_.scaled_ticks() + int64_t(delay * Time::kTicksPerSecond + 0.5), o, nullptr});
        return;
    }
    Object::touch_activity();
    // Marks the whole subtree at once, so its hooks stop being called this frame and a later
    // destroy() of a descendant returns early. The memory stays until the queue is processed, so
    // raw pointers held during this frame's hooks still work.
    o->walk([](Object& x) {
        x.destroy_pending_ = true;
        for (auto& c : x.components_) c->destroy_pending_ = true;
        return true;
    });
    destroy_queue_.emplace_back(o);
}

void Engine::destroy(Component* c, double delay) {
    if (!c || c->destroy_pending_) return;
    if (delay > 0) {
        delayed_destroys_.push_back({time_.scaled_ticks() + int64_t(delay * Time::kTicksPerSecond + 0.5), nullptr, c});
        return;
    }
    c->destroy_pending_ = true;
    Object::touch_activity();
    // Only this component goes; its object and the other components on it stay.
    component_destroy_queue_.push_back(c);
}

void Engine::dont_destroy_on_load(Object* o) {
    if (!o) return;
    while (o->parent()) o = o->parent();
    if (o->scene_ == persistent_.get()) return;
    auto& sib = o->parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == o; });
    if (it == sib.end()) return;
    // Only ownership moves. The object keeps its address and its activation, and no hook is
    // called; the walk below re-stamps the scene on the whole tree.
    std::unique_ptr<Object> self = std::move(*it);
    sib.erase(it);
    self->parent_ = &persistent_->root();
    persistent_->root().children_.push_back(std::move(self));
    o->walk([&](Object& x) { x.scene_ = persistent_.get(); return true; });
}


Object* Engine::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    // One leading slash is dropped, and then any slash left makes the text a path. So "/Door" is a
    // name looked for at any depth, while "House/Door" is followed from the scene root.
    std::string_view p = path[0] == '/' ? path.substr(1) : path;
    bool is_path = p.find('/') != std::string_view::npos;
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        if (is_path) {
            Object* o = s->find(p);
            // An inactive match doesn't end the search: the persistent scene is tried next.
            if (o && o->active_in_hierarchy()) return o;
        } else {
            Object* o = s->root().find_descendant(p, false);
            if (o) return o;
        }
    }
    return nullptr;
}

Object* Engine::find_any(std::string_view path) const {
    if (path.empty()) return nullptr;
    std::string_view p = path[0] == '/' ? path.substr(1) : path;
    bool is_path = p.find('/') != std::string_view::npos;
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        // Same rules as find(), but inactive objects count too.
        Object* o = is_path ? s->find(p) : s->root().find_descendant(p, true);
        if (o) return o;
    }
    return nullptr;
}

Object* Engine::find_path_suffix(std::string_view suffix, bool include_inactive) const {
    Object* found = nullptr;
    // The slash put before both texts makes the match cover whole path segments: "Door" matches
    // "House/Door" but not "House/TrapDoor".
    std::string want = "/" + std::string(suffix);
    walk([&](Object& o) {
        // Returning false only cuts off the subtree below an object; the walk still goes on to
        // siblings, so this test keeps the first match.
        if (found) return false;
        if (!include_inactive && !o.active_in_hierarchy()) return false;
        std::string p = "/" + o.path();
        if (p.size() >= want.size() && p.compare(p.size() - want.size(), want.size(), want) == 0) {
            found = &o;
            return false;
        }
        return true;
    }, include_inactive);
    return found;
}

Object* Engine::find_with_tag(std::string_view tag) const {
    Object* found = nullptr;
    walk([&](Object& o) {
        if (found || !o.active_in_hierarchy()) return false;
        if (o.tag() == tag) { found = &o; return false; }
        return true;
    }, false);
    return found;
}

std::vector<Object*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    walk([&](Object& o) {
        if (!o.active_in_hierarchy()) return false;
        if (o.tag() == tag) out.push_back(&o);
        return true;
    }, false);
    return out;
}

// ---- building scenes from their description ----------------------------------

struct Engine::BuildCtx : RefResolver {
    Scene* scene = nullptr;
    struct Pending {
        Component* comp;
        const FieldInfo* field;
        // Kept as raw JSON until resolve_refs(), since the object it names may be built later than
        // the one holding the field.
        Json value;
        std::string where;
        Object* owner;
        Object* prefab_root;
    };
    std::vector<Pending> refs;
    Object* owner = nullptr;
    Object* prefab_root = nullptr;

    // Turns a reference into an object. "House/Door", with or without a leading slash, starts at
    // the scene root; "~/Arm" starts at the enclosing prefab's root, or at the scene root outside
    // a prefab; "./" and "../" start at the object holding the field. An owner at House/Wall with
    // "../Door/Knob" climbs once to House and then looks for Door/Knob. Throws when nothing is
    // found.
    Object* resolve(const Json& j) override {
        std::string p;
        if (j.is_string()) {
            p = j.get<std::string>();
            if (!p.empty() && p[0] == '@') p = p.substr(1);
        } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            p = j["ref"].get<std::string>();
        } else {
            throw std::runtime_error("expected a reference");
        }
        Object* base = &scene->root();
        std::string rest = p;
        if (rest.rfind("~/", 0) == 0 || rest == "~") {
            base = prefab_root ? prefab_root : &scene->root();
            rest = rest.size() > 2 ? rest.substr(2) : "";
        } else if (rest.rfind("./", 0) == 0 || rest == "." || rest.rfind("../", 0) == 0 || rest == "..") {
            base = owner;
            while (rest.rfind("../", 0) == 0 || rest == "..") {
                // Checked before each step up, so a reference with too many "../" raises an error
                // instead of following a null parent.
                if (!base->parent_ || base->is_scene_root_) throw std::runtime_error("reference '" + p + "' climbs above the scene");
                base = base->parent_;
                rest = rest.size() > 3 ? rest.substr(3) : "";
            }
            if (rest.rfind("./", 0) == 0) rest = rest.substr(2);
            if (rest == ".") rest.clear();
        } else if (!rest.empty() && rest[0] == '/') {
            rest = rest.substr(1);
        }
        Object* o = rest.empty() ? base : base->find(rest);
        // The hidden scene root is no valid target either, so an empty reference also ends here.
        if (!o || o->is_scene_root_) throw std::runtime_error("reference '" + p + "' names no object");
        return o;
    }
};

Object* Engine::build_object(const ObjectDesc& d, Object* parent, BuildCtx& ctx, Object* prefab_root) {
    auto o = std::make_unique<Object>(d.name);
    Object* raw = o.get();
    o->active_self_ = d.active;
    o->tag_ = d.tag;
    o->layer_ = d.layer;
    o->local_pos_ = d.position;
    o->local_euler_ = d.rotation;
    o->local_rot_ = quat_from_euler(d.rotation);
    o->local_scale_ = d.scale;
    // Attached before its children are built, because adopt() takes the scene and the active state
    // from the parent, which must already be in place.
    adopt(parent, std::move(o));
    // From here down "~" means this object. A nested prefab overrides the outer one for its own
    // subtree only.
    if (d.prefab_root) prefab_root = raw;
    for (const auto& cd : d.components) {
        auto c = cd.cls->create();
        c->class_ = cd.cls;
        c->enabled_ = cd.enabled;
        c->object_ = raw;
        Component* comp = c.get();
        raw->components_.push_back(std::move(c));
        for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) {
            const FieldInfo* f = cd.cls->field(it.key());
            if (!f) throw SceneError(cd.where + "/fields/" + it.key() + ": unknown field");
            if (f->is_reference) {
                // Saved together with its owner and prefab root, because by the time it is
                // resolved the recursion has moved on and those can't be worked out from the
                // context.
                ctx.refs.push_back({comp, f, it.value(), cd.where + "/fields/" + it.key(), raw, prefab_root});
                continue;
            }
            try {
                // Plain values need no resolver, so null is passed. Whatever the setter throws is
                // wrapped with the place in the description where the value stands.
                f->set(*comp, it.value(), nullptr);
            } catch (const std::exception& e) {
                throw SceneError(cd.where + "/fields/" + it.key() + ": " + e.what());
            }
        }
    }
    for (const auto& ch : d.children) build_object(ch, raw, ctx, prefab_root);
    return raw;
}

// Must run after the last build_object() call of a description, when all its objects can be found.
// The owner and prefab root are set for each entry first, since resolve() reads them from the
// context.
void Engine::resolve_refs(BuildCtx& ctx) {
    for (auto& r : ctx.refs) {
        ctx.owner = r.owner;
        ctx.prefab_root = r.prefab_root;
        try {
            r.field->set(*r.comp, r.value, &ctx);
        } catch (const std::exception& e) {
            throw SceneError(r.where + ": " + e.what());
        }
    }
}

void Engine::build_scene(SceneDesc& desc, Scene& scene) {
    // No component may wake before the whole scene stands and its references are set. The counter
    // is restored on the error path too, otherwise hooks would stay off for good.
    ++suspend_lifecycle_;
    try {
        BuildCtx ctx;
        ctx.scene = &scene;
        scene.set_name(desc.name);
        scene.set_file(desc.file);
        for (const auto& od : desc.objects) build_object(od, &scene.root(), ctx, nullptr);
        resolve_refs(ctx);
    } catch (...) {
        --suspend_lifecycle_;
        throw;
    }
    --suspend_lifecycle_;
}

Object* Engine::resource(std::string_view name) {
    // A resource already loaded is a child of resources_, so the file is parsed only while no such
    // child exists.
    if (Object* o = resources_->child(name)) return o;
    std::string path = assets_dir() + "/prefabs/resources/" + std::string(name) + ".json";
    try {
        ObjectDesc d = parse_prefab_file(path);
        // The lookup above goes by name, so the root must carry the requested name, whatever the
        // file calls it.
        d.name = std::string(name);
        BuildCtx ctx;
        Scene holder("<resources>");
        ctx.scene = &holder;
        ++suspend_lifecycle_;
        Object* o = nullptr;
        try {
            o = build_object(d, resources_.get(), ctx, nullptr);
            ctx.prefab_root = o;
            // build_object() was given no prefab root, so references outside a nested prefab get
            // the resource's root here, and "~" works in them.
            for (auto& r : ctx.refs) r.prefab_root = r.prefab_root ? r.prefab_root : o;
            resolve_refs(ctx);
        } catch (...) {
            --suspend_lifecycle_;
            throw;
        }
        --suspend_lifecycle_;
        return o;
    } catch (const std::exception& e) {
        log::error(std::string("resource '") + std::string(name) + "': " + e.what());
        return nullptr;
    }
}

// ---- scenes ------------------------------------------------------------------

std::string Engine::scene_path(std::string_view name) const {
    std::string n(name);
    // A name with a slash or a ".json" ending is taken as a path as it stands; "level1" becomes
    // scenes/level1.json under the assets directory. The size test leaves a bare ".json" to be
    // treated as a name.
    if (n.find('/') != std::string::npos || (n.size() > 5 && n.substr(n.size() - 5) == ".json")) return n;
    return assets_dir() + "/scenes/" + n + ".json";
}

bool Engine::scene_exists(std::string_view name) const {
    // With an error code the check doesn't throw; a path that can't be examined counts as missing.
    std::error_code ec;
    return std::filesystem::is_regular_file(scene_path(name), ec);
}

bool Engine::load_scene_now(std::string_view name, std::string* error) {
    try {
        auto desc = std::make_unique<SceneDesc>(parse_scene_file(scene_path(name)));
        // Switches on the spot rather than at the end of the frame. When called from a component
        // hook this frees live components, which the running phase notices through live_erasures_
        // and stops.
        switch_scene(std::move(desc));
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        log::error(e.what());
        return false;
    }
}

void Engine::load_scene(std::string_view name) {
    try {
        // The file is parsed now but the switch waits for the end of frame(). A second request in
        // the same frame replaces the first, unless its file fails to parse: then the earlier one
        // stays pending.
        pending_scene_ = std::make_unique<SceneDesc>(parse_scene_file(scene_path(name)));
    } catch (const std::exception& e) {
        log::error(e.what());
    }
}

std::shared_ptr<SceneLoad> Engine::load_scene_async(std::string_view name) {
    if (async_load_ && !async_load_->done_) {
        log::info("scene load of '" + async_load_->name_ + "' discarded for '" + std::string(name) + "'");
        async_load_->discarded_ = true;
    }
    if (async_load_ && async_load_->by_frame_) publish(*async_load_);  // the one discarded says how it ended, too
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    load->path_ = scene_path(name);
    load->by_frame_ = cfg_.headless;
    SceneLoad* l = load.get();
    // The thread gets a raw pointer, not a shared one: if it held the last reference, the
    // destructor would run on the worker and try to join itself. The list of work items is copied,
    // so later changes to it don't reach a running load.
    load->worker_ = std::thread([l, work = load_work_] {
        bool failed = false;
        try {
            // In headless mode the worker leaves the progress alone, so what the game sees doesn't
            // depend on thread timing.
            if (!l->by_frame_) l->progress_ = 0.1f;
            auto d = std::make_unique<SceneDesc>(parse_scene_file(l->path_));
            if (!l->by_frame_) l->progress_ = 0.5f;
            for (auto& w : work)
                if (!l->discarded_) w(*d);
            // Stored after all the work is done, so an empty desc_ means failure; publish() relies
            // on that.
            l->desc_ = std::move(d);
        } catch (const std::exception& e) {
            l->error_ = e.what();
            failed = true;
        }
        if (l->by_frame_) return;  // the engine hands the results out at the end of a frame
        if (!failed) l->progress_ = 1.0f;
        // Set after desc_ and error_ are complete, because frame() uses those as soon as it sees
        // one of these flags.
        l->failed_ = failed;
        l->ready_ = !failed;
    });
    // Lets go of the previous load. If nobody else holds it, its destructor waits here for its
    // worker to finish.
    async_load_ = load;
    return load;
}

void Engine::publish(SceneLoad& load) {
    if (load.published_) return;
    load.published_ = true;
    // Blocks until the worker is done, so a headless load has its result at a fixed frame, however
    // long the parse took. The flag above makes later calls return at once.
    if (load.worker_.joinable()) load.worker_.join();
    const bool failed = !load.desc_;
    if (!failed) load.progress_ = 1.0f;
    load.failed_ = failed;
    load.ready_ = !failed;
}

void Engine::switch_scene(std::unique_ptr<SceneDesc> desc) {
    auto next = std::make_unique<Scene>(desc->name);
    // Built beside the old scene and without calling hooks, so an error in the description can
    // still be reported with nothing torn down.
    build_scene(*desc, *next);  // throws, leaving the current scene as it is
    // Discard the old scene first: its objects, timers and tweens are gone
    // before the new scene's objects wake.
    for_each_system([&](System& s) { s.scene_unloading(*this, *scene_); });
    destroy_all_roots(*scene_);
    destroy_queue_.clear();
    component_destroy_queue_.clear();
    // Drops timed destroys whose target went with the old scene. Those aimed at persistent objects
    // still have a live handle and keep their due time.
    delayed_destroys_.erase(std::remove_if(delayed_destroys_.begin(), delayed_destroys_.end(),
                                           [](Timed& t) { return !t.obj && !t.comp; }),
                            delayed_destroys_.end());
    scene_ = std::move(next);
    // Set before anything wakes, so an awake() that asks for the time since the level loaded gets
    // the new level's.
    time_.mark_level_load();
    std::vector<Object*> on;
    scene_->root().walk([&](Object& o) {
        if (!o.active_in_hierarchy_) return false;
        on.push_back(&o);
        return true;
    });
    // Awakes the whole scene as one batch. The start() calls are merely queued here, so systems
    // hear scene_loaded() after this batch's awakes, and the starts follow at the next flush.
    run_awake(on);
    for_each_system([&](System& s) { s.scene_loaded(*this, *scene_); });
}

// ---- lifecycle -----------------------------------------------------------------

void Engine::disable_now(Component* c) {
    // Keeps on_enable() and on_disable() paired: a component that was never enabled gets no
    // on_disable(). The flag is cleared before the call, so a hook that deactivates its own object
    // doesn't get a second one.
    if (!c->enable_called_) return;
    c->enable_called_ = false;
    c->on_disable();
}

void Engine::activation_changed(std::vector<Object*>& on, std::vector<Object*>& off) {
    if (suspend_lifecycle_) return;
    for (Object* o : off)
        for (size_t i = 0; i < o->components_.size(); ++i) disable_now(o->components_[i].get());
    if (!on.empty()) run_awake(on);
}

void Engine::component_added(Component* c) {
    // On an inactive object the component stays asleep; it is picked up with the rest when the
    // object becomes active.
    if (suspend_lifecycle_ || !c->object_->active_in_hierarchy_) return;
    std::vector<Component*> one{c};
    run_awake_components(one);
}

void Engine::component_enabled_changed(Component* c) {
    // A component that hasn't awoken is left alone, since run_awake_components() reads the enabled
    // flag itself when its turn comes.
    if (suspend_lifecycle_ || !c->awoken_ || c->destroy_pending_) return;
    if (c->enabled_ && c->object_->active_in_hierarchy_) {
        if (!c->enable_called_) {
            c->enable_called_ = true;
            c->on_enable();
        }
        // Being enabled again doesn't repeat start(): started_ stays set. start_queued_ keeps the
        // component from entering the queue twice.
        if (!c->started_ && !c->start_queued_) {
            c->start_queued_ = true;
            pending_start_.push_back(c);
        }
    } else if (!c->enabled_) {
        disable_now(c);
    }
}

void Engine::run_awake(std::vector<Object*>& objs) {
    std::vector<Component*> comps;
    for (Object* o : objs)
        for (auto& c : o->components_) comps.push_back(c.get());
    run_awake_components(comps);
}

void Engine::run_awake_components(std::vector<Component*>& comps) {
    // Lower class order goes first and equal orders keep their place in the list. Components A, B
    // and C with orders 0, -10 and 0 wake as B, A, C.
    std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
        int oa = a->class_ ? a->class_->order : 0, ob = b->class_ ? b->class_->order : 0;
        return oa < ob;
    });
    for (Component* c : comps) {
        // Tested again for each one, because the awake() of an earlier component may have
        // destroyed or deactivated this one.
        if (c->destroy_pending_ || !c->object_->active_in_hierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            // Numbered when awoken, not when constructed, so among classes of equal order the
            // later phases follow the order of waking.
            c->seq_ = ++component_seq_;
            live_.push_back(c);
            live_dirty_ = true;
            ++live_version_;
            c->awake();
        }
        // awake() may have disabled or destroyed its own component or switched off its object, so
        // all the conditions are read afresh.
        if (c->enabled_ && !c->destroy_pending_ && c->object_->active_in_hierarchy_ && !c->enable_called_) {
            c->enable_called_ = true;
            c->on_enable();
        }
        if (c->enabled_ && !c->started_ && !c->start_queued_) {
            c->start_queued_ = true;
            pending_start_.push_back(c);
        }
    }
}

void Engine::flush_starts() {
    if (pending_start_.empty()) return;
    // After a pass only components waiting for their objects to become active
    // are left; until something changes (activity, enabled flags, destroys, a
    // new entry) another pass would find the same. Four passes a frame over
    // a level's sleeping people add up.
    if (pending_start_.size() == starts_waiting_ && Object::activity_serial() == starts_checked_serial_) return;
    bool progress = true;
    std::vector<Component*> list;  // a start may flush starts again: its own list
    // Borrows the scratch list's memory to save an allocation. A nested flush finds the scratch
    // empty and works on a list of its own.
    list.swap(start_scratch_);
    while (!pending_start_.empty() && progress) {
        progress = false;
        list.clear();
        // Emptying the queue first lets start() add to it while the list is being walked. If A's
        // start() creates B, B lands in the queue and the next pass starts it within the same
        // flush. The loop ends after a pass that started nothing.
        list.swap(pending_start_);
        for (Component* c : list) {
            if (c->destroy_pending_ || c->started_) {
                c->start_queued_ = false;
                continue;
            }
            if (c->is_active_and_enabled()) {
                c->start_queued_ = false;
                // Set before the call, so a flush begun inside start() can't start the same
                // component again.
                c->started_ = true;
                progress = true;
                c->start();
            } else {
                // Waits for its object to become active, or for itself to be
                // enabled: both queue it again. Not kept here, where every
                // flush would look at it again (a hidden template's hundreds
                // of components, several times a frame).
                c->start_queued_ = false;
            }
        }
    }
    list.clear();
    start_scratch_.swap(list);
    starts_waiting_ = pending_start_.size();
    starts_checked_serial_ = Object::activity_serial();
}

void Engine::sort_live() {
    if (!live_dirty_) return;
    live_dirty_ = false;
    // The new order must reach the phase lists as well, and a changed version makes phase_list()
    // rebuild them.
    ++live_version_;
    std::stable_sort(live_.begin(), live_.end(), [](Component* a, Component* b) {
        int oa = a->class_ ? a->class_->order : 0, ob = b->class_ ? b->class_->order : 0;
        if (oa != ob) return oa < ob;
        return a->seq_ < b->seq_;
    });
}

std::vector<Component*>& Engine::phase_list(unsigned bit) {
    const int k = bit == Component::kNoFixed ? 0 : bit == Component::kNoUpdate ? 1 : 2;
    std::vector<Component*>& list = phase_lists_[k];
    // Rebuilt only when live_ has changed since the last build; otherwise the list from the
    // previous phase of this kind is reused.
    if (phase_built_[k] != live_version_) {
        phase_built_[k] = live_version_;
        list.clear();
        // The flag is set by the empty hook in Component itself. An override must therefore not
        // call the base version, or its component drops out of this phase.
        for (Component* c : live_)
            if (!(c->flags_ & bit)) list.push_back(c);
    }
    return list;
}

// A phase calls, in execution order, the live components that implement its
// hook (a component's first call of a hook it leaves alone sets its flag and
// drops it from the phase's list). Components added during the phase wait
// for the next phase, as with the full list. Components freed during a phase
// (only a scene switched in the middle of one can) end the phase.
#define RX_RUN_PHASE(bit, call)                                                        \
    do {                                                                               \
        sort_live();                                                                   \
        std::vector<Component*>& list_ = phase_list(bit);                              \
        const unsigned long long erasures_ = live_erasures_;                           \
        const size_t n = list_.size();                                                 \
        bool drop_ = false;                                                            \
        for (size_t i = 0; i < n; ++i) {                                               \
            Component* c = list_[i];                                                   \
            if ((c->flags_ & (bit)) || !c->started_ || !c->enabled_ || c->destroy_pending_ || \
                !c->object_->active_in_hierarchy_)                                     \
                continue;                                                              \
            c->call();                                                                 \
            if (live_erasures_ != erasures_) break;                                    \
            drop_ = drop_ || (c->flags_ & (bit));                                      \
        }                                                                              \
        if (drop_ && live_erasures_ == erasures_)                                      \
            list_.erase(std::remove_if(list_.begin(), list_.end(),                     \
                                       [](Component* x) { return (x->flags_ & (bit)) != 0; }), \
                        list_.end());                                                  \
    } while (0)

void Engine::run_fixed_logic() {
    // Flushed in each step, so a component created by the previous step gets its start() before
    // its first fixed_update().
    flush_starts();
    time_.begin_fixed();
    RX_RUN_PHASE(Component::kNoFixed, fixed_update);
}

void Engine::run_fixed_physics() {
    for_each_system([&](System& s) { s.physics_step(*this, Time::kFixedStep); });
    // Closes the fixed step that run_fixed_logic() opened; the two must be called in turn, logic
    // first.
    time_.end_fixed();
}

namespace {
double thread_cpu_ms() {
    timespec t{};
    // Counts processor time of the calling thread alone, so sleeping, waiting and the work of
    // other threads don't show in it.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
}  // namespace

void Engine::frame(double real_seconds) {
    // While profiling, each part's time is the clock between marks.
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark_at;
    if (profiling_) {
        building_ = FrameProfile{};
        mark_at = Clock::now();
    }
    const Clock::time_point frame_start = mark_at;
    const double cpu_start = profiling_ ? thread_cpu_ms() : 0;
    auto mark = [&](FrameProfile::Part p) {
        if (!profiling_) return;
        Clock::time_point now = Clock::now();
        // Charges all the time since the previous mark to this part, so each mark must stand right
        // after the work it measures.
        building_.part_ms[p] += std::chrono::duration<double, std::milli>(now - mark_at).count();
        mark_at = now;
    };
    // A hook whose systems' time is split between a part and the audio.
    auto hook = [&](FrameProfile::Part p, auto&& call) {
        if (!profiling_) {
            for_each_system(call);
            return;
        }
        // Whatever ran before the hook is charged to logic first, or the first system in the list
        // would be billed for it.
        mark(FrameProfile::logic);
        for (auto& s : systems_) {
            call(*s);
            mark(std::string_view(s->name()) == "audio" ? FrameProfile::audio : p);
        }
    };
    int steps = time_.begin_frame(real_seconds);
    debug_draw::clear();  // debug shapes are gathered afresh every frame
    for_each_system([&](System& s) { s.input(*this); });
    for_each_system([&](System& s) { s.pointer(*this); });
    mark(FrameProfile::input);
    flush_starts();
    mark(FrameProfile::logic);
    // Skipped in a frame without a fixed step, unlike after_fixed_steps(), which is called even
    // then.
    if (steps > 0) for_each_system([&](System& s) { s.before_fixed_steps(*this); });
    mark(FrameProfile::physics);
    for (int i = 0; i < steps; ++i) {
        run_fixed_logic();
        mark(FrameProfile::logic);
        run_fixed_physics();
        mark(FrameProfile::physics);
    }
    for_each_system([&](System& s) { s.after_fixed_steps(*this); });
    mark(FrameProfile::physics);
    // Starts whatever the fixed steps or the physics callbacks created, so those components get
    // their first update() in this same frame.
    flush_starts();
    RX_RUN_PHASE(Component::kNoUpdate, update);
    for_each_system([&](System& s) { s.after_update(*this); });
    mark(FrameProfile::logic);
    for_each_system([&](System& s) { s.animate(*this); });
    mark(FrameProfile::animation);
    flush_starts();
    RX_RUN_PHASE(Component::kNoLate, late_update);
    hook(FrameProfile::animation, [&](System& s) { s.after_late_update(*this); });

    // Delayed destroys that fell due.
    if (!delayed_destroys_.empty()) {
        std::vector<Timed> due;
        auto now = time_.scaled_ticks();
        // Entries not yet due move to the front and the due ones to the back, both keeping their
        // order, so destroys falling due together happen in the order they were asked for.
        auto it = std::stable_partition(delayed_destroys_.begin(), delayed_destroys_.end(),
                                        [&](Timed& t) { return t.due > now; });
        due.assign(it, delayed_destroys_.end());
        delayed_destroys_.erase(it, delayed_destroys_.end());
        for (auto& t : due) {
            // The handle gives null if the target has died in the meantime, and then nothing
            // happens.
            if (Object* o = t.obj.get()) destroy(o);
            if (Component* c = t.comp.get()) destroy(c);
        }
    }
    // Runs before any scene switch below, so what was destroyed in this frame gets its callbacks
    // while its scene is still the current one.
    process_destroy_queue();

    if (async_load_ && async_load_->by_frame_) publish(*async_load_);
    if (async_load_ && async_load_->ready_ && async_load_->allowed_ && !async_load_->done_ && !async_load_->discarded_) {
        // A hook run during the switch may begin another async load and replace async_load_; this
        // copy keeps the finished one alive until its flags are set.
        auto load = async_load_;
        if (load->worker_.joinable()) load->worker_.join();
        try {
            switch_scene(std::move(load->desc_));
        } catch (const std::exception& e) {
            load->error_ = e.what();
            load->failed_ = true;
            log::error(e.what());
        }
        load->done_ = true;
    }
    // Reports a load that failed in the worker, once. A failure during the switch above has been
    // logged already, and done_ keeps it out of here.
    if (async_load_ && async_load_->failed_ && !async_load_->done_) {
        log::error(async_load_->error_);
        async_load_->done_ = true;
    }
    if (pending_scene_) {
        // Taken out first, so that a hook calling load_scene() during the switch stores a new
        // request for the next frame. As this comes after the async load, a plain request in the
        // same frame has the last word.
        auto d = std::move(pending_scene_);
        try {
            switch_scene(std::move(d));
        } catch (const std::exception& e) {
            log::error(e.what());
        }
    }
    mark(FrameProfile::logic);
    hook(FrameProfile::rendering, [&](System& s) { s.render(*this); });
    if (profiling_) {
        building_.frame = time_.frame_count();
        building_.total_ms = std::chrono::duration<double, std::milli>(Clock::now() - frame_start).count();
        building_.cpu_ms = thread_cpu_ms() - cpu_start;
        // Copied once complete, so a reader of profile_ gets the last whole frame rather than one
        // being measured.
        profile_ = building_;
    }
    time_.end_frame();
}

void Engine::process_destroy_queue() {
    // An on_destroy() may destroy more, so the queues are drained in rounds. The limit of 64 keeps
    // hooks that go on destroying from hanging the frame; anything left waits for the next call.
    for (int guard = 0; guard < 64 && (!destroy_queue_.empty() || !component_destroy_queue_.empty()); ++guard) {
        std::vector<Component*> comps;
        comps.swap(component_destroy_queue_);
        // The memory outlives the sweep of the lists below, so a component made
        // in some on_destroy meanwhile cannot take a doomed one's address.
        std::vector<std::unique_ptr<Component>> doomed;
        for (Component* c : comps) {
            Object* o = c->object_;
            disable_now(c);
            if (c->awoken_) c->on_destroy();
            auto& cs = o->components_;
            auto it = std::find_if(cs.begin(), cs.end(), [&](auto& u) { return u.get() == c; });
            if (it != cs.end()) {
                doomed.push_back(std::move(*it));
                cs.erase(it);
                ++o->components_version_;
            }
        }
        if (!comps.empty()) {
            std::unordered_set<const Component*> batch(comps.begin(), comps.end());
            auto gone = [&](Component* c) { return batch.count(c) > 0; };
            live_.erase(std::remove_if(live_.begin(), live_.end(), gone), live_.end());
            ++live_version_;
            // Tells a phase that is iterating that pointers in its list may be dangling.
            ++live_erasures_;
            pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), gone),
                                 pending_start_.end());
        }
        doomed.clear();
        std::vector<ObjRef> queued;
        queued.swap(destroy_queue_);
        // A child whose ancestor goes in the same batch goes with it. (A set, not
        // a pairwise test: a person sheds a couple of thousand variants at once.)
        std::unordered_set<const Object*> batch;
        for (auto& h : queued)
            if (Object* o = h.get()) batch.insert(o);
        std::vector<Object*> objs;
        for (auto& h : queued) {
            Object* o = h.get();
            if (!o) continue;
            bool covered = false;
            // With A and its child B both queued, only A is passed on: B dies as part of it and
            // must not be handled a second time.
            for (Object* a = o->parent_; a && !covered; a = a->parent_) covered = batch.count(a) > 0;
            if (!covered) objs.push_back(o);
        }
        if (!objs.empty()) destroy_batch(objs);
    }
}

void Engine::destroy_all_roots(Scene& s) {
    std::vector<Object*> roots;
    // Gathered first, because destroy_batch() removes roots from the very list being read.
    for (size_t i = 0; i < s.root_count(); ++i) roots.push_back(s.root_object(i));
    if (!roots.empty()) destroy_batch(roots);
}

void Engine::destroy_now(Object* o) {
    std::vector<Object*> one{o};
    destroy_batch(one);
}

// Callbacks first for the whole batch (every on_disable, then every
// on_destroy), then one pass over the lists, then the memory.
void Engine::destroy_batch(std::vector<Object*>& roots) {
    std::vector<Object*> all;
    for (Object* r : roots) r->walk([&](Object& x) { all.push_back(&x); return true; });
    Object::touch_activity();
    // All the marks are set before the first callback, so a destroy() from a hook on anything in
    // the batch does nothing.
    for (Object* x : all) {
        x->destroy_pending_ = true;
        for (auto& c : x->components_) c->destroy_pending_ = true;
    }
    for (Object* x : all)
        for (size_t i = 0; i < x->components_.size(); ++i) disable_now(x->components_[i].get());
    for (Object* x : all)
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->awoken_) c->on_destroy();
        }
    // The systems hear of each root while its memory is still valid, and can drop what they hold
    // for it.
    for (Object* r : roots) for_each_system([&](System& s) { s.object_destroyed(*this, *r); });
    // Reads the flag through the component's object, so these sweeps must come before the memory
    // is released below.
    auto gone = [](Component* c) { return c->object_->destroy_pending_; };
    live_.erase(std::remove_if(live_.begin(), live_.end(), gone), live_.end());
    ++live_version_;
    ++live_erasures_;
    pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), gone), pending_start_.end());
    // Components queued for removal on their own go with their objects.
    component_destroy_queue_.erase(
        std::remove_if(component_destroy_queue_.begin(), component_destroy_queue_.end(), gone),
        component_destroy_queue_.end());
    for (Object* o : roots) {
        Object* parent = o->parent_;
        if (!parent) continue;
        auto& sib = parent->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == o; });
        if (it != sib.end()) {
            // Leaving this scope frees the object with its components and children, after it has
            // been taken out of the parent's list.
            std::unique_ptr<Object> doomed = std::move(*it);
            sib.erase(it);
        }
    }
}

void Engine::application_pause(bool paused, bool components) {
    for_each_system([&](System& s) { s.application_pause(*this, paused); });
    if (!components) return;
    // Walked by index, since a hook may wake new components and so append to live_, which would
    // invalidate iterators.
    for (size_t i = 0; i < live_.size(); ++i)
        if (!live_[i]->destroy_pending_) live_[i]->on_application_pause(paused);
}

void Engine::low_memory() {
    for_each_system([&](System& s) { s.low_memory(*this); });
}

void Engine::application_quit() {
    // Components are told before the systems, the other way round from application_pause(), so the
    // systems have not yet had their quit call while these hooks run.
    for (size_t i = 0; i < live_.size(); ++i)
        if (!live_[i]->destroy_pending_) live_[i]->on_application_quit();
    for_each_system([&](System& s) { s.application_quit(*this); });
}

bool Engine::call(Component& c, std::string_view method, const Json& arg) {
    const MethodInfo* m = c.class_ ? c.class_->method(method) : nullptr;
    if (!m) {
        log::error("component " + c.type_name() + " on '" + c.object_->path() + "' has no operation '" +
                   std::string(method) + "'");
        return false;
    }
    BuildCtx ctx;
    // References in the argument are looked up in the component's own scene, or in the current one
    // if its object has none. The prefab root stays unset, so "~/" starts at the scene root here.
    ctx.scene = c.object_->scene_ ? c.object_->scene_ : scene_.get();
    ctx.owner = c.object_;
    try {
        // An error thrown by the operation is logged and returned as false, so it doesn't reach
        // the caller.
        m->call(c, arg, &ctx);
    } catch (const std::exception& e) {
        log::error("calling " + c.type_name() + "." + std::string(method) + ": " + e.what());
        return false;
    }
    return true;
}

}  // namespace engine
