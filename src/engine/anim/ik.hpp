#pragma once
// Inverse kinematics for cut-out rigs: bones are ordinary objects rotated
// about z in their parent's plane (mirrored rigs, rotation y 180, work too).
//
// A solver turns the bones above its effector (the tip that should reach the
// target: a hand, a foot, a point ahead of a head) so the effector reaches the
// target object, or points at it when it is out of reach. Guarantees:
// - Solvers run in the after_late_update phase, after every late_update, so
//   they see this frame's animated pose and this frame's targets.
// - What a solver changed is taken back at the start of the next `animate`
//   phase (and at once when it is disabled) wherever nothing else has moved
//   the bone since; so each frame solves from the animated pose, and a
//   disabled solver leaves the pose as the animation and game code set it.
// - `weight` blends each bone from its animated rotation (0) to the solved
//   one (1).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class IKSolver : public Component {
public:
    ObjRef target;
    ObjRef effector;   // the chain's tip; this object when empty
    float weight = 1;

    void on_enable() override;
    void on_disable() override;

    // Driven by the AnimationSystem.
    void solve_now();
    void undo();

    // Turns `bone` in its parent's plane so that `from` (world) moves onto the
    // line from the bone to `to` (world).
    static void rotate_towards(Object& bone, const Vec3& from, const Vec3& to);

protected:
    // Bones that turn, nearest the effector first.
    virtual void chain(Object& eff, std::vector<Object*>& bones) const = 0;
    virtual void solve(Object& eff, Object& target, const std::vector<Object*>& bones) = 0;

private:
    struct Saved {
        ObjRef bone;
        Vec3 before;
        Vec3 after;
    };
    std::vector<Saved> saved_;
};

// Two bones (the effector's parent and grandparent), solved exactly: a
// reachable target is reached, an unreachable one is pointed at by the
// straightened limb. The middle joint bends to the left of the line from the
// limb's root to the target (as the rig's parent sees it), or to the right
// with `flip`. With `constrain_rotation` the effector also takes the target's
// rotation (a foot flat on the ground).
class LimbIK : public IKSolver {
public:
    bool flip = false;
    bool constrain_rotation = false;

protected:
    void chain(Object& eff, std::vector<Object*>& bones) const override;
    void solve(Object& eff, Object& target, const std::vector<Object*>& bones) override;
};

// Cyclic coordinate descent over `chain_length` bones above the effector:
// each pass turns every bone, nearest the effector first, to bring the
// effector onto its line to the target; it stops after `iterations` passes or
// within `tolerance` (world units) of the target.
class CCDIK : public IKSolver {
public:
    int chain_length = 2;
    int iterations = 10;
    float tolerance = 0.001f;

protected:
    void chain(Object& eff, std::vector<Object*>& bones) const override;
    void solve(Object& eff, Object& target, const std::vector<Object*>& bones) override;
};

}  // namespace engine
