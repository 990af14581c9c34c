#pragma once
// The animation subsystem's place in the frame (system.hpp has the order):
//   animate            - first the IK solvers' changes of the last frame are
//                        taken back (where nothing else moved those bones
//                        since), then every enabled Animator and Animation
//                        advances by the scaled frame time and writes its pose,
//                        then clip events are sent;
//   late_update        - game code reads this frame's pose and places IK targets;
//   after_late_update  - every enabled IK solver solves, in the order the
//                        solvers were enabled.
// It also owns the library of loaded clips and controllers (library.hpp).
#include <vector>

#include "engine/anim/library.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"

namespace engine {

class Animator;
class Animation;
class IKSolver;

class AnimationSystem : public System {
public:
    const char* name() const override { return "animation"; }
    AnimLibrary& library() { return library_; }

    void animate(Engine& e) override;
    void after_late_update(Engine& e) override;
    void shutdown(Engine& e) override;

    // Components enter while enabled on an active object.
    void add(Animator* a);
    void remove(Animator* a);
    void add(Animation* a);
    void remove(Animation* a);
    void add(IKSolver* s);
    void remove(IKSolver* s);

private:
    AnimLibrary library_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<Animation>> clips_;
    std::vector<Handle<IKSolver>> solvers_;
};

// The running engine's animation system, or null (a bare core in tests).
AnimationSystem* animation_system();

}  // namespace engine
