/*
 * Keeps the enabled animators, legacy clips and IK solvers in three lists and runs them at their
 * points in the frame. The lists hold handles, which may go dead, so each phase first copies out
 * the live pointers and walks the copy. That lets a callback add or remove components without
 * upsetting the loop.
 */
#include "engine/anim/animation_system.hpp"

#include <algorithm>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/ik.hpp"
#include "engine/core/engine.hpp"

namespace engine {

AnimationSystem* animation_system() {
    Engine* e = Engine::current();
    return e ? e->system<AnimationSystem>() : nullptr;
}

namespace {

// Adding a component twice leaves one entry at its first place. New ones go to the end, and that
// order is the order in which solvers solve.
template <class T> void add_to(std::vector<Handle<T>>& v, T* c) {
    for (auto& h : v)
        if (h.get() == c) return;
    v.emplace_back(c);
}

// Also sweeps out handles that have gone dead, not just the component asked for.
template <class T> void remove_from(std::vector<Handle<T>>& v, T* c) {
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Handle<T>& h) { return !h || h.get() == c; }), v.end());
}

// A copy of the live ones: callbacks may enable or disable components.
template <class T> std::vector<T*> live(const std::vector<Handle<T>>& v) {
    std::vector<T*> out;
    out.reserve(v.size());
    for (auto& h : v)
        if (T* c = h.get()) out.push_back(c);
    return out;
}

}  // namespace

void AnimationSystem::add(Animator* a) { add_to(animators_, a); }
void AnimationSystem::remove(Animator* a) { remove_from(animators_, a); }
void AnimationSystem::add(Animation* a) { add_to(clips_, a); }
void AnimationSystem::remove(Animation* a) { remove_from(clips_, a); }
void AnimationSystem::add(IKSolver* s) { add_to(solvers_, s); }
void AnimationSystem::remove(IKSolver* s) { remove_from(solvers_, s); }

void AnimationSystem::animate(Engine& e) {
    // Last frame's IK comes off first, so the animators and the solvers start
    // again from the pose as animation and game code left it.
    auto solvers = live(solvers_);
    // Backwards, because a later solver may have worked on top of an earlier one's result: the
    // last change must come off first.
    for (auto it = solvers.rbegin(); it != solvers.rend(); ++it) (*it)->undo();

    const double scaled = e.time().delta();
    const double real = e.time().unscaled_delta();
    // The copy can still hold an animator that an earlier one's event handler has just disabled,
    // so the state is checked again before each call.
    for (Animator* a : live(animators_))
        if (a->is_active_and_enabled()) a->evaluate(a->unscaled_time ? real : scaled);
    for (Animation* a : live(clips_))
        if (a->is_active_and_enabled()) a->evaluate(scaled);
}

void AnimationSystem::after_late_update(Engine&) {
    for (IKSolver* s : live(solvers_))
        if (s->is_active_and_enabled()) s->solve_now();
}

void AnimationSystem::shutdown(Engine&) {
    animators_.clear();
    clips_.clear();
    solvers_.clear();
    library_.clear();
}

ENGINE_SYSTEM(AnimationSystem)

}  // namespace engine
