/*
 * Turns a controller's JSON into an AnimatorController in which references to states and
 * parameters have become indices. The reading order carries the dependencies: parameters come
 * first, because conditions and a state's speed_parameter look them up; then each layer reads its
 * states, its default and last its transitions, which need both the parameters and that layer's
 * states. Checks report through c.fail with a JSON pointer, and the code after them relies on fail
 * not returning, for instance where it indexes with a lookup that could have given -1. The caller
 * gets a complete controller or an exception.
 */
#include "engine/anim/controller.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/anim/json_util.hpp"

namespace engine {

// Scans in order and returns the first match, or -1 when the name is absent. The parser asks
// before it adds a state, which is how it finds duplicates, and tests for a negative result before
// it uses the index.
int LayerDef::state_index(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

// The result is a position in params. Conditions and speed_param store it, so the list must not be
// reordered once they have been parsed.
int AnimatorController::param_index(std::string_view n) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == n) return int(i);
    return -1;
}

int AnimatorController::layer_index(std::string_view n) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return int(i);
    return -1;
}

const char* param_type_name(ParamType t) {
    switch (t) {
        case ParamType::float_: return "float";
        case ParamType::int_: return "int";
        case ParamType::bool_: return "bool";
        case ParamType::trigger: return "trigger";
    }
    // Reached only by a value outside the enum, as the switch covers each enumerator.
    return "?";
}

namespace {

// "Speed > 0.1", "dotyk_poda", "!walker", "count == 2", "zastav_dina"
Condition parse_condition(const Json& j, const AnimatorController& ctl, const JsonCtx& c, const std::string& ptr) {
    if (!j.is_string()) c.fail(ptr, "expected a condition such as \"Speed > 0.1\", \"grounded\" or \"!grounded\"");
    const std::string s = j.get<std::string>();
    size_t i = 0;
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    auto skip = [&] { while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i; };
    skip();
    bool negate = false;
    // The '!' is only noted here, with blanks allowed after it. Whether it is legal depends on the
    // parameter's type and on what follows the name, both known further down.
    if (i < s.size() && s[i] == '!') {
        negate = true;
        ++i;
        skip();
    }
    size_t start = i;
    // '.' and '-' count as part of a name, so "Speed-1" is looked up as one parameter, while
    // "Speed>0.1" splits at '>' without needing blanks.
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.' || s[i] == '-'))
        ++i;
    std::string name = s.substr(start, i - start);
    if (name.empty()) c.fail(ptr, "expected a parameter name in \"" + s + "\"");
    Condition cond;
    cond.param = ctl.param_index(name);
    if (cond.param < 0) c.fail(ptr, "unknown parameter '" + name + "'");
    ParamType type = ctl.params[size_t(cond.param)].type;
    skip();
    // Nothing follows the name, so this is the bare form: "grounded" gives is_true and "!grounded"
    // gives is_false, with value left at 0. Numeric parameters have no truth value here and must
    // be compared.
    if (i == s.size()) {
        if (type == ParamType::float_ || type == ParamType::int_)
            c.fail(ptr, std::string(param_type_name(type)) + " parameter '" + name + "' needs a comparison (> < >= <= == !=)");
        if (negate && type == ParamType::trigger) c.fail(ptr, "a trigger cannot be negated");
        cond.op = negate ? Condition::is_false : Condition::is_true;
        return cond;
    }
    if (negate) c.fail(ptr, "'!' only goes before a bool parameter");
    // Takes the whole run of comparison characters, so ">=" is never read as ">" with a stray "=".
    // In "count ==-2" the run stops at '-', which leaves "-2" for the number. A single "=" or an
    // empty run, as in "grounded x", ends in the unknown comparison error.
    std::string op;
    while (i < s.size() && std::strchr("<>=!", s[i])) op += s[i++];
    if (op == ">") cond.op = Condition::gt;
    else if (op == "<") cond.op = Condition::lt;
    else if (op == ">=") cond.op = Condition::ge;
    else if (op == "<=") cond.op = Condition::le;
    else if (op == "==") cond.op = Condition::eq;
    else if (op == "!=") cond.op = Condition::ne;
    else c.fail(ptr, "unknown comparison '" + op + "' in \"" + s + "\"");
    if (type == ParamType::bool_ || type == ParamType::trigger)
        c.fail(ptr, std::string(param_type_name(type)) + " parameter '" + name + "' takes no comparison");
    // Float parameters are refused exact equality, which rounding makes unreliable; ints may use
    // all six comparisons.
    if (type == ParamType::float_ && (cond.op == Condition::eq || cond.op == Condition::ne))
        c.fail(ptr, "float parameter '" + name + "' compares with > < >= <= only");
    skip();
    const char* begin = s.c_str() + i;
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number. It also accepts "inf" and "nan" and
    // returns infinity for a double overflow, hence the finite test.
    if (end == begin || !std::isfinite(v)) c.fail(ptr, "expected a number after '" + op + "' in \"" + s + "\"");
    i += size_t(end - begin);
    skip();
    if (i != s.size()) c.fail(ptr, "unexpected text after the number in \"" + s + "\"");
    // The test is on the value and not the spelling: for an int parameter "count == 2.0" passes
    // and "count == 2.5" fails.
    if (type == ParamType::int_ && v != std::floor(v)) c.fail(ptr, "int parameter '" + name + "' compares with whole numbers");
    cond.value = float(v);
    return cond;
}

// The type test has to come first: get<double>() on a string or null would throw the JSON
// library's own error, without the label and pointer that c.fail adds.
float read_float(const Json& j, const JsonCtx& c, const std::string& ptr) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) c.fail(ptr, "expected a number, got " + short_dump(j));
    return j.get<float>();
}

