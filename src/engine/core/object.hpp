#pragma once
// Object: a named node of the scene hierarchy with a transform and components.
//
// Objects are owned by their parent (scene roots by the scene). Game code keeps
// ObjRef handles between frames. Structural change is safe at any time:
// destruction is deferred to the end of the frame, and objects activated during
// a frame join the update lists at the next phase.
//
// Transform: 3D position, rotation as Euler degrees (z, then x, then y) and 3D
// scale, local to the parent. Local Euler angles read back as they were set
// (each wrapped to [0, 360)); world angles are derived and, of the two
// equivalent triples, the one nearer the chain of local angles is returned, so
// a child of a (0, 180, 0) parent set to (0, 0, 30) reads (0, 180, 30) in world.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Scene;
class Engine;

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Identity.
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool compare_tag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l);
    const std::string& layer_name() const;
    void set_layer(std::string_view name);  // unknown names are an error logged once
    // Path from the scene root, names joined by '/'.
    std::string path() const;
    unsigned long long id() const { return id_; }
    Lifetime& lifetime() { return lifetime_; }
    bool destroyed() const { return destroy_pending_; }
    Scene* scene() const { return scene_; }

    // Activation.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool on);

    // Hierarchy. parent() is null for scene roots.
    Object* parent() const;
    // Moves this object under `parent` (its scene's root when null). Only an
    // object that has a parent can move: a scene's hidden root, the resource
    // holder and an object made outside any scene belong to whoever holds
    // them, so set_parent refuses them (an error is logged) rather than take
    // them over; such an object joins a tree through add_child.
    void set_parent(Object* parent, bool keep_world_pose = true);
    // Takes over a parentless object as the last child (the explicit hand-over
    // of ownership); it wakes if it became active in a scene. On refusal (it is
    // owned already, or this object is inside it) `child` stays the caller's
    // and null is returned.
    Object* add_child(std::unique_ptr<Object>&& child, bool keep_world_pose = true);
    size_t child_count() const { return children_.size(); }
    Object* child(size_t i) const { return children_[i].get(); }
    int sibling_index() const;
    void set_sibling_index(int i);
    // Direct child by exact name / name prefix (first in sibling order), any activity.
    Object* child(std::string_view name) const;
    Object* child_with_prefix(std::string_view prefix) const;
    // A descendant by relative path "a/b/c" (inactive objects included).
    Object* find(std::string_view path) const;
    // The first descendant (pre-order) with this exact name.
    Object* find_descendant(std::string_view name, bool include_inactive = true) const;
    bool is_child_of(const Object* ancestor) const;  // also true for itself
    // Pre-order walk of this object and its descendants. Return false from fn to
    // skip an object's children. A template, so the walks every frame makes
    // call the lambda directly (no std::function, no allocation).
    template <class Fn> void walk(Fn&& fn, bool include_inactive = true);

    // Components.
    size_t component_count() const { return components_.size(); }
    Component* component(size_t i) const { return components_[i].get(); }
    Component* add_component(std::string_view type_name);
    template <class T> T* add_component();
    Component* get_component(std::string_view type_name) const;
    template <class T> T* get_component() const;
    template <class T> std::vector<T*> get_components() const;
    template <class T> T* get_component_in_children(bool include_inactive = false) const;
    template <class T> std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T> T* get_component_in_parent() const;
    // Changes whenever a component is added to or removed from this object
    // once it is built, so a cache of what sits on it can key on it.
    unsigned long long components_version() const { return components_version_; }
    // Destroys the component at the end of the frame.
    void remove_component(Component* c);

    // Transform, local.
    const Vec3& local_position() const { return local_pos_; }
    void set_local_position(const Vec3& p);
    Vec3 local_euler() const;
    void set_local_euler(const Vec3& deg);
    const Quat& local_rotation() const { return local_rot_; }
    void set_local_rotation(const Quat& q);
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s);

    // Transform, world.
    Vec3 position() const;
    void set_position(const Vec3& p);
    Vec3 euler() const;
    void set_euler(const Vec3& deg);
    Quat rotation() const;
    void set_rotation(const Quat& q);
    Vec3 lossy_scale() const;
    const Mat4& world_matrix() const;
    Mat4 world_to_local_matrix() const;
    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    Vec3 transform_direction(const Vec3& local) const;  // rotation only
    Vec3 inverse_transform_direction(const Vec3& world) const;
    Vec3 right() const { return transform_direction({1, 0, 0}); }
    Vec3 up() const { return transform_direction({0, 1, 0}); }
    // Changes every time this object's world pose may have changed (its own
    // transform or an ancestor's was written). Never repeats a value.
    unsigned long long pose_version() const {
        unsigned long long v = pose_version_;
        for (const Object* o = parent_; o && !o->is_scene_root_; o = o->parent_) v += o->pose_version_;
        return v;
    }

    // Drawing only. The pose the picture shows can differ from the true one:
    // physics draws a moving body between its steps by giving its object a
    // world-space correction, which moves the object and everything under it
    // (the nearest correction up the chain wins, so a child body drawn at its
    // own blend is not moved twice). The transform, world_matrix(), position()
    // and everything game code, physics and the dump read stay the true pose;
    // only renderers read drawn_matrix() / drawn_position().
    void set_draw_correction(const Mat4& world_delta);
    void clear_draw_correction();
    bool has_draw_correction() const { return has_draw_correction_; }
    Mat4 drawn_matrix() const;
    Vec3 drawn_position() const { return Vec3(drawn_matrix()[3]); }
    // Maps a point of this object's local space to the world as drawn.
    Vec3 drawn_point(const Vec3& local) const { return Vec3(drawn_matrix() * Vec4(local, 1)); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale, euler_hint;
    };
    WorldPose world_pose() const;
    void link_child(std::unique_ptr<Object> child, const WorldPose* keep_world_pose);
    void attach_component(std::unique_ptr<Component> c);
    void mark_dirty();
    void invalidate_world();
    // Counts every change that can let a component waiting for its first
    // frame start: an object's activity, a component's enabled flag, a destroy.
    static void touch_activity() { activity_serial_.fetch_add(1, std::memory_order_relaxed); }
    static unsigned long long activity_serial() { return activity_serial_.load(std::memory_order_relaxed); }
    inline static std::atomic<unsigned long long> activity_serial_{0};
    Vec3 euler_chain_hint() const;
    void refresh_active(bool parent_active, std::vector<Object*>* became_active,
                        std::vector<Object*>* became_inactive);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    unsigned long long id_ = 0;
    Lifetime lifetime_;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    bool is_scene_root_ = false;  // the hidden root that holds a scene's objects
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroy_pending_ = false;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 local_pos_{0, 0, 0};
    Vec3 local_euler_{0, 0, 0};  // as set; the representation local_euler() returns
    Quat local_rot_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    mutable Mat4 world_{1.0f};
    mutable bool world_dirty_ = true;
    unsigned long long pose_version_ = 0;
    unsigned long long components_version_ = 0;
    bool has_draw_correction_ = false;
    Mat4 draw_correction_{1.0f};
};

using ObjRef = Handle<Object>;

// ---- templates -------------------------------------------------------------

template <class Fn> void Object::walk(Fn&& fn, bool include_inactive) {
    if (!include_inactive && !active_in_hierarchy_ && !is_scene_root_) return;
    if (!is_scene_root_ && !fn(*this)) return;
    // Index loop: fn may add children.
    for (size_t i = 0; i < children_.size(); ++i) {
        Object* c = children_[i].get();
        if (c->destroy_pending_) continue;
        c->walk(fn, include_inactive);
    }
}

template <class T> T* Object::add_component() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T* raw = c.get();
    attach_component(std::move(c));
    return raw;
}

template <class T> T* Object::get_component() const {
    for (auto& c : components_)
        if (!c->destroy_pending_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> Object::get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroy_pending_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* Object::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    const_cast<Object*>(this)->walk(
        [&](Object& o) {
            if (!include_inactive && !o.active_in_hierarchy()) return false;
            for (auto& c : o.components_)
                if (!c->destroy_pending_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        },
        true);
    return out;
}

template <class T> T* Object::get_component_in_parent() const {
    for (const Object* o = this; o; o = o->parent())
        if (auto* t = o->get_component<T>()) return t;
    return nullptr;
}

}  // namespace engine
