/*
 * Bends chains of bones so that an effector reaches a target, in the xy plane. IKSolver::solve_now
 * asks the subclass for its bones through chain(), saves their pose, lets solve() turn them and
 * blends the result by weight; undo() puts the saved pose back. LimbIK solves two bones with the
 * law of cosines, CCDIK turns a longer chain step by step, and both turn bones through
 * rotate_towards.
 */
#include "engine/anim/ik.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace {
// Degrees per radian, about 57.3: multiply to get degrees, divide to get radians.
constexpr float kRad = 180.0f / 3.14159265358979323846f;

Vec2 xy(const Vec3& v) { return Vec2(v.x, v.y); }

// A point in the space that `bone` turns in (its parent's, or the world's).
Vec2 in_parent(const Object& bone, const Vec3& world) {
    const Object* p = bone.parent();
    return xy(p ? p->inverse_transform_point(world) : world);
}
}  // namespace

void IKSolver::on_enable() {
    if (AnimationSystem* s = animation_system()) s->add(this);
}

void IKSolver::on_disable() {
    // Restores the bones first, so a disabled solver does not leave its bend in the pose.
    undo();
    if (AnimationSystem* s = animation_system()) s->remove(this);
}

void IKSolver::rotate_towards(Object& bone, const Vec3& from, const Vec3& to) {
    Vec2 pivot = xy(bone.local_position());
    Vec2 a = in_parent(bone, from) - pivot;
    Vec2 b = in_parent(bone, to) - pivot;
    // A point on the pivot has no direction, so there is no angle to turn by.
    if (glm::dot(a, a) < 1e-12f || glm::dot(b, b) < 1e-12f) return;
    // Signed angle from a to b, from cross and dot product: a = (1, 0) and b = (0, 1) give
    // atan2(1, 0), which is +90 degrees.
    float delta = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRad;
    if (std::fabs(delta) < 1e-6f) return;
    Vec3 e = bone.local_euler();
    // A plain cut-out bone (a z turn, maybe mirrored by y 180) keeps its angles exact.
    if (e.x == 0 && (e.y == 0 || e.y == 180)) {
        // Under a y turn of 180 a positive z turn runs the other way in the parent's space, so a
        // delta of 30 is subtracted.
        e.z += e.y == 0 ? delta : -delta;
        bone.set_local_euler(e);
        return;
    }
    bone.set_local_rotation(glm::angleAxis(delta / kRad, Vec3(0, 0, 1)) * bone.local_rotation());
}

void IKSolver::solve_now() {
    // Clears without restoring, so undo() must run before the next solve or the original pose is
    // lost.
    saved_.clear();
    Object* t = target.get();
    if (!t || weight <= 0) return;
    Object* eff = effector ? effector.get() : &go();
    std::vector<Object*> bones;
    chain(*eff, bones);
    if (bones.empty()) return;
    std::vector<Quat> before;
    for (Object* b : bones) {
        saved_.push_back({ObjRef(b), b->local_euler(), {}});
        before.push_back(b->local_rotation());
    }
    solve(*eff, *t, bones);
    float w = std::min(weight, 1.0f);
    for (size_t i = 0; i < bones.size(); ++i) {
        if (w < 1) {
            // Cut-out bones blend their z angle; anything else slerps.
            Vec3 now = bones[i]->local_euler(), was = saved_[i].before;
            if (now.x == was.x && now.y == was.y)
                bones[i]->set_local_euler(Vec3(was.x, was.y, was.z + delta_angle(was.z, now.z) * w));
            else
                bones[i]->set_local_rotation(glm::slerp(before[i], bones[i]->local_rotation(), w));
        }
        // Recorded after blending, because undo() compares against the pose the bone was really
        // left in.
        saved_[i].after = bones[i]->local_euler();
    }
}

void IKSolver::undo() {
    // A bone is restored only if its angles still equal what the solver wrote; a pose set by other
    // code since then stays.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        if (Object* b = it->bone.get())
            if (b->local_euler() == it->after) b->set_local_euler(it->before);
    saved_.clear();
}

// ---- two-bone limb -----------------------------------------------------------

void LimbIK::chain(Object& eff, std::vector<Object*>& bones) const {
    Object* mid = eff.parent();
    Object* root = mid ? mid->parent() : nullptr;
    // Leaving bones empty makes solve_now stop, which is why solve() may use both parents
    // unchecked.
    if (!root) return;
    bones = {mid, root};
    // The effector joins the list only when solve() writes its rotation, so that this is saved,
    // blended and undone too.
    if (constrain_rotation) bones.insert(bones.begin(), &eff);
}

void LimbIK::solve(Object& eff, Object& target, const std::vector<Object*>& bones) {
    Object* mid = eff.parent();
    Object* root = mid->parent();
    // Lengths and angles in the root's parent space, where the root turns.
    Vec2 r = in_parent(*root, root->position());
    Vec2 m = in_parent(*root, mid->position());
    Vec2 e = in_parent(*root, eff.position());
    Vec2 t = in_parent(*root, target.position());
    float a = glm::length(m - r), b = glm::length(e - m), d = glm::length(t - r);
    if (a < 1e-6f || b < 1e-6f || d < 1e-6f) return;
    // Limits the distance to what the limb can span. With a = 3 and b = 4, d = 5 gives cos_a = 18
    // / 30 = 0.6, about 53 degrees at the root; d = 10 becomes 7 and cos_a = 1, a straight limb.
    float dc = std::clamp(d, std::fabs(a - b) + 1e-6f, a + b);
    float cos_a = std::clamp((a * a + dc * dc - b * b) / (2 * a * dc), -1.0f, 1.0f);
    float phi = std::atan2(t.y - r.y, t.x - r.x) + (flip ? -1.0f : 1.0f) * std::acos(cos_a);
    Vec2 want = r + a * Vec2(std::cos(phi), std::sin(phi));
    const Object* p = root->parent();
    Vec3 want_world = p ? p->transform_point(Vec3(want, 0)) : Vec3(want, 0);
    want_world.z = mid->position().z;
    rotate_towards(*root, mid->position(), want_world);
    // Must follow the root's turn, which has moved both the middle joint and the effector.
    rotate_towards(*mid, eff.position(), target.position());
    if (constrain_rotation) eff.set_rotation(target.rotation());
    (void)bones;
}

// ---- CCD chain -----------------------------------------------------------------

void CCDIK::chain(Object& eff, std::vector<Object*>& bones) const {
    Object* b = eff.parent();
    for (int i = 0; i < chain_length && b; ++i, b = b->parent()) bones.push_back(b);
}

void CCDIK::solve(Object& eff, Object& target, const std::vector<Object*>& bones) {
    Vec3 goal = target.position();
    for (int it = 0; it < std::max(1, iterations); ++it) {
        // The effector's position is read again for each bone, from the nearest parent outwards,
        // since each turn moves it.
        for (Object* b : bones) rotate_towards(*b, eff.position(), goal);
        Vec2 off = xy(eff.position()) - xy(goal);
        if (glm::dot(off, off) <= tolerance * tolerance) break;
    }
}

ENGINE_COMPONENT(IKSolver, target, effector, weight)
ENGINE_COMPONENT(LimbIK, flip, constrain_rotation)
ENGINE_COMPONENT_BASE(LimbIK, IKSolver)
ENGINE_COMPONENT(CCDIK, chain_length, iterations, tolerance)
ENGINE_COMPONENT_BASE(CCDIK, IKSolver)

}  // namespace engine
