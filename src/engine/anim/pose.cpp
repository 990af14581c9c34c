/*
 * Resolves clip curves to numbered bindings on objects and component fields, blends sources into
 * those bindings and writes the results out. Within a frame, blend_layer runs once per layer from
 * the lowest up, then apply runs once. The `written` flag links the layers: while it is set,
 * base() returns the output of the layers below instead of the rest value, and apply clears it for
 * the next frame. Binding indices are the common currency of the clip cache, the frozen poses and
 * the transform groups, and they hold only until reset().
 */
#include "engine/anim/pose.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace engine {

namespace {

// The smallest signed turn from `from` to `to` in degrees; the blend's hot path
// (math.hpp's delta_angle also snaps float noise, which blending does not need).
inline float turn(float from, float to) {
    float d = to - from;
    // Whole turns are taken off only when the difference lies outside the half turn. From 10 to
    // 350 the difference is 340, floor(520 / 360) is 1, and the result is -20.
    if (d > 180.0f || d <= -180.0f) d -= 360.0f * std::floor((d + 180.0f) / 360.0f);
    return d;
}

// Reads a field's current value into an AnimValue (numbers) or `disc` (the rest).
void read_field(const FieldInfo& f, const Component& c, int width, int element, AnimValue& v, Json& disc) {
    Json j = f.get(c);
    // One entry of an array field is animated as a plain number; a missing or non-numeric entry
    // reads as 0.
    if (element >= 0) {
        v.f[0] = j.is_array() && size_t(element) < j.size() && j[size_t(element)].is_number() ? j[size_t(element)].get<float>() : 0.0f;
        return;
    }
    if (width == 0) {
        // The value only points at `disc`, so `disc` must stay at its address for as long as the
        // value is used.
        disc = std::move(j);
        v.discrete = &disc;
        return;
    }
    if (j.is_boolean()) v.f[0] = j.get<bool>() ? 1.0f : 0.0f;
    else if (j.is_number()) v.f[0] = j.get<float>();
    else if (j.is_array())
        for (size_t i = 0; i < j.size() && i < 4; ++i) v.f[i] = j[i].is_number() ? j[i].get<float>() : 0.0f;
}

Json field_json(const std::string& type, int width, const AnimValue& v) {
    if (type == "float") return v.f[0];
    // Blended numbers are rounded to the nearest integer, halves away from zero: 2.5 becomes 3.
    if (type == "int") return static_cast<long long>(std::llround(v.f[0]));
    if (type == "bool") return v.f[0] >= 0.5f;
    Json a = Json::array();
    for (int i = 0; i < width; ++i) a.push_back(v.f[i]);
    return a;
}

}  // namespace

void PoseBinder::reset() {
    bindings_.clear();
    index_.clear();
    clips_.clear();
    groups_.clear();
    written_.clear();
    touched_.clear();
}

int PoseBinder::binding_for(Object& root, const Curve& cv) {
    Object* target = root.find(cv.path);
    if (!target) {
        log::debug("animation: '" + root.path() + "' has no object '" + cv.path + "' to animate");
        return -1;
    }
    Component* comp = nullptr;
    const FieldInfo* field = nullptr;
    if (cv.channel == Channel::field) {
        comp = target->get_component(cv.component);
        if (!comp || !comp->class_info()) {
            log::debug("animation: '" + target->path() + "' has no " + cv.component + " to animate");
            return -1;
        }
        field = comp->class_info()->field(cv.field);
        if (!field) return -1;
    }
    auto key = std::make_tuple(target->id(), int(cv.channel), cv.component + "." + cv.field + "." + std::to_string(cv.element));
    // Clips that animate the same property share one binding, and with it the rest value. The key
    // uses the object's id, not its path, so two paths to one object also meet here.
    if (auto it = index_.find(key); it != index_.end()) return it->second;

    Binding b;
    b.object.reset(target);
    b.channel = cv.channel;
    b.width = cv.width;
    b.angle = cv.angle;
    b.held = cv.width == 0 || cv.stepped;
    int i = int(bindings_.size());
    // Stored first and filled in afterwards, because read_field may leave rest pointing at
    // rest_discrete, which must already be at its final address.
    bindings_.push_back(std::move(b));
    Binding& nb = bindings_.back();
    if (cv.channel == Channel::field) {
        nb.component.reset(comp);
        nb.field = field;
        nb.field_type = field->type;
        nb.element = cv.element;
        read_field(*field, *comp, nb.width, nb.element, nb.rest, nb.rest_discrete);
    } else if (cv.channel == Channel::active) {
        nb.rest.f[0] = target->active_self() ? 1.0f : 0.0f;
    } else {
        // Relies on the nine transform channels being numbered 0 to 8 as position, rotation,
        // scale, each in x, y, z order. The remainder by 3 gives the axis, and the number itself
        // is the slot in Group::ch.
        int ch = int(cv.channel);
        int axis = ch % 3;
        if (ch <= int(Channel::pos_z)) nb.rest.f[0] = target->local_position()[axis];
        else if (ch <= int(Channel::rot_z)) nb.rest.f[0] = target->local_euler()[axis];
        else nb.rest.f[0] = target->local_scale()[axis];
        int g = -1;
        for (size_t k = 0; k < groups_.size(); ++k)
            if (groups_[k].object.get() == target) g = int(k);
        if (g < 0) {
            Group gr;
            gr.object.reset(target);
            for (int& c : gr.ch) c = -1;
            groups_.push_back(gr);
            g = int(groups_.size()) - 1;
        }
        groups_[size_t(g)].ch[ch] = i;
        nb.group = g;
    }
    index_.emplace(key, i);
    return i;
}

