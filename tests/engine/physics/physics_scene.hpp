#pragma once
// Small builders for the physics test scenes: each returns the JSON text of
// one object or component, so a test scene reads as a list of its parts.
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "engine/physics/physics.hpp"
#include "support/physics_fixtures.hpp"

namespace ps {

// Appends its parts (GCC 12 warns falsely about "literal" + std::string&&).
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string s;
    ((s += parts), ...);
    return s;
}

inline std::string num(float v) { return std::to_string(v); }

inline std::string vec(engine::Vec2 v) { return cat("[", num(v.x), ", ", num(v.y), "]"); }

inline std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ", ";
        out += parts[i];
    }
    return out;
}

// The objects of a scene.
inline std::string list(const std::vector<std::string>& objects) { return cat("[", join(objects), "]"); }

// An object; `extra` is more keys ("\"rotation\": [0, 180, 0]", "\"layer\": \"strela\"").
inline std::string obj(const std::string& name, engine::Vec2 pos, const std::vector<std::string>& comps,
                       const std::string& extra = "", const std::vector<std::string>& children = {}) {
    std::string s = cat("{\"name\": \"", name, "\", \"position\": ", vec(pos), ", ");
    if (!extra.empty()) s += cat(extra, ", ");
    s += cat("\"components\": [", join(comps), "]");
    if (!children.empty()) s += cat(", \"children\": [", join(children), "]");
    return s + "}";
}

inline std::string comp(const std::string& type, const std::string& fields = "") {
    return cat("{\"type\": \"", type, "\", \"fields\": {", fields, "}}");
}

// A rigid body; type "dynamic", "kinematic" or "static".
inline std::string rb(const std::string& type = "dynamic", const std::string& fields = "") {
    return comp("Rigidbody2D", cat("\"body_type\": \"", type, "\"", fields.empty() ? "" : ", ", fields));
}

inline std::string flag(bool b) { return b ? "true" : "false"; }

inline std::string box(engine::Vec2 size, bool trigger = false, const std::string& fields = "") {
    return comp("BoxCollider2D",
                cat("\"size\": ", vec(size), ", \"is_trigger\": ", flag(trigger), fields.empty() ? "" : ", ", fields));
}

inline std::string circle(float r, bool trigger = false, const std::string& fields = "") {
    return comp("CircleCollider2D",
                cat("\"radius\": ", num(r), ", \"is_trigger\": ", flag(trigger), fields.empty() ? "" : ", ", fields));
}

inline std::string logger(const std::string& label) {
    return comp("test_contact_log", cat("\"label\": \"", label, "\""));
}

// Static ground: a box `width` wide whose top is at y = 0.
inline std::string ground(float width = 40, const std::string& extra_comps = "") {
    std::vector<std::string> comps{box({width, 1})};
    if (!extra_comps.empty()) comps.push_back(extra_comps);
    return obj("ground", {0, -0.5f}, comps, "\"tag\": \"poda\"");
}

}  // namespace ps

// Shorthands for reading the scene back.
class PhysicsTest : public EngineTest {
public:
    template <class T>
    T* get(const std::string& path) {
        engine::Object* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get_component<T>() : nullptr;
    }
    engine::Rigidbody2D* body(const std::string& path) { return get<engine::Rigidbody2D>(path); }
    engine::Collider2D* collider(const std::string& path) { return get<engine::Collider2D>(path); }
    fixture::test_contact_log* contacts(const std::string& path) { return get<fixture::test_contact_log>(path); }
    engine::Vec2 pos(const std::string& path) {
        engine::Vec3 p = find(path)->position();
        return {p.x, p.y};
    }
    // Log lines that start with `label:`.
    std::vector<std::string> lines(const std::string& label) {
        std::vector<std::string> out;
        for (auto& l : log())
            if (l.rfind(label + ":", 0) == 0) out.push_back(l);
        return out;
    }
};
