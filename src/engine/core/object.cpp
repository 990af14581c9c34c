/*
 * Implements the nodes of the scene tree: ownership of children and components, activation, and
 * the transform. Changes of parent end in link_child(), which sets the scene, pose and active
 * state of the moved subtree and then tells the engine. Pose setters change the local values and
 * call mark_dirty(); world_matrix() rebuilds the cached matrix when it is next asked for. A
 * scene's hidden root is a real parent_ but parent() hides it, so paths and chains of rotation and
 * scale stop below it. An engine need not exist: without one the tree still works and nobody is
 * notified.
 */
#include "engine/core/object.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {
    // Without a current engine, id_ keeps its initial value.
    if (Engine* e = Engine::current()) id_ = e->next_object_id();
}

namespace {
// How many objects carry a draw correction: none (interpolation off, or
// nothing moving) lets drawn_matrix() skip the walk up the chain.
int g_draw_corrections = 0;
}  // namespace

Object::~Object() {
    // Children first, then components, so a component's destructor still sees
    // its object. Handles expire as each part goes.
    children_.clear();
    components_.clear();
    // Takes this object out of the global count; otherwise drawn_matrix() would go on walking up
    // the chain for corrections that no longer exist.
    clear_draw_correction();
}

// Valid layers are 0 to 31; 32 or -1 ends up in layer 0.
void Object::set_layer(int l) { layer_ = (l >= 0 && l < 32) ? l : 0; }

const std::string& Object::layer_name() const { return project().layer_name(layer_); }

// Unlike the numeric overload, an unknown name leaves the current layer alone.
void Object::set_layer(std::string_view name) {
    int i = project().layer_index(name);
    if (i < 0) {
        log::error("object '" + path() + "': unknown layer '" + std::string(name) + "'");
        return;
    }
    layer_ = i;
}

// Names from the top-level object down, joined by slashes: "gun" under "ship" gives "ship/gun".
// The hidden root adds nothing and has an empty path itself.
std::string Object::path() const {
    if (is_scene_root_) return "";
    std::string p = name_;
    for (const Object* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

// Null for a top-level object. Code that must see the hidden root, such as ownership and
// activation, uses parent_ directly.
Object* Object::parent() const { return (parent_ && !parent_->is_scene_root_) ? parent_ : nullptr; }

// ---- activation ------------------------------------------------------------

void Object::refresh_active(bool parent_active, std::vector<Object*>* on, std::vector<Object*>* off) {
    // An object is active when its own flag and its whole chain are. Only real changes are
    // recorded, parents before children, so a child that is switched off itself appears in neither
    // list when its parent changes.
    bool now = parent_active && active_self_;
    if (now != active_in_hierarchy_) {
        active_in_hierarchy_ = now;
        touch_activity();
        if (now && on) on->push_back(this);
        if (!now && off) off->push_back(this);
    }
    for (auto& c : children_) c->refresh_active(now, on, off);
}

void Object::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    // Outside a scene nothing counts as active, whatever the flags say.
    bool parent_active = parent_ && parent_->active_in_hierarchy_ && scene_;
    std::vector<Object*> became_on, became_off;
    refresh_active(parent_active, &became_on, &became_off);
    // Sent after the whole subtree has been updated, so whoever reacts sees the final state.
    if (Engine* e = Engine::current(); e && scene_) e->activation_changed(became_on, became_off);
}

// ---- hierarchy -------------------------------------------------------------

void Object::set_parent(Object* p, bool keep_world_pose) {
    Engine* e = Engine::current();
    if (!p) {
        // Back to the scene root of its own scene (or the active scene).
        Scene* s = scene_ ? scene_ : (e ? &e->scene() : nullptr);
        if (!s) return;
        p = &s->root();
    }
    if (p == parent_) return;
    if (!parent_) {
        // Nothing in the hierarchy owns this object: it is a scene's hidden
        // root, the resource holder, or an object made outside any scene, and
        // whoever holds it keeps it. Taking it here would free it twice.
        log::error("object '" + name_ + "' has no parent to take it from (a scene root, the resource holder or "
                   "a detached object); hand a detached object over with add_child");
        return;
    }
    // is_child_of() also accepts the object itself, so this refuses p == this as well.
    if (p->is_child_of(this)) {
        log::error("object '" + path() + "' cannot become a child of its own descendant");
        return;
    }
    WorldPose pose{};
    // Has to be read while the old chain is still in place.
    if (keep_world_pose) pose = world_pose();
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == this; });
    // Ownership is moved out before the slot is erased; erasing a filled slot would destroy this
    // object in the middle of its own method.
    std::unique_ptr<Object> self = std::move(*it);
    sib.erase(it);
    p->link_child(std::move(self), keep_world_pose ? &pose : nullptr);
}

