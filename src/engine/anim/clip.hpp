#pragma once
// Animation clips: keyframed curves on objects under an animated root, and
// events at times that call a named operation on the root's components.
//
// A clip is immutable once loaded and shared by every animator that plays it.
// Times are seconds of clip time; rotations are degrees as the transform reads
// them (z, and y for mirroring); positions and scales are local. The file
// format (assets/anims/NAME.json, "rexdays-clip" version 1) is described in
// docs/formats/clips-and-controllers.md.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

enum class Interp : unsigned char { linear, step, smooth };

// What a curve drives on its target object.
enum class Channel : unsigned char {
    pos_x, pos_y, pos_z,
    rot_x, rot_y, rot_z,
    scale_x, scale_y, scale_z,
    active,  // the object's own active flag
    field,   // a registered field of one of the object's components
};

// One sampled value: up to four floats, or a discrete value (a string, a
// sprite name, an int, a bool) that never interpolates.
struct AnimValue {
    float f[4] = {0, 0, 0, 0};
    const Json* discrete = nullptr;
};

struct Curve {
    std::string path;        // object path under the animated root; "" is the root
    Channel channel = Channel::pos_x;
    std::string component;   // Channel::field: component class and field name
    std::string field;
    int element = -1;        // one element of a vector or colour field ("color.a"), else -1
    int width = 1;           // floats per key; 0 for discrete values
    bool angle = false;      // degrees: blends by the shortest turn
    bool stepped = false;    // ints, bools, the active flag: hold each key
    std::vector<float> times;
    std::vector<float> values;     // times.size() * width
    std::vector<float> tangents;   // smooth segments (times.size() * width)
    std::vector<Json> discrete;    // width == 0
    std::vector<Interp> interp;    // per key: how the segment that starts there goes

    void sample(float t, AnimValue& out) const;
};

struct ClipEvent {
    float time = 0;
    std::string function;   // a registered operation (ENGINE_METHODS)
    Json arg;               // null, a string, an int or a float
};

class AnimationClip {
public:
    std::string name;       // the name "play" and "state by clip" look for
    std::string file;       // where it came from ("" for a clip written inline)
    float length = 0;       // seconds, > 0
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<ClipEvent> events;  // sorted by time

    // Clip time for a play time: wrapped when looping, else held in [0, length].
    float local_time(double t) const;
    // Calls fn(event) for every event passed when play time moves from `from`
    // to `to` (to >= from): (from, to], or [from, to] when `include_from`.
    template <class F> void events_between(double from, double to, bool include_from, F&& fn) const;
};

// Parses a clip from JSON; throws std::runtime_error "LABEL: /json/pointer: reason".
// `label` names the file in messages.
AnimationClip parse_clip(const Json& j, const std::string& label, const std::string& default_name);

template <class F>
void AnimationClip::events_between(double from, double to, bool include_from, F&& fn) const {
    if (events.empty() || to < from) return;
    auto fire_span = [&](double base, double a, double b, bool incl) {
        // Events at base + e for e in the clip, within (a, b] (or [a, b]).
        for (const ClipEvent& e : events) {
            double at = base + e.time;
            if ((incl ? at >= a : at > a) && at <= b) fn(e);
        }
    };
    if (!loop) {
        fire_span(0, from, to, include_from);
        return;
    }
    double len = length;
    long long k0 = static_cast<long long>(from / len);
    long long k1 = static_cast<long long>(to / len);
    if (k1 - k0 > 64) k0 = k1 - 64;  // a huge step fires a bounded number of loops
    for (long long k = k0; k <= k1; ++k) fire_span(double(k) * len, from, to, include_from);
}

}  // namespace engine
