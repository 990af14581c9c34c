#pragma once
// Ties clip curves to the objects and component fields under one animated
// root, blends the poses of several sources and writes the result.
//
// Rest values: the first time a property is bound, its current value is kept
// as its rest value. A source that does not animate a property that another
// source of the same layer animates contributes the rest value (for layer 0)
// or what the layers below wrote (for higher layers); so a property that the
// state being left animated and the state that follows does not returns to its
// rest value, and properties no state animates are never written.
//
// Blending: numbers interpolate, rotations by the shortest turn, and discrete
// values (sprites, strings, ints, bools, the active flag) take the value of the
// heaviest source. Transforms are written through the Object API once per
// object; component fields through the registry (FieldInfo), a discrete field
// only when its value changes.
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace engine {

using FrozenPose = std::vector<std::pair<int, AnimValue>>;

struct PoseSource {
    const AnimationClip* clip = nullptr;  // sampled at `time` (seconds of clip time)
    float time = 0;
    const FrozenPose* frozen = nullptr;   // or a held pose
    float weight = 1;
};

class PoseBinder {
public:
    // Binding index of each curve of `clip` (-1: nothing there to animate).
    // Binds on first use; rest values are taken then.
    const std::vector<int>& bind(Object& root, const AnimationClip& clip);
    // Forgets every binding; the next bind takes new rest values.
    void reset();

    // Blends `n` sources (weights summing to 1) into one layer and lays it over
    // what earlier layers wrote this frame with `layer_weight`. When `layer_pose`
    // is given it receives the layer's own result (to freeze it later).
    void blend_layer(Object& root, const PoseSource* sources, int n, float layer_weight, FrozenPose* layer_pose);
    // Writes everything blended since the last apply to the objects.
    void apply();

    size_t size() const { return bindings_.size(); }

private:
    struct Binding {
        ObjRef object;
        Channel channel = Channel::pos_x;
        ComponentRef component;
        const FieldInfo* field = nullptr;
        std::string field_type;
        int element = -1;
        int width = 1;
        bool angle = false;
        bool held = false;  // discrete or stepped: never interpolates
        AnimValue rest;
        Json rest_discrete;
        int group = -1;
        // this frame
        AnimValue out;
        bool written = false;
        // this layer
        unsigned stamp = 0;
        AnimValue acc;
        float acc_w = 0, anim_w = 0, best_w = -1;
        AnimValue best;
    };
    struct Group {
        ObjRef object;
        int ch[9];
    };

    int binding_for(Object& root, const Curve& cv);
    AnimValue base(const Binding& b) const { return b.written ? b.out : b.rest; }
    void mix(const Binding& b, AnimValue& acc, const AnimValue& v, float t) const;
    void accumulate(int i, const AnimValue& v, float w, float prefix);

    std::deque<Binding> bindings_;  // deque: rest values stay put for AnimValue::discrete
    std::map<std::tuple<unsigned long long, int, std::string>, int> index_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clips_;
    std::vector<Group> groups_;
    std::vector<int> written_;
    std::vector<int> touched_;
    std::vector<int> groups_touched_;
    unsigned stamp_ = 0;
};

}  // namespace engine