// Takes over a detached object. When it is refused, the pointer has not been moved from, so the
// caller still owns the child.
Object* Object::add_child(std::unique_ptr<Object>&& child, bool keep_world_pose) {
    if (!child) return nullptr;
    if (child->parent_ || child->is_scene_root_) {
        log::error("object '" + child->name_ + "' is owned already; move it with set_parent");
        return nullptr;
    }
    // A detached tree could otherwise be hung below one of its own members and end up owning
    // itself.
    if (is_child_of(child.get())) {
        log::error("object '" + child->name_ + "' cannot become a child of its own descendant");
        return nullptr;
    }
    WorldPose pose = child->world_pose();
    Object* raw = child.get();
    link_child(std::move(child), keep_world_pose ? &pose : nullptr);
    return raw;
}

Object::WorldPose Object::world_pose() const {
    return {position(), rotation(), lossy_scale(), euler_chain_hint()};
}

void Object::link_child(std::unique_ptr<Object> child, const WorldPose* keep) {
    Object& c = *child;
    Engine* e = Engine::current();
    c.parent_ = this;
    children_.push_back(std::move(child));
    Scene* new_scene = scene_;
    // The whole subtree changes scene before activation is worked out and the engine hears of it.
    c.walk([&](Object& o) { o.scene_ = new_scene; return true; });
    if (keep) {
        const Mat4& pm = world_matrix();
        c.local_pos_ = Vec3(glm::inverse(pm) * glm::vec4(keep->position, 1));
        Quat prot = is_scene_root_ ? Quat(1, 0, 0, 0) : rotation();
        c.local_rot_ = glm::normalize(glm::inverse(prot) * keep->rotation);
        Vec3 ps = is_scene_root_ ? Vec3(1) : lossy_scale();
        // Dividing undoes the parent's scale: a kept scale of 6 under a parent of 2 gives 3
        // locally. On an axis where the parent has scale 0, the kept value is used as it is.
        for (int i = 0; i < 3; ++i) c.local_scale_[i] = ps[i] != 0 ? keep->scale[i] / ps[i] : keep->scale[i];
        Vec3 phint = is_scene_root_ ? Vec3(0) : euler_chain_hint();
        // The rotation alone does not settle the Euler angles, so the old world hint minus the new
        // parent's picks the triple closest to the former one.
        c.local_euler_ = euler_from_quat(c.local_rot_, keep->euler_hint - phint);
    }
    // Needed even when no pose is kept, since the same local values mean another place under a new
    // parent.
    c.mark_dirty();
    std::vector<Object*> on, off;
    // Compares with the flags from before the move, so going from one active parent to another
    // reports nothing.
    c.refresh_active(active_in_hierarchy_ && scene_, &on, &off);
    if (e && c.scene_ && (!on.empty() || !off.empty())) e->activation_changed(on, off);
}

int Object::sibling_index() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return int(i);
    return 0;
}

void Object::set_sibling_index(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = sibling_index();
    auto self = std::move(sib[size_t(cur)]);
    sib.erase(sib.begin() + cur);
    // Clamped after the removal, so the index counts the remaining siblings. In [a, b, c], moving
    // a to 2 gives [b, c, a], and so does any larger number.
    i = std::clamp(i, 0, int(sib.size()));
    sib.insert(sib.begin() + i, std::move(self));
}

// Looks at direct children only and skips those waiting to be destroyed; the first in sibling
// order wins.
Object* Object::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroy_pending_) return c.get();
    return nullptr;
}

Object* Object::child_with_prefix(std::string_view prefix) const {
    // compare() cuts the range to the name's length, so a name shorter than the prefix does not
    // match.
    for (auto& c : children_)
        if (c->name_.compare(0, prefix.size(), prefix) == 0 && !c->destroy_pending_) return c.get();
    return nullptr;
}

// Inactive objects are found too. An empty path gives this object, and empty parts are skipped, so
// "/a//b" is the same as "a/b".
Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            // Several children may share the name; the first whose subtree holds the rest wins.
            std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            const Object* next = nullptr;
            for (auto& c : cur->children_) {
                if (c->name_ != part || c->destroy_pending_) continue;
                if (rest.empty()) { next = c.get(); break; }
                // The recursion handles the entire remainder. With two children named "arm" of
                // which only the second has a "hand", "arm/hand" fails in the first and goes on to
                // the second.
                if (Object* deep = c->find(rest)) return deep;
            }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur);
}

