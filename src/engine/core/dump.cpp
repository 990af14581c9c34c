/*
 * Builds one JSON tree from a running engine and fingerprints it. The scene and clock values come
 * first, then one entry per walked object from dump_object(), then the registered statics grouped
 * by owner. dump_with_hash() hashes the finished tree before adding the hash to it, so the hash
 * doesn't cover itself: to check a stored dump, take "state_hash" out first.
 */
#include "engine/core/dump.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"

namespace engine {

namespace {
Json vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json dump_object(Object& o) {
    Json j;
    j["path"] = o.path();
    j["active_self"] = o.active_self();
    j["active"] = o.active_in_hierarchy();
    j["tag"] = o.tag();
    j["layer"] = o.layer_name();
    j["local"] = {{"position", vec(o.local_position())}, {"rotation", vec(o.local_euler())}, {"scale", vec(o.local_scale())}};
    j["world"] = {{"position", vec(o.position())}, {"rotation", vec(o.euler())}, {"scale", vec(o.lossy_scale())}};
    Json comps = Json::array();
    for (size_t i = 0; i < o.component_count(); ++i) {
        Component* c = o.component(i);
        Json cj;
        cj["type"] = c->type_name();
        cj["enabled"] = c->enabled();
        Json fields = Json::object();
        if (const ClassInfo* info = c->class_info())
            for (const auto& f : info->fields) fields[f.name] = f.get(*c);
        cj["fields"] = std::move(fields);
        Json state = Json::object();
        c->dump_runtime_state(state);
        // Components that report no run-time state get no "state" key, while "fields" is present
        // even when empty.
        if (!state.empty()) cj["state"] = std::move(state);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}
}  // namespace

Json dump_state(Engine& e) {
    Json j;
    j["scene"] = e.scene().name();
    j["frame"] = e.time().frame_count();
    j["time"] = e.time().time();
    j["time_since_level_load"] = e.time().time_since_level_load();
    j["fixed_steps"] = e.time().fixed_step_count();
    Json objs = Json::array();
    e.walk([&](Object& o) {
        objs.push_back(dump_object(o));
        return true;
    });
    j["objects"] = std::move(objs);
    Json statics = Json::object();
    for (const auto& s : Registry::instance().statics()) statics[s.owner][s.name] = s.get();
    j["statics"] = std::move(statics);
    return j;
}

uint64_t state_hash(const Json& state) {
    // The JSON library keeps object keys sorted, so equal states give equal text whatever order
    // the keys were added in.
    std::string text = state.dump();
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

Json dump_with_hash(Engine& e) {
    Json j = dump_state(e);
    char buf[24];
    // Padded to 16 digits, so a hash of 0xab prints as 00000000000000ab.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(state_hash(j)));
    j["state_hash"] = buf;
    return j;
}

}  // namespace engine
