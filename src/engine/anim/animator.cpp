/*
 * Runs a controller's layers of states and writes the resulting pose to the object's bones. Most
 * public calls bind the controller on first use, then read or change the parameters and the
 * per-layer run state that the frame step works from. Each frame every layer first moves its
 * clocks and takes at most one transition; then each layer is blended from its current, incoming
 * and just-left poses, the result is applied once, and the clip events collected on the way are
 * sent. State times run on past the clip's length and are folded into clip time only for sampling,
 * so loops can be counted.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/events.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// The string queries return references, so the "nothing" answer needs an object that outlives the
// call.
const std::string kNone;
}  // namespace

// ---- set-up ------------------------------------------------------------------

void Animator::awake() { ensure(); }

// Without keep_state_on_disable each enabling starts again from the default states. The ctl_ test
// matters because reset_layers() reads the controller, which may not be bound yet.
void Animator::on_enable() {
    if (!keep_state_on_disable && ctl_) reset_layers();
    if (AnimationSystem* s = animation_system()) s->add(this);
}

void Animator::on_disable() {
    if (AnimationSystem* s = animation_system()) s->remove(this);
}

// The full text is the key, so the same complaint about another parameter or state is still logged
// once of its own.
void Animator::warn_once(const std::string& what) const {
    if (warned_.insert(what).second) log::warning("animator on '" + go().path() + "': " + what);
}

// Binds the controller named now, on first use or after the name has changed, and returns at once
// when it is already bound. A switch rebuilds the parameters from their defaults and the layers
// from the controller's weights, so values set for the previous controller are lost.
bool Animator::ensure() {
    if (ctl_ && ctl_name_ == controller.name) return true;
    if (controller.empty() || failed_name_ == controller.name) return false;
    AnimationSystem* sys = animation_system();
    // A missing system is not remembered as a failure, so binding is tried again on the next call.
    if (!sys) return false;
    try {
        ctl_ = sys->library().controller(controller.name, referrer_dir(go()));
    } catch (const std::exception& e) {
        // Remembering the name keeps a broken controller from being loaded and logged again each
        // frame; giving the component another name allows a new attempt.
        failed_name_ = controller.name;
        ctl_.reset();
        log::error(std::string("animator on '") + go().path() + "': " + e.what());
        return false;
    }
    ctl_name_ = controller.name;
    params_.clear();
    for (const ParamDef& p : ctl_->params) params_.push_back(p.default_value);
    layers_.assign(ctl_->layers.size(), LayerRun{});
    // Weights go in before reset_layers(), which carries over the weight it finds and puts the
    // rest back to its start.
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = ctl_->layers[i].weight;
    reset_layers();
    rebind();
    return true;
}

void Animator::rebind() {
    binder_.reset();
    // Held poses name the old bindings: a fade from one goes on from the rest pose.
    for (LayerRun& L : layers_) {
        L.frozen.clear();
        L.last_pose.clear();
        L.leaving.clear();
    }
    if (!ctl_) return;
    // Every clip the controller can play is bound now, so rest values come
    // from the pose the scene was built with, not from a clip played earlier.
    for (const LayerDef& l : ctl_->layers)
        for (const StateDef& s : l.states)
            if (s.clip) binder_.bind(go(), *s.clip);
}

// Puts each layer in its default state at time 0 with no fade running. The weight is kept because
// game code may have set it. Needs a bound controller with as many layers as layers_.
void Animator::reset_layers() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerRun& L = layers_[i];
        float w = L.weight;
        L = LayerRun{};
        L.weight = w;
        L.cur.state = ctl_->layers[i].default_state;
    }
}

const AnimatorController* Animator::controller_data() const {
    ensure();
    return ctl_.get();
}

// ---- parameters ----------------------------------------------------------------

int Animator::param_for(std::string_view name, ParamType want, bool setting) const {
    if (!ensure()) return -1;
    int i = ctl_->param_index(name);
    if (i < 0) {
        warn_once("no parameter '" + std::string(name) + "'");
        return -1;
    }
    ParamType t = ctl_->params[size_t(i)].type;
    // Setting needs the exact type, while reading is looser: get_bool() on a trigger works, but
    // set_bool() on it warns and changes nothing.
    bool ok = t == want || (!setting && (want == ParamType::bool_ && t == ParamType::trigger));
    if (!ok) {
        warn_once("parameter '" + std::string(name) + "' is a " + param_type_name(t) + ", not a " +
                  param_type_name(want));
        return -1;
    }
    return i;
}

void Animator::set_float(std::string_view name, float v) {
    if (int i = param_for(name, ParamType::float_, true); i >= 0) params_[size_t(i)] = v;
}
void Animator::set_int(std::string_view name, int v) {
    // Parameters of all types share one float array, so whole numbers are exact only up to
    // 16777216 either way.
    if (int i = param_for(name, ParamType::int_, true); i >= 0) params_[size_t(i)] = float(v);
}
void Animator::set_bool(std::string_view name, bool v) {
    if (int i = param_for(name, ParamType::bool_, true); i >= 0) params_[size_t(i)] = v ? 1.0f : 0.0f;
}
// The trigger stays set across frames until a transition that names it in its conditions is taken,
// or reset_trigger() is called.
void Animator::set_trigger(const std::string& name) {
    if (int i = param_for(name, ParamType::trigger, true); i >= 0) params_[size_t(i)] = 1.0f;
}
void Animator::reset_trigger(const std::string& name) {
    if (int i = param_for(name, ParamType::trigger, true); i >= 0) params_[size_t(i)] = 0.0f;
}
float Animator::get_float(std::string_view name) const {
    int i = param_for(name, ParamType::float_, false);
    return i >= 0 ? params_[size_t(i)] : 0.0f;
}
int Animator::get_int(std::string_view name) const {
    int i = param_for(name, ParamType::int_, false);
    return i >= 0 ? int(params_[size_t(i)]) : 0;
}
// The 0.5 threshold is the same one conditions_hold() uses, so game code and transitions agree on
// what counts as true.
bool Animator::get_bool(std::string_view name) const {
    int i = param_for(name, ParamType::bool_, false);
    return i >= 0 && params_[size_t(i)] >= 0.5f;
}
bool Animator::get_trigger(std::string_view name) const {
    int i = param_for(name, ParamType::trigger, false);
    return i >= 0 && params_[size_t(i)] >= 0.5f;
}
bool Animator::has_parameter(std::string_view name) const { return ensure() && ctl_->param_index(name) >= 0; }

// ---- queries ---------------------------------------------------------------------

const Animator::LayerRun* Animator::layer_run(int layer) const {
    // Binds the controller if needed, so a query made before the first frame already sees the
    // default state. The pointer is into layers_ and must not be kept across a change of
    // controller.
    if (!ensure() || layer < 0 || size_t(layer) >= layers_.size()) return nullptr;
    return &layers_[size_t(layer)];
}

const std::string& Animator::current_state(int layer) const {
    const LayerRun* L = layer_run(layer);
    if (!L || L->cur.state < 0) return kNone;
    return ctl_->layers[size_t(layer)].states[size_t(L->cur.state)].name;
}

const std::string& Animator::next_state(int layer) const {
    const LayerRun* L = layer_run(layer);
    if (!L || !L->transitioning) return kNone;
    return ctl_->layers[size_t(layer)].states[size_t(L->next.state)].name;
}

bool Animator::in_transition(int layer) const {
    const LayerRun* L = layer_run(layer);
    return L && L->transitioning;
}

float Animator::state_len(const LayerDef& def, int state) const { return def.states[size_t(state)].length(); }

// The whole part counts finished loops: 5 s into a state 2 s long gives 2.5, halfway through the
// third loop.
float Animator::normalized_time(int layer) const {
    const LayerRun* L = layer_run(layer);
    if (!L || L->cur.state < 0) return 0;
    return float(L->cur.time / state_len(ctl_->layers[size_t(layer)], L->cur.state));
}

float Animator::next_normalized_time(int layer) const {
    const LayerRun* L = layer_run(layer);
    if (!L || !L->transitioning) return 0;
    return float(L->next.time / state_len(ctl_->layers[size_t(layer)], L->next.state));
}

// Seconds one pass takes at the state's own speed: a 3 s state at speed 1.5, or -1.5, gives 2.
// Speed 0 gives the plain length. The speed parameter and the animator's own speed are not counted
// in.
float Animator::state_length(std::string_view state, int layer) const {
    const LayerRun* L = layer_run(layer);
    if (!L) return 0;
    const LayerDef& def = ctl_->layers[size_t(layer)];
    int s = def.state_index(state);
    if (s < 0) return 0;
    float sp = std::fabs(def.states[size_t(s)].speed);
    float len = def.states[size_t(s)].length();
    return sp > 0 ? len / sp : len;
}

float Animator::current_state_length(int layer) const { return state_length(current_state(layer), layer); }

bool Animator::has_state(std::string_view state, int layer) const {
    return layer_run(layer) && ctl_->layers[size_t(layer)].state_index(state) >= 0;
}

const std::string& Animator::state_for_clip(std::string_view clip_name, int layer) const {
    if (!layer_run(layer)) return kNone;
    for (const StateDef& s : ctl_->layers[size_t(layer)].states)
        if (s.clip && s.clip->name == clip_name) return s.name;
    return kNone;
}

void Animator::dump_runtime_state(Json& out) const {
    Json layers = Json::array();
    for (size_t i = 0; i < layers_.size(); ++i) {  // only once the controller is bound: dumping loads nothing
        int l = int(i);
        Json j;
        j["layer"] = ctl_->layers[i].name;
        j["state"] = current_state(l);
        j["normalized_time"] = normalized_time(l);
        if (in_transition(l)) {
            j["next_state"] = next_state(l);
            j["next_normalized_time"] = next_normalized_time(l);
        }
        layers.push_back(std::move(j));
    }
    out["layers"] = std::move(layers);
}

int Animator::layer_count() const { return ensure() ? int(layers_.size()) : 0; }

int Animator::layer_index(std::string_view layer_name) const { return ensure() ? ctl_->layer_index(layer_name) : -1; }

float Animator::layer_weight(int layer) const {
    const LayerRun* L = layer_run(layer);
    return L ? L->weight : 0.0f;
}

void Animator::set_layer_weight(int layer, float w) {
    if (layer_run(layer)) layers_[size_t(layer)].weight = std::clamp(w, 0.0f, 1.0f);
}

// ---- direct play ---------------------------------------------------------------------

void Animator::push_leaving(LayerRun& L, const LayerDef& def, bool include_source, bool include_next) {
    // States the layer is dropping are handed to the next blend once more, at weight 0, and then
    // forgotten. The clip time is fixed here because the StateRun is about to be overwritten.
    auto leave = [&](const StateRun& r) {
        if (r.state < 0) return;
        const StateDef& s = def.states[size_t(r.state)];
        if (!s.clip) return;
        Leaving l;
        l.clip = s.clip.get();
        l.time = s.clip->local_time(r.time);
        L.leaving.push_back(std::move(l));
    };
    if (include_source) {
        if (L.transitioning && L.frozen_source) {
            Leaving l;
            // Moving empties the held pose, so callers that ask for the source must clear or
            // replace L.frozen afterwards.
            l.frozen = std::move(L.frozen);
            l.is_frozen = true;
            L.leaving.push_back(std::move(l));
        } else {
            leave(L.cur);
        }
    }
    if (include_next && L.transitioning) leave(L.next);
}

// Ends a fade with the incoming state in charge, keeping its clock and fresh flag. The old source
// has to be recorded before L.cur is overwritten.
void Animator::complete(LayerRun& L, const LayerDef& def) {
    push_leaving(L, def, true, false);
    L.cur = L.next;
    L.next = StateRun{};
    L.transitioning = false;
    L.frozen_source = false;
    L.frozen.clear();
}

void Animator::play(std::string_view state, int layer, float normalized_time) {
    if (!layer_run(layer)) {
        // With no controller bound there is nothing useful to say about layers, and a failed load
        // has already been logged by ensure().
        if (ctl_) warn_once("no layer " + std::to_string(layer));
        return;
    }
    const LayerDef& def = ctl_->layers[size_t(layer)];
    int s = def.state_index(state);
    if (s < 0) {
        warn_once("layer '" + def.name + "' has no state '" + std::string(state) + "'");
        return;
    }
    LayerRun& L = layers_[size_t(layer)];
    // kKeepTime asks for the state without restarting it. If it is already playing, nothing
    // happens; if it is fading in, the fade ends now; if it is fading out, the fade is dropped and
    // it carries on from its own time. Otherwise it starts at 0. An explicit time restarts even
    // the current state.
    if (normalized_time == kKeepTime) {
        if (!L.transitioning && L.cur.state == s) return;
        if (L.transitioning && L.next.state == s) {
            complete(L, def);
            return;
        }
        // With a held pose as the source, L.cur is not what is on screen and its clock has stood
        // still, so it is started afresh instead.
        if (L.transitioning && L.cur.state == s && !L.frozen_source) {
            push_leaving(L, def, false, true);
            L.transitioning = false;
            L.next = StateRun{};
            return;
        }
        normalized_time = 0;
    }
    push_leaving(L, def, true, true);
    L.transitioning = false;
    L.frozen_source = false;
    L.frozen.clear();
    L.next = StateRun{};
    // The time is a share of the state's length: 0.25 of a 2 s state starts at 0.5 s. Only a start
    // at exactly 0 counts as fresh for the events.
    L.cur = StateRun{s, double(normalized_time) * state_len(def, s), normalized_time == 0};
}

void Animator::cross_fade(std::string_view state, float seconds, int layer, float normalized_time) {
    if (!layer_run(layer)) return;
    const LayerDef& def = ctl_->layers[size_t(layer)];
    int s = def.state_index(state);
    if (s < 0) {
        warn_once("layer '" + def.name + "' has no state '" + std::string(state) + "'");
        return;
    }
    // Unlike play(), this has no check for the state already playing, so fading to the current
    // state starts it again. Negative start times become 0.
    start_fade(layers_[size_t(layer)], def, s, seconds, std::max(0.0f, normalized_time), Interruption::source, true);
}

// ---- the state machine ---------------------------------------------------------------

float Animator::state_speed(const LayerDef& def, int state) const {
    const StateDef& s = def.states[size_t(state)];
    float sp = s.speed;
    // The parameter multiplies the state's speed: 1.5 with the parameter at 2 runs at 3, and a
    // negative product runs the clock backwards.
    if (s.speed_param >= 0) sp *= params_[size_t(s.speed_param)];
    return sp;
}

// All conditions must hold, so a transition without conditions passes. Equality is an exact float
// comparison, which suits ints better than computed floats.
bool Animator::conditions_hold(const TransitionDef& t) const {
    for (const Condition& c : t.conditions) {
        float v = params_[size_t(c.param)];
        bool ok = false;
        switch (c.op) {
            case Condition::is_true: ok = v >= 0.5f; break;
            case Condition::is_false: ok = v < 0.5f; break;
            case Condition::gt: ok = v > c.value; break;
            case Condition::lt: ok = v < c.value; break;
            case Condition::ge: ok = v >= c.value; break;
            case Condition::le: ok = v <= c.value; break;
            case Condition::eq: ok = v == c.value; break;
            case Condition::ne: ok = v != c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exit_time_reached(const TransitionDef& t, const LayerDef& def, const StateRun& from,
                                 double prev_time) const {
    if (!t.has_exit_time) return true;
    // Worked case: a 2 s loop with exit 0.75 moves from 1.4 s to 1.6 s, so prev is 0.7 and now
    // 0.8; floor(0.05) = 0 exceeds floor(-0.05) = -1 and the exit is offered. Going on to 0.9
    // gives 0 against 0, so not again until 1.75. The other conditions must hold in that very
    // frame or wait a loop.
    double len = state_len(def, from.state);
    double now = from.time / len, prev = prev_time / len;
    double e = t.exit_time;
    // A looping state offers an exit below 1 once a loop, as it passes it.
    if (def.states[size_t(from.state)].loops() && e < 1) return std::floor(now - e) > std::floor(prev - e);
    // For states that don't loop, and for exits of 1 or more, the exit stays open once passed, so
    // conditions may come true later.
    return now >= e;
}

void Animator::start_fade(LayerRun& L, const LayerDef& def, int to, float duration, float offset, Interruption intr,
                          bool cur_becomes_next) {
    StateRun dst{to, double(offset) * state_len(def, to), offset == 0};
    // No duration means a hard cut: both sides of any running fade are left and the target takes
    // over at once.
    if (duration <= 0) {
        push_leaving(L, def, true, true);
        L.cur = dst;
        L.next = StateRun{};
        L.transitioning = false;
        L.frozen_source = false;
        L.frozen.clear();
        return;
    }
    if (L.transitioning) {
        // Cut into a running fade: hold the pose as it is and fade from there.
        if (L.frozen_source) {
            Leaving l;
            l.frozen = std::move(L.frozen);
            l.is_frozen = true;
            L.leaving.push_back(std::move(l));
        } else {
            StateRun src = L.cur;
            const StateDef& s = def.states[size_t(src.state)];
            if (s.clip) L.leaving.push_back(Leaving{s.clip.get(), s.clip->local_time(src.time), {}, false});
        }
        // When the cut comes from the incoming state or from any-state, the layer now counts as
        // being in that state; otherwise L.cur stays, although only the held pose is blended.
        if (cur_becomes_next) L.cur = L.next;
        // last_pose is what the latest blend of this layer produced, so the new fade starts from
        // what was last shown and does not jump.
        L.frozen = L.last_pose;
        L.frozen_source = true;
    } else {
        L.frozen_source = false;
        L.frozen.clear();
    }
    L.next = dst;
    L.transitioning = true;
    L.elapsed = 0;
    L.duration = duration;
    L.interruption = intr;
}

// Uses up the triggers this transition names and leaves others set. Layers advance in order, so a
// trigger spent by layer 0 is already gone for layer 1 in the same frame.
void Animator::take_transition(int layer, const TransitionDef& t, bool cur_becomes_next) {
    for (const Condition& c : t.conditions)
        if (ctl_->params[size_t(c.param)].type == ParamType::trigger) params_[size_t(c.param)] = 0;
    const LayerDef& def = ctl_->layers[size_t(layer)];
    start_fade(layers_[size_t(layer)], def, t.to, t.duration, t.offset, t.interruption, cur_becomes_next);
}

// Collects the events between the two times without sending them, since handlers run game code
// that could change the layers in the middle of the step. The fresh flag counts for one step only.
void Animator::queue_events(const LayerDef& def, StateRun& r, double prev) {
    const StateDef& s = def.states[size_t(r.state)];
    if (s.clip && !s.clip->events.empty())
        s.clip->events_between(prev, r.time, r.fresh, [&](const ClipEvent& e) { pending_.push_back({s.clip.get(), &e}); });
    r.fresh = false;
}

void Animator::advance(int layer, double d) {
    const LayerDef& def = ctl_->layers[size_t(layer)];
    LayerRun& L = layers_[size_t(layer)];
    double cur_prev = L.cur.time, next_prev = L.next.time;
    // Behind a held pose the source state's clock stands still and its events stay silent.
    if (!L.transitioning || !L.frozen_source) {
        L.cur.time += d * state_speed(def, L.cur.state);
        queue_events(def, L.cur, cur_prev);
    }
    if (L.transitioning) {
        L.next.time += d * state_speed(def, L.next.state);
        queue_events(def, L.next, next_prev);
        // Fade time runs forward even when the animator plays backwards, so a fade still ends. It
        // follows the animator's speed but not the speeds of the states.
        L.elapsed += float(std::fabs(d));
        if (L.elapsed >= L.duration) {
            complete(L, def);
            // L.cur is now the former incoming state, so its previous time must come along;
            // otherwise the exit test would compare the clocks of two different states.
            cur_prev = next_prev;
        }
    }

    // One transition a frame: any-state first, then the state's own.
    auto any_state = [&](int skip_state) -> const TransitionDef* {
        for (const TransitionDef& t : def.any_state) {
            // Without this skip, an any-state transition whose condition stays true would restart
            // its own target each frame. to_self allows that on purpose.
            if (t.to == skip_state && !t.to_self) continue;
            if (conditions_hold(t)) return &t;
        }
        return nullptr;
    };
    auto own = [&](const StateRun& from, double prev, int skip_to) -> const TransitionDef* {
        for (const TransitionDef& t : def.states[size_t(from.state)].transitions) {
            // During a fade this ignores transitions to the state already fading in, which would
            // restart the fade; -1 skips none.
            if (t.to == skip_to) continue;
            if (exit_time_reached(t, def, from, prev) && conditions_hold(t)) return &t;
        }
        return nullptr;
    };
    if (!L.transitioning) {
        if (const TransitionDef* t = any_state(L.cur.state)) return take_transition(layer, *t, false);
        if (const TransitionDef* t = own(L.cur, cur_prev, -1)) return take_transition(layer, *t, false);
        return;
    }
    // This stops transitions only; play() and cross_fade() can still cut the fade.
    if (L.interruption == Interruption::none) return;
    if (const TransitionDef* t = any_state(L.next.state)) return take_transition(layer, *t, true);
    bool src_first = L.interruption == Interruption::source || L.interruption == Interruption::source_then_destination;
    bool use_src = L.interruption != Interruption::destination && !L.frozen_source;
    bool use_dst = L.interruption != Interruption::source;
    // Two passes try the two sides in order. For source_then_destination, pass 0 looks at L.cur
    // and pass 1 at L.next; for destination, pass 0 looks at L.next and pass 1 does nothing. A
    // held source is left out because its clock has stopped.
    for (int pass = 0; pass < 2; ++pass) {
        bool src_pass = (pass == 0) == src_first;
        if (src_pass && use_src) {
            if (const TransitionDef* t = own(L.cur, cur_prev, L.next.state)) return take_transition(layer, *t, false);
        } else if (!src_pass && use_dst) {
            if (const TransitionDef* t = own(L.next, next_prev, L.next.state)) return take_transition(layer, *t, true);
        }
    }
}

void Animator::evaluate(double dt) {
    if (!ensure()) return;
    double d = dt * speed;
    pending_.clear();
    for (size_t i = 0; i < layers_.size(); ++i) advance(int(i), d);

    Object& root = go();
    // Reusing the member vector keeps its capacity, so blending need not allocate for it each
    // frame.
    std::vector<PoseSource>& sources = sources_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerDef& def = ctl_->layers[li];
        LayerRun& L = layers_[li];
        sources.clear();
        auto state_source = [&](const StateRun& r, float w) {
            PoseSource s;
            const StateDef& st = def.states[size_t(r.state)];
            s.clip = st.clip.get();
            s.time = st.clip ? st.clip->local_time(r.time) : 0;
            s.weight = w;
            sources.push_back(s);
        };
        if (L.transitioning) {
            // 0.1 s into a 0.25 s fade the incoming state weighs 0.4 and the source 0.6. A
            // transition taken in this frame's advance() has elapsed 0, so its first frame still
            // shows the source alone.
            float w = L.duration > 0 ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 1.0f;
            state_source(L.next, w);
            if (L.frozen_source) {
                PoseSource s;
                s.frozen = &L.frozen;
                s.weight = 1 - w;
                sources.push_back(s);
            } else {
                state_source(L.cur, 1 - w);
            }
        } else {
            state_source(L.cur, 1);
        }
        for (const Leaving& l : L.leaving) {
            PoseSource s;
            if (l.is_frozen) s.frozen = &l.frozen;
            else {
                s.clip = l.clip;
                s.time = l.time;
            }
            s.weight = 0;
            sources.push_back(s);
        }
        binder_.blend_layer(root, sources.data(), int(sources.size()), L.weight, &L.last_pose);
        // The sources point into L.leaving and L.frozen, so the list may be emptied only after the
        // blend.
        L.leaving.clear();
    }
    // Bones are written once all layers are blended and before events go out, so handlers find
    // this frame's pose.
    binder_.apply();

    if (!pending_.empty()) {
        // Handlers run game code that may come back into this animator; swapping the list out
        // keeps the loop on its own copy.
        std::vector<PendingEvent> events;
        events.swap(pending_);
        for (const PendingEvent& p : events) {
            // A handler may destroy this animator, in which case the remaining events are dropped.
            if (destroyed()) break;
            send_clip_event(root, *p.clip, *p.event, warned_);
        }
    }
}

ENGINE_COMPONENT(Animator, controller, speed, unscaled_time, keep_state_on_disable)
ENGINE_METHODS(Animator, set_trigger, reset_trigger, play_state)

}  // namespace engine