// Depth first, so a match deep inside the first child comes before a direct child further on.
// Leaving out inactive objects leaves out their subtrees as well.
Object* Object::find_descendant(std::string_view name, bool include_inactive) const {
    for (auto& c : children_) {
        if (c->destroy_pending_) continue;
        if (!include_inactive && !c->active_in_hierarchy_) continue;
        if (c->name_ == name) return c.get();
        if (Object* d = c->find_descendant(name, include_inactive)) return d;
    }
    return nullptr;
}

// True for the object itself too. It follows parent_, so the hidden root counts as an ancestor.
bool Object::is_child_of(const Object* a) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == a) return true;
    return false;
}


// ---- components ------------------------------------------------------------

void Object::attach_component(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // Set already when the component was created by name; otherwise the class is looked up by the
    // component's dynamic type.
    if (!raw->class_) raw->class_ = Registry::instance().find(typeid(*raw));
    components_.push_back(std::move(c));
    ++components_version_;
    if (Engine* e = Engine::current(); e && scene_) e->component_added(raw);
}

Component* Object::add_component(std::string_view type_name) {
    const ClassInfo* info = Registry::instance().find(type_name);
    // A class can be registered without a create function, and then it cannot be added by name.
    if (!info || !info->create) {
        log::error("object '" + path() + "': unknown component class '" + std::string(type_name) + "'");
        return nullptr;
    }
    auto c = info->create();
    c->class_ = info;
    Component* raw = c.get();
    attach_component(std::move(c));
    return raw;
}

Component* Object::get_component(std::string_view type_name) const {
    // Asks is_a() instead of comparing names, and returns the earliest attached match that is not
    // waiting to be destroyed.
    for (auto& c : components_)
        if (!c->destroy_pending_ && c->class_ && c->class_->is_a(type_name)) return c.get();
    return nullptr;
}

void Object::remove_component(Component* c) {
    // Left to the engine, so nothing is removed here directly; without a current engine the call
    // has no effect.
    if (Engine* e = Engine::current()) e->destroy(c);
}

// ---- transform -------------------------------------------------------------

void Object::mark_dirty() {
    // Counts changes to this object's own pose only; descendants are marked stale but keep their
    // version.
    ++pose_version_;
    invalidate_world();
}

// The descendants of an object whose world matrix is stale are stale already.
void Object::invalidate_world() {
    if (world_dirty_) return;
    world_dirty_ = true;
    for (auto& c : children_) c->invalidate_world();
}

void Object::set_local_position(const Vec3& p) {
    local_pos_ = p;
    mark_dirty();
}

Vec3 Object::local_euler() const {
    // The angles are stored unwrapped: after setting 450 this returns 90, while 450 is still used
    // as the hint for later conversions.
    return Vec3(wrap360(local_euler_.x), wrap360(local_euler_.y), wrap360(local_euler_.z));
}

void Object::set_local_euler(const Vec3& deg) {
    local_euler_ = deg;
    local_rot_ = quat_from_euler(deg);
    mark_dirty();
}

void Object::set_local_rotation(const Quat& q) {
    local_rot_ = glm::normalize(q);
    // The previous angles serve as the hint, so a small turn does not make the Euler values jump
    // to the other equivalent triple.
    local_euler_ = euler_from_quat(local_rot_, local_euler_);
    mark_dirty();
}

void Object::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    mark_dirty();
}

const Mat4& Object::world_matrix() const {
    if (world_dirty_) {
        // T * R * S built directly: the same numbers as the three products
        // (the identity and zero terms add nothing), without 128 multiplications.
        Mat4 local = glm::mat4_cast(local_rot_);
        // glm stores columns, so scaling column i by component i is R * S, and column 3 takes the
        // translation.
        local[0] *= local_scale_.x;
        local[1] *= local_scale_.y;
        local[2] *= local_scale_.z;
        local[3] = glm::vec4(local_pos_, 1.0f);
        // Asking the parent first also refreshes it, so a fresh object does not sit below a stale
        // one. invalidate_world() depends on that when it stops early.
        if (parent_ && !parent_->is_scene_root_) world_ = parent_->world_matrix() * local;
        else world_ = local;
        world_dirty_ = false;
    }
    return world_;
}

void Object::set_draw_correction(const Mat4& world_delta) {
    // Counted on the first set only; replacing an existing correction must not raise the count
    // again.
    if (!has_draw_correction_) ++g_draw_corrections;
    has_draw_correction_ = true;
    draw_correction_ = world_delta;
}