const std::vector<int>& PoseBinder::bind(Object& root, const AnimationClip& clip) {
    auto it = clips_.find(&clip);
    if (it != clips_.end()) return it->second;
    std::vector<int> idx;
    idx.reserve(clip.curves.size());
    for (const Curve& cv : clip.curves) idx.push_back(binding_for(root, cv));
    // A curve that found no object is cached as -1 too, so an object added later is picked up only
    // after reset().
    return clips_.emplace(&clip, std::move(idx)).first->second;
}

void PoseBinder::mix(const Binding& b, AnimValue& acc, const AnimValue& v, float t) const {
    if (b.angle) {
        // The result may leave the 0 to 360 range: halfway from 350 to 10 gives 360.
        acc.f[0] += turn(acc.f[0], v.f[0]) * t;
        return;
    }
    for (int k = 0; k < b.width; ++k) acc.f[k] += (v.f[k] - acc.f[k]) * t;
}

void PoseBinder::accumulate(int i, const AnimValue& v, float w, float prefix) {
    Binding& b = bindings_[size_t(i)];
    // First touch in this layer. Earlier sources, whose weights sum to `prefix`, did not animate
    // the property, so the base value enters with that weight. With weights 0.6 (not animating)
    // and 0.4, the result is 0.6 base + 0.4 v.
    if (b.stamp != stamp_) {
        b.stamp = stamp_;
        b.acc = base(b);
        b.acc_w = prefix;
        b.anim_w = 0;
        b.best_w = -1;
        touched_.push_back(i);
    } else if (prefix > b.acc_w && !b.held) {
        // Sources in between did not animate this: they held it at its base value.
        mix(b, b.acc, base(b), (prefix - b.acc_w) / prefix);
        // For weights 0.5, 0.2 and 0.3 where the middle source lacks the property, base is mixed
        // in by 0.2 / 0.7 and the last source by 0.3 / 1, giving 0.5, 0.2 and 0.3 again.
        b.acc_w = prefix;
    }
    if (b.held) {
        // The strict comparison lets the earlier source win a tie.
        if (w > b.best_w) {
            b.best = v;
            b.best_w = w;
        }
    } else {
        float denom = b.acc_w + w;
        if (denom > 0) mix(b, b.acc, v, w / denom);
    }
    b.acc_w = std::max(b.acc_w, prefix) + w;
    b.anim_w += w;
}

