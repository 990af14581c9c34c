#pragma once
// Animator: runs an animator controller (controller.hpp) on its object and the
// objects under it.
//
// Guarantees:
// - The AnimationSystem advances every enabled animator once a frame in the
//   `animate` phase (after update and tweens, before late_update), by the
//   scaled frame time (real time with `unscaled_time`), times `speed`.
// - Each layer checks for one transition per frame: any-state transitions
//   first, then the current state's, in file order. The transitions that fire
//   consume the triggers they test; a trigger stays set until then or until
//   reset_trigger. A running cross-fade is cut only as its `interruption`
//   allows; the cut freezes the blended pose and fades from it.
// - Queries answer for the state as it is now: play() and set_trigger take
//   effect in the state machine at once (a transition is looked for at the
//   next animate), and the pose is written at the next animate.
// - Events of the states that played are sent after the frame's pose is
//   written, to every component of this object that has the operation.
// - A disabled animator (or one on an inactive object) is not advanced: the
//   pose stays as it was. Parameters and play() still work; with
//   keep_state_on_disable false, enabling restarts every layer at its default.
// - A controller that cannot be loaded is reported once (file and reason);
//   the animator then does nothing.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller.hpp"
#include "engine/anim/pose.hpp"
#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Animator : public Component {
public:
    ControllerRef controller;          // "rex/body" -> assets/anims/rex/body.controller.json
    float speed = 1;                   // multiplies every layer's playback
    bool unscaled_time = false;        // runs on when the time scale is 0 (menus)
    bool keep_state_on_disable = true;

    // ---- parameters (unknown names and wrong types are logged once) ----
    void set_float(std::string_view name, float v);
    void set_int(std::string_view name, int v);
    void set_bool(std::string_view name, bool v);
    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    float get_float(std::string_view name) const;
    int get_int(std::string_view name) const;
    bool get_bool(std::string_view name) const;
    bool get_trigger(std::string_view name) const;  // set and not yet consumed
    bool has_parameter(std::string_view name) const;

    // ---- direct play ----
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Switches the layer to `state` at once (no cross-fade), at `normalized_time`.
    // Without a time, a state that is already playing (or being faded into)
    // carries on instead of restarting.
    void play(std::string_view state, int layer = 0, float normalized_time = kKeepTime);
    // Cross-fades into `state` over `seconds`, starting it at `normalized_time`.
    void cross_fade(std::string_view state, float seconds, int layer = 0, float normalized_time = 0);
    // play(state) on layer 0, callable by name from data.
    void play_state(const std::string& state) { play(state); }

    // ---- queries (layer 0 unless given; "" / 0 when there is nothing) ----
    const std::string& current_state(int layer = 0) const;   // the source while a transition runs
    const std::string& next_state(int layer = 0) const;      // the state being faded into
    bool is_playing(std::string_view state, int layer = 0) const { return current_state(layer) == state; }
    bool will_be_playing(std::string_view state, int layer = 0) const { return next_state(layer) == state; }
    bool in_transition(int layer = 0) const;
    // Seconds of state time / clip length: grows past 1 (the whole part counts loops).
    float normalized_time(int layer = 0) const;
    float next_normalized_time(int layer = 0) const;
    // Seconds one pass of the state takes at its own speed (clip length / |speed|).
    float current_state_length(int layer = 0) const;
    float state_length(std::string_view state, int layer = 0) const;
    bool has_state(std::string_view state, int layer = 0) const;
    // The state that plays the clip called `clip_name`.
    const std::string& state_for_clip(std::string_view clip_name, int layer = 0) const;
    int layer_count() const;
    int layer_index(std::string_view layer_name) const;
    float layer_weight(int layer) const;
    void set_layer_weight(int layer, float w);
    // Binds the curves again, taking the current pose as the rest pose (after
    // objects under the animator were added or replaced).
    void rebind();
    // The loaded controller, or null.
    const AnimatorController* controller_data() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    // Each layer's current state and normalised time (and, while fading, the
    // state faded into), for the state dump.
    void dump_runtime_state(Json& out) const override;

    // Driven by the AnimationSystem.
    void evaluate(double dt);

private:
    struct StateRun {
        int state = -1;
        double time = 0;    // seconds of clip time played
        bool fresh = true;  // entered at its start: an event at 0 is still due
    };
    struct Leaving {
        const AnimationClip* clip = nullptr;
        float time = 0;
        FrozenPose frozen;
        bool is_frozen = false;
    };
    struct LayerRun {
        StateRun cur, next;
        bool transitioning = false;
        bool frozen_source = false;   // the source is `frozen`, a pose held at an interruption
        FrozenPose frozen;
        float duration = 0, elapsed = 0;
        Interruption interruption = Interruption::none;
        float weight = 1;
        FrozenPose last_pose;
        std::vector<Leaving> leaving;  // states that ended since the last pose: their properties go back to rest
    };
    struct PendingEvent {
        const AnimationClip* clip;
        const ClipEvent* event;
    };

    bool ensure();
    bool ensure() const { return const_cast<Animator*>(this)->ensure(); }
    const LayerRun* layer_run(int layer) const;
    int param_for(std::string_view name, ParamType want, bool setting) const;
    void reset_layers();
    float state_speed(const LayerDef& def, int state) const;
    float state_len(const LayerDef& def, int state) const;
    void advance(int layer, double d);
    bool conditions_hold(const TransitionDef& t) const;
    bool exit_time_reached(const TransitionDef& t, const LayerDef& def, const StateRun& from, double prev_time) const;
    void take_transition(int layer, const TransitionDef& t, bool cur_becomes_next);
    void start_fade(LayerRun& L, const LayerDef& def, int to, float duration, float offset, Interruption intr,
                    bool cur_becomes_next);
    void push_leaving(LayerRun& L, const LayerDef& def, bool include_source, bool include_next);
    void complete(LayerRun& L, const LayerDef& def);
    void queue_events(const LayerDef& def, StateRun& r, double prev);
    void warn_once(const std::string& what) const;

    std::shared_ptr<const AnimatorController> ctl_;
    std::string ctl_name_;
    std::string failed_name_;
    std::vector<float> params_;
    std::vector<LayerRun> layers_;
    PoseBinder binder_;
    std::vector<PendingEvent> pending_;
    std::vector<PoseSource> sources_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