void Object::clear_draw_correction() {
    if (has_draw_correction_) --g_draw_corrections;
    has_draw_correction_ = false;
}

Mat4 Object::drawn_matrix() const {
    // The nearest correction, starting with the object itself, is the only one applied. It acts in
    // world space: if a parent's correction shifts x by 0.5, a child at x = 3 is drawn at 3.5.
    if (g_draw_corrections > 0)
        for (const Object* o = this; o && !o->is_scene_root_; o = o->parent_)
            if (o->has_draw_correction_) return o->draw_correction_ * world_matrix();
    return world_matrix();
}

Mat4 Object::world_to_local_matrix() const { return glm::inverse(world_matrix()); }

Vec3 Object::position() const { return Vec3(world_matrix()[3]); }

void Object::set_position(const Vec3& p) {
    Object* par = parent();
    // Brings the point into the parent's space: with an unrotated parent at x = 10 and scale 2, a
    // world x of 14 becomes a local 2.
    if (par) local_pos_ = Vec3(glm::inverse(par->world_matrix()) * glm::vec4(p, 1));
    else local_pos_ = p;
    mark_dirty();
}

Quat Object::rotation() const {
    Quat q = local_rot_;
    // Multiplies the local rotations instead of taking the rotation out of the world matrix, where
    // scale is mixed in. Ancestors go on the left, nearest first.
    for (const Object* o = parent(); o; o = o->parent()) q = o->local_rot_ * q;
    return q;
}

// Sums the angles along the chain. This is not the true world rotation in general, only a hint for
// choosing between equivalent triples.
Vec3 Object::euler_chain_hint() const {
    Vec3 h = local_euler_;
    for (const Object* o = parent(); o; o = o->parent()) h += o->local_euler_;
    return h;
}

Vec3 Object::euler() const { return euler_from_quat(rotation(), euler_chain_hint()); }

void Object::set_euler(const Vec3& deg) {
    Object* par = parent();
    if (!par) {
        set_local_euler(deg);
        return;
    }
    Quat world = quat_from_euler(deg);
    local_rot_ = glm::normalize(glm::inverse(par->rotation()) * world);
    // For a world y of 270 under a chain that sums to 180, the hint is 90, so the local angles
    // stay close to what the caller had in mind.
    local_euler_ = euler_from_quat(local_rot_, deg - par->euler_chain_hint());
    mark_dirty();
}

void Object::set_rotation(const Quat& q) {
    Object* par = parent();
    // Must be read before local_euler_ changes. With a parent, subtracting its hint below leaves
    // the old local angles, apart from rounding.
    Vec3 hint = euler_chain_hint();
    if (par) {
        local_rot_ = glm::normalize(glm::inverse(par->rotation()) * q);
        local_euler_ = euler_from_quat(local_rot_, hint - par->euler_chain_hint());
    } else {
        local_rot_ = glm::normalize(q);
        local_euler_ = euler_from_quat(local_rot_, hint);
    }
    mark_dirty();
}

// Multiplies per axis and ignores rotation, so it is inexact under a turned, unevenly scaled
// chain. With a parent scaled (2, 1, 1) and a child turned 90 degrees about z, it reports x = 2
// although the child's y axis is the one stretched.
Vec3 Object::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const Object* o = parent(); o; o = o->parent()) s *= o->local_scale_;
    return s;
}

Vec3 Object::transform_point(const Vec3& p) const { return Vec3(world_matrix() * glm::vec4(p, 1)); }

Vec3 Object::inverse_transform_point(const Vec3& p) const {
    return Vec3(glm::inverse(world_matrix()) * glm::vec4(p, 1));
}

// Uses the rotation alone, so position and scale have no effect and the length is kept.
Vec3 Object::transform_direction(const Vec3& d) const { return rotation() * d; }

Vec3 Object::inverse_transform_direction(const Vec3& d) const { return glm::inverse(rotation()) * d; }

// ---- Component -------------------------------------------------------------

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Object::touch_activity();
    // The activity mark above is made in any case, but the engine is told only about components
    // whose object is in a scene.
    if (Engine* e = Engine::current(); e && object_ && object_->scene_) e->component_enabled_changed(this);
}

bool Component::is_active_and_enabled() const {
    // A component waiting to be destroyed counts as off at once, even while it still exists.
    return enabled_ && !destroy_pending_ && object_ && object_->active_in_hierarchy_;
}

const std::string& Component::type_name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string unknown = "?";
    return class_ ? class_->name : unknown;
}

}  // namespace engine