TransitionDef parse_transition(const Json& j, const LayerDef& layer, const AnimatorController& ctl, bool any,
                               const JsonCtx& c, const std::string& ptr) {
    // `layer` must already hold all its states, since "to" is resolved against it at once. `any`
    // selects the rules for the any_state list: one more key is listed and an exit time is
    // refused.
    if (!j.is_object()) c.fail(ptr, "expected a transition object");
    if (any)
        check_keys(j, {"to", "conditions", "exit_time", "duration", "offset", "interruption", "can_transition_to_self"}, c,
                   ptr);
    else
        check_keys(j, {"to", "conditions", "exit_time", "duration", "offset", "interruption"}, c, ptr);
    TransitionDef t;
    if (!j.contains("to") || !j["to"].is_string()) c.fail(ptr + "/to", "expected the name of a state");
    t.to = layer.state_index(j["to"].get<std::string>());
    if (t.to < 0) c.fail(ptr + "/to", "layer '" + layer.name + "' has no state '" + j["to"].get<std::string>() + "'");
    if (j.contains("conditions")) {
        const Json& cs = j["conditions"];
        if (!cs.is_array()) c.fail(ptr + "/conditions", "expected a list of conditions");
        for (size_t i = 0; i < cs.size(); ++i)
            t.conditions.push_back(parse_condition(cs[i], ctl, c, ptr + "/conditions/" + std::to_string(i)));
    }
    // A null exit_time counts as absent, but 0 counts as present. So {"to": "idle", "exit_time":
    // 0} passes the check below without conditions, while the same object with null does not.
    if (j.contains("exit_time") && !j["exit_time"].is_null()) {
        t.has_exit_time = true;
        t.exit_time = read_float(j["exit_time"], c, ptr + "/exit_time");
        if (t.exit_time < 0) c.fail(ptr + "/exit_time", "expected a normalised time of 0 or more");
    }
    // The any-state key list still includes exit_time, so that a value there gets this specific
    // message.
    if (any && t.has_exit_time) c.fail(ptr + "/exit_time", "any-state transitions have no exit time");
    if (t.conditions.empty() && !t.has_exit_time)
        c.fail(ptr, "a transition needs conditions or an exit time (it would fire every frame)");
    if (j.contains("duration")) {
        t.duration = read_float(j["duration"], c, ptr + "/duration");
        if (t.duration < 0) c.fail(ptr + "/duration", "expected seconds, 0 or more");
    }
    if (j.contains("offset")) {
        t.offset = read_float(j["offset"], c, ptr + "/offset");
        if (t.offset < 0) c.fail(ptr + "/offset", "expected a normalised time of 0 or more");
    }
    if (j.contains("interruption")) {
        const Json& v = j["interruption"];
        // Comparing a Json value with a string literal is simply false for other types, so a
        // number or null falls through to the error without a type check of its own.
        if (v == "none") t.interruption = Interruption::none;
        else if (v == "source") t.interruption = Interruption::source;
        else if (v == "destination") t.interruption = Interruption::destination;
        else if (v == "source_then_destination") t.interruption = Interruption::source_then_destination;
        else if (v == "destination_then_source") t.interruption = Interruption::destination_then_source;
        else
            c.fail(ptr + "/interruption",
                   "expected \"none\", \"source\", \"destination\", \"source_then_destination\" or "
                   "\"destination_then_source\"");
    }
    // This key is listed for any-state transitions only; the others keep to_self at false.
    if (j.contains("can_transition_to_self")) {
        if (!j["can_transition_to_self"].is_boolean()) c.fail(ptr + "/can_transition_to_self", "expected true or false");
        t.to_self = j["can_transition_to_self"].get<bool>();
    }
    return t;
}

}  // namespace

