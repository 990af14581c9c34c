/*
 * Turns the JSON of an animation clip into an AnimationClip, and reads the value of a curve at a
 * given time. parse_clip takes the curves first, then the events, then the length, and computes
 * the tangents last because they depend on length and looping. A curve keeps parallel arrays: one
 * time and one interpolation per key, plus either `width` floats per key in `values` or, at width
 * 0, one JSON value per key in `discrete`. Sampling does no checks of its own and relies on what
 * parsing enforces: at least one key, times in order, arrays of matching size. Bad input ends in
 * JsonCtx::fail with a path to the offending element, and the code after such a call counts on it
 * not returning.
 */
#include "engine/anim/clip.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/anim/json_util.hpp"
#include "engine/core/registry.hpp"

namespace engine {

// ---- sampling ----------------------------------------------------------------

void Curve::sample(float t, AnimValue& out) const {
    // Needs at least one key, since front() and back() are read straight away; read_keys refuses
    // an empty list. Before the first key and after the last one the curve holds the end value.
    const size_t n = times.size();
    size_t k;  // the key at or before t
    // upper_bound finds the first key later than t, so the one before it is the last key not after
    // t. With times 0, 1, 1, 2 and t = 1 it returns index 3 and k is 2: of two keys sharing a time
    // the later one wins, which lets a curve jump there.
    if (t <= times.front()) k = 0;
    else if (t >= times.back()) k = n - 1;
    else k = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    // Discrete values cannot be blended, so the key's value is held. The result points into this
    // curve's own storage and is good only while the curve lives and its `discrete` list is left
    // unchanged.
    if (width == 0) {
        out.discrete = &discrete[k];
        return;
    }
    // Keys are stored one after the other, `width` floats each: at width 3, key 2 starts at index
    // 6.
    const float* v0 = &values[k * size_t(width)];
    // The last key has no successor to blend with, so this test must come before v1 is read. `t <=
    // times[k]` covers both a time before the first key and one exactly on a key.
    if (k + 1 >= n || t <= times[k] || stepped || interp[k] == Interp::step) {
        for (int i = 0; i < width; ++i) out.f[i] = v0[i];
        return;
    }
    const float* v1 = v0 + width;
    float h = times[k + 1] - times[k];
    // The fraction of the way from key k to the next: keys at 1 and 3 with t = 1.5 give u = 0.25.
    float u = h > 0 ? (t - times[k]) / h : 1.0f;
    if (interp[k] == Interp::linear) {
        for (int i = 0; i < width; ++i) out.f[i] = v0[i] + (v1[i] - v0[i]) * u;
        return;
    }
    // Cubic Hermite through the keys (Catmull-Rom tangents): no kink at a key.
    const float* m0 = &tangents[k * size_t(width)];
    const float* m1 = m0 + width;
    float u2 = u * u, u3 = u2 * u;
    // Weights of the two values and the two tangents. Tangents are slopes per second while u runs
    // from 0 to 1 over h seconds, hence the extra factor h on them below. At u = 0.5 the values
    // weigh 0.5 each and the tangents 0.125 and -0.125.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    for (int i = 0; i < width; ++i) out.f[i] = h00 * v0[i] + h10 * h * m0[i] + h01 * v1[i] + h11 * h * m1[i];
}

// Maps running play time to a time inside the clip. With length 2, a looping clip turns 5 into 1
// and exactly 2 into 0, while a clip that does not loop stays at 2 for both. Needs a length above
// 0, which parse_clip ensures, because fmod by 0 gives NaN.
float AnimationClip::local_time(double t) const {
    if (loop) {
        double r = std::fmod(t, double(length));
        // fmod keeps the sign of its first argument, so time running backwards comes out negative:
        // -0.5 in a clip of length 2 becomes 1.5.
        if (r < 0) r += length;
        return float(r);
    }
    return float(std::clamp(t, 0.0, double(length)));
}

// ---- parsing -------------------------------------------------------------------

namespace {

Interp parse_interp(const Json& j, const JsonCtx& c, const std::string& ptr) {
    if (j == "linear") return Interp::linear;
    if (j == "step") return Interp::step;
    if (j == "smooth") return Interp::smooth;
    // No return follows, so fail must leave by throwing.
    c.fail(ptr, "expected \"linear\", \"step\" or \"smooth\", got " + short_dump(j));
}

struct Target {
    Channel channel;
    int component = -1;  // which element of a vector key, -1 for a scalar key
};

// "position" -> x, y (z); "rotation.z" -> one angle; ...
bool transform_targets(const std::string& prop, std::vector<Target>& out, bool& vector_keys, bool& angle,
                       bool& is_bool) {
    // The caller passes these flags uninitialised, so they are set before the first return.
    vector_keys = angle = is_bool = false;
    if (prop == "position" || prop == "scale") {
        Channel base = prop == "position" ? Channel::pos_x : Channel::scale_x;
        vector_keys = true;
        // Relies on the x, y and z channels being consecutive in the Channel enum. Three targets
        // are added even for 2D keys; the caller uses only as many as its keys have numbers.
        for (int i = 0; i < 3; ++i) out.push_back({Channel(int(base) + i), i});
        return true;
    }
    static const struct { const char* name; Channel ch; bool angle; } scalars[] = {
        {"position.x", Channel::pos_x, false}, {"position.y", Channel::pos_y, false},
        {"position.z", Channel::pos_z, false}, {"rotation.x", Channel::rot_x, true},
        {"rotation.y", Channel::rot_y, true},  {"rotation.z", Channel::rot_z, true},
        {"scale.x", Channel::scale_x, false},  {"scale.y", Channel::scale_y, false},
        {"scale.z", Channel::scale_z, false},
    };
    for (const auto& s : scalars)
        if (prop == s.name) {
            out.push_back({s.ch, -1});
            angle = s.angle;
            return true;
        }
    if (prop == "active") {
        out.push_back({Channel::active, -1});
        is_bool = true;
        return true;
    }
    return false;
}

// One key after its two JSON forms have been made alike. `value` points into the parsed document,
// which must outlive the key; `ptr` is kept so that a bad value found later can still be reported
// at its place.
struct KeyIn {
    float time;
    const Json* value;
    Interp interp;
    std::string ptr;
};

// Reads the times and interpolations but leaves the values unchecked, since only the callers know
// what type they should have. The returned list has at least one key, with finite times of 0 or
// more that do not decrease.
std::vector<KeyIn> read_keys(const Json& keys, Interp default_interp, const JsonCtx& c, const std::string& ptr) {
    if (!keys.is_array() || keys.empty()) c.fail(ptr, "expected a non-empty list of keys");
    std::vector<KeyIn> out;
    // Below any valid time, so a first key at 0 passes the order test.
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        std::string kp = ptr + "/" + std::to_string(i);
        KeyIn in{0, nullptr, default_interp, kp};
        if (k.is_array()) {
            if (k.size() != 2) c.fail(kp, "expected [time, value]");
            if (!k[0].is_number()) c.fail(kp + "/0", "expected a time in seconds");
            in.time = k[0].get<float>();
            in.value = &k[1];
        } else if (k.is_object()) {
            check_keys(k, {"time", "value", "interp"}, c, kp);
            if (!k.contains("time") || !k["time"].is_number()) c.fail(kp + "/time", "expected a time in seconds");
            if (!k.contains("value")) c.fail(kp, "missing \"value\"");
            in.time = k["time"].get<float>();
            in.value = &k["value"];
            if (k.contains("interp")) in.interp = parse_interp(k["interp"], c, kp + "/interp");
        } else {
            c.fail(kp, "expected [time, value] or {\"time\", \"value\", \"interp\"}");
        }
        // The finiteness test is needed as well: NaN would pass both comparisons and break the
        // binary search in Curve::sample.
        if (!std::isfinite(in.time) || in.time < 0) c.fail(kp, "a key's time must be 0 or more");
        // Equal times are let through on purpose of the format: two keys at one time make a jump.
        if (in.time < last) c.fail(kp, "keys must be in time order");
        last = in.time;
        out.push_back(in);
    }
    return out;
}

float read_number(const Json& v, const JsonCtx& c, const std::string& ptr) {
    if (!v.is_number()) c.fail(ptr, "expected a number, got " + short_dump(v));
    float f = v.get<float>();
    // Tested after the conversion to float, so a number that fits a double but not a float, such
    // as 1e300, is refused too.
    if (!std::isfinite(f)) c.fail(ptr, "expected a finite number");
    return f;
}

// Gives each inner key the slope between its two neighbours: times 0, 1, 3 with values 0, 2, 6
// give the middle key (6 - 0) / 3 = 2. The end keys keep slope 0, so a smooth curve eases in and
// out there, unless the loop case below applies. Curves of width 0 end up with no tangents.
void compute_tangents(Curve& cv, float length, bool loop) {
    const size_t n = cv.times.size();
    const size_t w = size_t(cv.width);
    cv.tangents.assign(n * w, 0.0f);
    if (w == 0 || n < 2) return;
    auto val = [&](size_t k, size_t i) { return cv.values[k * w + i]; };
    for (size_t k = 1; k + 1 < n; ++k) {
        float dt = cv.times[k + 1] - cv.times[k - 1];
        // Three keys at the same time leave no span to divide by; the tangent stays 0.
        if (dt <= 0) continue;
        for (size_t i = 0; i < w; ++i) cv.tangents[k * w + i] = (val(k + 1, i) - val(k - 1, i)) / dt;
    }
    // A loop whose first key sits at 0 and last at the end runs through the seam smoothly.
    if (loop && n >= 3 && cv.times.front() == 0 && std::fabs(cv.times.back() - length) < 1e-6f) {
        // The span from the next-to-last key to the second one, across the seam. With length 2 and
        // keys at 0, 0.5, 1.5 and 2 it is 0.5 + 0.5 = 1. First and last key then get the same
        // slope, so the speed matches where the clip wraps.
        float dt = cv.times[1] + (length - cv.times[n - 2]);
        if (dt > 0)
            for (size_t i = 0; i < w; ++i) {
                float m = (val(1, i) - val(n - 2, i)) / dt;
                cv.tangents[i] = m;
                cv.tangents[(n - 1) * w + i] = m;
            }
    }
}

// Splits a vector property into one curve of width 1 per axis, so "position" yields separate
// pos_x, pos_y and, with three numbers, pos_z curves. They share times and interpolation and are
// appended to `out`.
void parse_transform_curve(const Json& cj, const std::string& prop, Interp def, const JsonCtx& c,
                           const std::string& ptr, std::vector<Curve>& out) {
    std::vector<Target> targets;
    bool vector_keys, angle, is_bool;
    if (!transform_targets(prop, targets, vector_keys, angle, is_bool))
        c.fail(ptr + "/property",
               "unknown property '" + prop +
                   "' (position, position.x/y/z, rotation.x/y/z, scale, scale.x/y/z, active; or a component "
                   "field with \"component\" and \"field\")");
    std::string path = cj.contains("path") ? cj["path"].get<std::string>() : "";
    auto keys = read_keys(cj["keys"], def, c, ptr + "/keys");
    size_t count = targets.size();
    if (vector_keys) {
        const Json& first = *keys[0].value;
        if (!first.is_array() || first.size() < 2 || first.size() > 3) c.fail(keys[0].ptr, "expected [x, y] or [x, y, z]");
        // The first key decides how many axes are animated, and the others must agree. With [x, y]
        // keys no z curve is made at all, rather than one holding z at 0.
        count = first.size();
    }
    for (size_t ti = 0; ti < count; ++ti) {
        Curve cv;
        cv.path = path;
        cv.channel = targets[ti].channel;
        cv.width = 1;
        // Only a mark on the curve: Curve::sample blends angles as plain numbers, so a linear
        // curve from 350 to 10 passes through 180.
        cv.angle = angle;
        cv.stepped = is_bool;
        for (const KeyIn& k : keys) {
            float v;
            if (vector_keys) {
                const Json& arr = *k.value;
                if (!arr.is_array() || arr.size() != count)
                    c.fail(k.ptr, "every key of a vector curve needs " + std::to_string(count) + " numbers");
                v = read_number(arr[ti], c, k.ptr + "/1/" + std::to_string(ti));
            } else if (is_bool) {
                if (!k.value->is_boolean()) c.fail(k.ptr, "expected true or false");
                v = k.value->get<bool>() ? 1.0f : 0.0f;
            } else {
                v = read_number(*k.value, c, k.ptr);
            }
            cv.times.push_back(k.time);
            cv.values.push_back(v);
            // A bool curve is stepped even if its key, curve or clip asks for another
            // interpolation, since halfway between 0 and 1 means nothing for it.
            cv.interp.push_back(is_bool ? Interp::step : k.interp);
        }
        out.push_back(std::move(cv));
    }
}

// Looks the class and field up in the registry while parsing, so a misspelt name fails at load and
// not during playback. Unlike a transform vector, a vector field stays one curve, with `width`
// floats per key.
void parse_field_curve(const Json& cj, Interp def, const JsonCtx& c, const std::string& ptr, std::vector<Curve>& out) {
    if (!cj["component"].is_string()) c.fail(ptr + "/component", "expected a component class name");
    if (!cj.contains("field") || !cj["field"].is_string()) c.fail(ptr + "/field", "expected a field name");
    std::string cls_name = cj["component"].get<std::string>();
    std::string field = cj["field"].get<std::string>();
    const ClassInfo* cls = Registry::instance().find(cls_name);
    if (!cls) c.fail(ptr + "/component", "unknown component class '" + cls_name + "'");
    // "color.a", "offset.y": one element of a colour or vector field.
    int element = -1;
    const FieldInfo* f = cls->field(field);
    // Tried only when no field has the full name, so a field whose own name ends in a dot and a
    // letter takes precedence.
    if (!f && field.size() > 2 && field[field.size() - 2] == '.') {
        const FieldInfo* whole = cls->field(field.substr(0, field.size() - 2));
        if (whole) {
            char e = field.back();
            const char* names = whole->type == "color" ? "rgba" : "xyzw";
            int width = whole->type == "color" || whole->type == "vec4" ? 4 : whole->type == "vec3" ? 3
                        : whole->type == "vec2" ? 2 : 0;
            // The width limits which letters count: "offset.y" on a vec2 gives element 1, while
            // "offset.z" finds nothing and fails. Any other field type has width 0 and so fails
            // for every letter.
            for (int i = 0; i < width; ++i)
                if (names[i] == e) element = i;
            if (element < 0) c.fail(ptr + "/field", "field '" + whole->name + "' has no element '" + std::string(1, e) + "'");
            f = whole;
            field = whole->name;
        }
    }
    if (!f) c.fail(ptr + "/field", "component " + cls_name + " has no field '" + field + "'");
    if (f->is_reference) c.fail(ptr + "/field", "field '" + field + "' refers to objects; clips cannot animate it");
    Curve cv;
    cv.path = cj.contains("path") ? cj["path"].get<std::string>() : "";
    cv.channel = Channel::field;
    cv.component = cls_name;
    cv.field = field;
    cv.element = element;
    // From here on a single element is treated as a plain float, whatever the type of the whole
    // field.
    const std::string& type = element >= 0 ? std::string("float") : f->type;
    if (type == "float") cv.width = 1;
    else if (type == "int" || type == "bool") { cv.width = 1; cv.stepped = true; }
    else if (type == "vec2") cv.width = 2;
    else if (type == "vec3") cv.width = 3;
    else if (type == "vec4" || type == "color") cv.width = 4;
    else cv.width = 0;  // strings, asset names, lists: held key to key
    auto keys = read_keys(cj["keys"], def, c, ptr + "/keys");
    // A throwaway component on which discrete keys are tried out below. The field's own setter
    // then judges each value, and a bad one is reported at its key during parsing. A class that
    // gives no instance skips this trial.
    std::unique_ptr<Component> scratch = cls->create ? cls->create() : nullptr;
    for (const KeyIn& k : keys) {
        const Json& v = *k.value;
        cv.times.push_back(k.time);
        cv.interp.push_back(cv.stepped || cv.width == 0 ? Interp::step : k.interp);
        if (type == "float") {
            cv.values.push_back(read_number(v, c, k.ptr));
        } else if (type == "int") {
            if (!v.is_number_integer()) c.fail(k.ptr, "expected an integer, got " + short_dump(v));
            cv.values.push_back(float(v.get<long long>()));
        } else if (type == "bool") {
            if (!v.is_boolean()) c.fail(k.ptr, "expected true or false");
            cv.values.push_back(v.get<bool>() ? 1.0f : 0.0f);
        } else if (type == "color") {
            Color col;
            try {
                FieldTraits<Color>::from_json(col, v, nullptr);
            } catch (const std::exception& e) {
                c.fail(k.ptr, e.what());
            }
            // Stored in the order r, g, b, a, the same order the "rgba" element lookup above uses.
            for (float x : {col.r, col.g, col.b, col.a}) cv.values.push_back(x);
        } else if (cv.width > 0) {
            if (!v.is_array() || v.size() < 2 || v.size() > size_t(cv.width))
                c.fail(k.ptr, "expected " + std::to_string(cv.width) + " numbers");
            // A short vector is filled up with zeros: [1, 2] for a vec3 is stored as 1, 2, 0. One
            // number alone is refused above.
            for (int i = 0; i < cv.width; ++i)
                cv.values.push_back(i < int(v.size()) ? read_number(v[size_t(i)], c, k.ptr + "/" + std::to_string(i)) : 0.0f);
        } else {
            if (scratch) {
                try {
                    f->set(*scratch, v, nullptr);
                } catch (const std::exception& e) {
                    c.fail(k.ptr, e.what());
                }
            }
            cv.discrete.push_back(v);
        }
    }
    out.push_back(std::move(cv));
}

}  // namespace