void PoseBinder::blend_layer(Object& root, const PoseSource* sources, int n, float layer_weight, FrozenPose* layer_pose) {
    // A new stamp makes the per-layer fields of every binding stale at once; accumulate resets
    // each one when it is first touched.
    ++stamp_;
    touched_.clear();
    float prefix = 0;
    AnimValue v;
    for (int s = 0; s < n; ++s) {
        const PoseSource& src = sources[s];
        if (src.clip) {
            const std::vector<int>& idx = bind(root, *src.clip);
            for (size_t c = 0; c < idx.size(); ++c) {
                if (idx[c] < 0) continue;
                src.clip->curves[c].sample(src.time, v);
                accumulate(idx[c], v, src.weight, prefix);
            }
        } else if (src.frozen) {
            for (const auto& [i, fv] : *src.frozen)
                if (i >= 0 && size_t(i) < bindings_.size()) accumulate(i, fv, src.weight, prefix);
        }
        prefix += src.weight;
    }
    const float total = prefix;
    // Cleared only after the sources have been read, so the same vector can be both a frozen
    // source and the output.
    if (layer_pose) layer_pose->clear();
    for (int i : touched_) {
        Binding& b = bindings_[size_t(i)];
        AnimValue under = base(b);
        AnimValue layer;
        if (b.held) {
            // The sources that leave this property alone vote together for the value underneath.
            // The heaviest animated value wins if it weighs at least as much as they do.
            float rest_w = total - b.anim_w;
            layer = (b.best_w >= 0 && b.best_w >= rest_w) ? b.best : under;
            b.out = layer_weight >= 0.5f ? layer : under;
        } else {
            layer = b.acc;
            // Covers sources after the last one that animated the property. If only the first of
            // weights 0.7 and 0.3 animates it, acc is mixed 0.3 of the way to the value
            // underneath. The threshold ignores rounding residue.
            if (total > 0 && total - b.acc_w > 1e-6f) mix(b, layer, under, (total - b.acc_w) / total);
            b.out = under;
            mix(b, b.out, layer, layer_weight);
        }
        // Stores the layer's value before layer_weight is applied, so a frozen pose can be laid
        // down again with a different weight.
        if (layer_pose) layer_pose->emplace_back(i, layer);
        if (!b.written) {
            b.written = true;
            written_.push_back(i);
        }
    }
}

void PoseBinder::apply() {
    std::vector<int>& groups = groups_touched_;
    groups.clear();
    for (int i : written_) {
        Binding& b = bindings_[size_t(i)];
        Object* o = b.object.get();
        if (!o) continue;
        if (b.group >= 0) {
            // Skips only neighbouring repeats cheaply; the sort and unique below remove the rest.
            if (groups.empty() || groups.back() != b.group) groups.push_back(b.group);
            continue;
        }
        if (b.channel == Channel::active) {
            o->set_active(b.out.f[0] >= 0.5f);
            continue;
        }
        Component* c = b.component.get();
        if (!c || !b.field) continue;
        try {
            if (b.width == 0) {
                if (b.out.discrete && b.field->get(*c) != *b.out.discrete) b.field->set(*c, *b.out.discrete, nullptr);
            } else if (b.element >= 0) {
                // The field is set as a whole, so the other entries are read back and kept.
                Json whole = b.field->get(*c);
                if (whole.is_array() && size_t(b.element) < whole.size()) {
                    whole[size_t(b.element)] = b.out.f[0];
                    b.field->set(*c, whole, nullptr);
                }
            } else {
                b.field->set(*c, field_json(b.field_type, b.width, b.out), nullptr);
            }
        } catch (const std::exception& e) {
            log::error("animation: " + c->type_name() + "." + b.field->name + " on '" + o->path() + "': " + e.what());
        }
    }
    // One write per transform part of each object: every write marks the subtree dirty.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    for (int g : groups) {
        Group& gr = groups_[size_t(g)];
        Object* o = gr.object.get();
        if (!o) continue;
        // Replaces only the axes written this frame, keeps the others at their current value, and
        // reports whether anything changed. Angles are compared by turn, so 0 and 360 count as
        // equal and cause no write.
        auto part = [&](int first, Vec3 now, bool angles) {
            Vec3 next = now;
            bool any = false;
            for (int a = 0; a < 3; ++a) {
                int i = gr.ch[first + a];
                if (i < 0 || !bindings_[size_t(i)].written) continue;
                next[a] = bindings_[size_t(i)].out.f[0];
                any = true;
            }
            if (!any) return std::make_pair(false, next);
            bool same = true;
            for (int a = 0; a < 3; ++a)
                if (angles ? turn(now[a], next[a]) != 0 : next[a] != now[a]) same = false;
            return std::make_pair(!same, next);
        };
        if (auto [set, p] = part(int(Channel::pos_x), o->local_position(), false); set) o->set_local_position(p);
        if (auto [set, e] = part(int(Channel::rot_x), o->local_euler(), true); set) o->set_local_euler(e);
        if (auto [set, s] = part(int(Channel::scale_x), o->local_scale(), false); set) o->set_local_scale(s);
    }
    // Must follow the group loop, which reads these flags. Clearing them makes the next frame's
    // first layer start from rest values again.
    for (int i : written_) bindings_[size_t(i)].written = false;
    written_.clear();
}

}  // namespace engine