AnimatorController parse_controller(
    const Json& j, const std::string& label, const std::string& default_name,
    const std::function<std::shared_ptr<const AnimationClip>(const std::string&)>& load_clip) {
    JsonCtx c{label};
    // Format and version are checked before other content is read, so a file of another kind is
    // reported as such and not as a list of odd keys.
    check_header(j, "rexdays-controller", 1, c);
    check_keys(j, {"format", "version", "name", "parameters", "layers"}, c, "");
    AnimatorController ctl;
    ctl.name = default_name;
    ctl.file = label;
    if (j.contains("name")) {
        if (!j["name"].is_string()) c.fail("/name", "expected a name");
        ctl.name = j["name"].get<std::string>();
    }

    if (j.contains("parameters")) {
        const Json& ps = j["parameters"];
        if (!ps.is_object()) c.fail("/parameters", "expected {\"name\": \"float\" | \"int\" | \"bool\" | \"trigger\", ...}");
        // nlohmann::json keeps object keys unique and sorted, so there is no duplicate check and
        // indices follow key order, not file order: "walker" written before "Speed" still gets the
        // higher index.
        for (auto it = ps.begin(); it != ps.end(); ++it) {
            // Entries whose key starts with '_' are skipped before their value is looked at. They
            // get no index, so a condition that names one fails as unknown.
            if (!it.key().empty() && it.key()[0] == '_') continue;
            std::string ptr = "/parameters/" + it.key();
            ParamDef p;
            p.name = it.key();
            // Both spellings end in the same two pointers into j: "Speed": "float" leaves def
            // null, and "Speed": {"type": "float", "default": 1.5} sets both. Without a default,
            // default_value stays 0.
            const Json* type = &it.value();
            const Json* def = nullptr;
            if (it.value().is_object()) {
                check_keys(it.value(), {"type", "default"}, c, ptr);
                if (!it.value().contains("type")) c.fail(ptr, "missing \"type\"");
                type = &it.value()["type"];
                if (it.value().contains("default")) def = &it.value()["default"];
            }
            if (*type == "float") p.type = ParamType::float_;
            else if (*type == "int") p.type = ParamType::int_;
            else if (*type == "bool") p.type = ParamType::bool_;
            else if (*type == "trigger") p.type = ParamType::trigger;
            else c.fail(ptr, "expected the type \"float\", \"int\", \"bool\" or \"trigger\"");
            if (def) {
                // Defaults of all types are stored as float, with true as 1 and false as 0. An int
                // default must be written as an integer, so 2.0 is refused here although a
                // condition accepts it.
                if (p.type == ParamType::bool_ || p.type == ParamType::trigger) {
                    if (!def->is_boolean()) c.fail(ptr + "/default", "expected true or false");
                    p.default_value = def->get<bool>() ? 1.0f : 0.0f;
                } else if (p.type == ParamType::int_) {
                    if (!def->is_number_integer()) c.fail(ptr + "/default", "expected an integer");
                    p.default_value = float(def->get<long long>());
                } else {
                    p.default_value = read_float(*def, c, ptr + "/default");
                }
            }
            ctl.params.push_back(std::move(p));
        }
    }

    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        c.fail("/layers", "expected a list of at least one layer");
    const Json& ls = j["layers"];
    // Two passes: every state's name is known before transitions name them.
    for (size_t li = 0; li < ls.size(); ++li) {
        const Json& lj = ls[li];
        std::string lp = "/layers/" + std::to_string(li);
        if (!lj.is_object()) c.fail(lp, "expected a layer object");
        check_keys(lj, {"name", "weight", "default", "states", "any_state"}, c, lp);
        LayerDef layer;
        // A missing or non-string name becomes "layer" plus the index, such as "layer1" for the
        // second layer. The duplicate check below covers generated names too, and sees only
        // earlier layers because this one is added at the end of the loop.
        layer.name = lj.contains("name") && lj["name"].is_string() ? lj["name"].get<std::string>()
                                                                    : "layer" + std::to_string(li);
        if (ctl.layer_index(layer.name) >= 0) c.fail(lp + "/name", "two layers are called '" + layer.name + "'");
        if (lj.contains("weight")) {
            layer.weight = read_float(lj["weight"], c, lp + "/weight");
            if (layer.weight < 0 || layer.weight > 1) c.fail(lp + "/weight", "expected a weight from 0 to 1");
        }
        if (!lj.contains("states") || !lj["states"].is_array() || lj["states"].empty())
            c.fail(lp + "/states", "expected a list of at least one state");
        const Json& ss = lj["states"];
        for (size_t si = 0; si < ss.size(); ++si) {
            const Json& sj = ss[si];
            std::string sp = lp + "/states/" + std::to_string(si);
            if (!sj.is_object()) c.fail(sp, "expected a state object");
            check_keys(sj, {"name", "clip", "speed", "speed_parameter", "transitions"}, c, sp);
            StateDef st;
            if (!sj.contains("name") || !sj["name"].is_string() || sj["name"].get<std::string>().empty())
                c.fail(sp + "/name", "expected the state's name");
            st.name = sj["name"].get<std::string>();
            if (layer.state_index(st.name) >= 0) c.fail(sp + "/name", "two states are called '" + st.name + "'");
            // A missing or null clip leaves st.clip null, and StateDef then reports a length of 1
            // and no looping.
            if (sj.contains("clip") && !sj["clip"].is_null()) {
                const Json& cj = sj["clip"];
                if (cj.is_string()) {
                    try {
                        st.clip = load_clip(cj.get<std::string>());
                    } catch (const std::exception& e) {
                        // Wraps the loader's message so that the error also says which state asked
                        // for the clip.
                        c.fail(sp + "/clip", e.what());
                    }
                } else if (cj.is_object()) {
                    // The state's pointer goes into the label, so an error inside an inline clip
                    // names both places: "LABEL: /layers/0/states/1/clip: " followed by the clip's
                    // own pointer and reason. The state's name serves as the clip's default name.
                    st.clip = std::make_shared<const AnimationClip>(parse_clip(cj, label + ": " + sp + "/clip", st.name));
                } else {
                    c.fail(sp + "/clip", "expected a clip name or a clip object");
                }
            }
            if (sj.contains("speed")) st.speed = read_float(sj["speed"], c, sp + "/speed");
            if (sj.contains("speed_parameter")) {
                if (!sj["speed_parameter"].is_string()) c.fail(sp + "/speed_parameter", "expected a parameter name");
                st.speed_param = ctl.param_index(sj["speed_parameter"].get<std::string>());
                if (st.speed_param < 0 || ctl.params[size_t(st.speed_param)].type != ParamType::float_)
                    c.fail(sp + "/speed_parameter", "expected the name of a float parameter");
            }
            layer.states.push_back(std::move(st));
        }
        // Without "default" the index stays 0, the first state, which exists because an empty list
        // was refused above.
        if (lj.contains("default")) {
            if (!lj["default"].is_string()) c.fail(lp + "/default", "expected a state name");
            layer.default_state = layer.state_index(lj["default"].get<std::string>());
            if (layer.default_state < 0)
                c.fail(lp + "/default", "layer '" + layer.name + "' has no state '" + lj["default"].get<std::string>() + "'");
        }
        // The first pass added one state for each entry of ss, in order, so si indexes both lists.
        // Skipping an entry there would attach transitions to the wrong state.
        for (size_t si = 0; si < ss.size(); ++si) {
            const Json& sj = ss[si];
            if (!sj.contains("transitions")) continue;
            std::string tp = lp + "/states/" + std::to_string(si) + "/transitions";
            if (!sj["transitions"].is_array()) c.fail(tp, "expected a list of transitions");
            for (size_t ti = 0; ti < sj["transitions"].size(); ++ti)
                layer.states[si].transitions.push_back(
                    parse_transition(sj["transitions"][ti], layer, ctl, false, c, tp + "/" + std::to_string(ti)));
        }
        if (lj.contains("any_state")) {
            std::string ap = lp + "/any_state";
            if (!lj["any_state"].is_array()) c.fail(ap, "expected a list of transitions");
            for (size_t ti = 0; ti < lj["any_state"].size(); ++ti)
                layer.any_state.push_back(parse_transition(lj["any_state"][ti], layer, ctl, true, c, ap + "/" + std::to_string(ti)));
        }
        // The move has to wait until here, as parse_transition looks up names in `layer`.
        ctl.layers.push_back(std::move(layer));
    }
    return ctl;
}

}  // namespace engine