// `label` names the source in error messages, and `default_name` is used when the clip gives no
// name of its own.
AnimationClip parse_clip(const Json& j, const std::string& label, const std::string& default_name) {
    JsonCtx c{label};
    check_header(j, "rexdays-clip", 1, c);
    check_keys(j, {"format", "version", "name", "length", "loop", "interp", "curves", "events"}, c, "");
    AnimationClip clip;
    clip.name = default_name;
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty()) c.fail("/name", "expected a name");
        clip.name = j["name"].get<std::string>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) c.fail("/loop", "expected true or false");
        clip.loop = j["loop"].get<bool>();
    }
    Interp def = Interp::linear;
    if (j.contains("interp")) def = parse_interp(j["interp"], c, "/interp");

    // The latest time of any key or event; it becomes the length when none is given, and otherwise
    // the length is checked against it.
    float last = 0;
    if (j.contains("curves")) {
        const Json& curves = j["curves"];
        if (!curves.is_array()) c.fail("/curves", "expected a list of curves");
        for (size_t i = 0; i < curves.size(); ++i) {
            const Json& cj = curves[i];
            std::string ptr = "/curves/" + std::to_string(i);
            if (!cj.is_object()) c.fail(ptr, "expected a curve object");
            check_keys(cj, {"path", "property", "component", "field", "interp", "keys"}, c, ptr);
            if (cj.contains("path") && !cj["path"].is_string()) c.fail(ptr + "/path", "expected an object path");
            if (!cj.contains("keys")) c.fail(ptr, "missing \"keys\"");
            // The closest setting wins: a key's own interpolation, then the curve's, then the
            // clip's, and linear when none is given.
            Interp cdef = cj.contains("interp") ? parse_interp(cj["interp"], c, ptr + "/interp") : def;
            if (cj.contains("component")) {
                if (cj.contains("property")) c.fail(ptr, "a curve names either a \"property\" or a \"component\" field");
                parse_field_curve(cj, cdef, c, ptr, clip.curves);
            } else {
                if (!cj.contains("property") || !cj["property"].is_string())
                    c.fail(ptr, "missing \"property\" (or \"component\" and \"field\")");
                parse_transform_curve(cj, cj["property"].get<std::string>(), cdef, c, ptr, clip.curves);
            }
        }
    }
    // read_keys has ensured order and at least one key, so back() exists and is the curve's latest
    // time.
    for (const Curve& cv : clip.curves) last = std::max(last, cv.times.back());

    if (j.contains("events")) {
        const Json& evs = j["events"];
        if (!evs.is_array()) c.fail("/events", "expected a list of events");
        for (size_t i = 0; i < evs.size(); ++i) {
            const Json& ej = evs[i];
            std::string ptr = "/events/" + std::to_string(i);
            if (!ej.is_object()) c.fail(ptr, "expected {\"time\", \"function\"}");
            check_keys(ej, {"time", "function", "string", "int", "float"}, c, ptr);
            ClipEvent e;
            if (!ej.contains("time")) c.fail(ptr, "missing \"time\"");
            e.time = read_number(ej["time"], c, ptr + "/time");
            if (e.time < 0) c.fail(ptr + "/time", "an event's time must be 0 or more");
            if (!ej.contains("function") || !ej["function"].is_string() || ej["function"].get<std::string>().empty())
                c.fail(ptr + "/function", "expected the name of an operation");
            e.function = ej["function"].get<std::string>();
            int args = 0;
            if (ej.contains("string")) {
                if (!ej["string"].is_string()) c.fail(ptr + "/string", "expected a string");
                e.arg = ej["string"];
                ++args;
            }
            if (ej.contains("int")) {
                if (!ej["int"].is_number_integer()) c.fail(ptr + "/int", "expected an integer");
                e.arg = ej["int"];
                ++args;
            }
            if (ej.contains("float")) {
                e.arg = read_number(ej["float"], c, ptr + "/float");
                ++args;
            }
            // Each kind of argument writes the same `e.arg`, so with two of them the last would
            // silently replace the first.
            if (args > 1) c.fail(ptr, "an event takes one argument at most");
            last = std::max(last, e.time);
            clip.events.push_back(std::move(e));
        }
        // Events may be listed in any order in the file. The stable sort keeps those with equal
        // times in the order they were written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    if (j.contains("length")) {
        clip.length = read_number(j["length"], c, "/length");
        if (clip.length <= 0) c.fail("/length", "a clip's length must be more than 0");
        // The small tolerance lets a key meant to sit exactly on the end pass in spite of float
        // rounding. Without a "length", keys up to 1.5 and an event at 2 give a clip of 2 seconds.
        if (last > clip.length + 1e-6f) c.fail("/length", "a key or an event lies after the clip's length");
    } else {
        // Keys only at 0 make a one-frame clip.
        clip.length = last > 0 ? last : 1.0f / 60.0f;
    }
    // Has to wait until the length is settled, because the loop case compares the last key's time
    // with it.
    for (Curve& cv : clip.curves) compute_tangents(cv, clip.length, clip.loop);
    return clip;
}

}  // namespace engine
