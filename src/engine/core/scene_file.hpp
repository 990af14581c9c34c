#pragma once
// Scene and prefab files: versioned JSON, read into a description that the
// engine then builds into objects. Format (docs/formats/scenes.md has the whole of it):
//
//   { "format": "rexdays-scene", "version": 1, "name": "level001",
//     "objects": [ <object>... ] }
//   { "format": "rexdays-prefab", "version": 1, "root": <object> }
//
//   <object> = { "name", "active", "tag", "layer", "position", "rotation", "scale",
//                "components": [ {"type", "enabled", "fields": {...}} ],
//                "children": [ <object>... ] }
//            | { "prefab": "people/panko", ...overrides of the prefab's root...,
//                "components": [...merged by type, else added...],
//                "remove_components": ["type"...],
//                "modify": { "child/path": <partial object> },
//                "remove": ["child/path"...],
//                "children": [...added...] }
//
// References in fields: {"ref": "path"} or "@path"; "/a/b" or "a/b" from the
// scene root, "./a" and "../a" from the component's object, "~/a" from the
// nearest prefab instance's root. {"ref": ..., "component": "Type"} names a
// component. Resolved after the whole scene is built.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/color.hpp"

namespace engine {

struct ClassInfo;

// "file: /json/pointer: reason"
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ComponentDesc {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::string where;  // "file: /json/pointer" of the component
};

struct ObjectDesc {
    std::string name = "Object";
    bool active = true;
    std::string tag;
    int layer = 0;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool prefab_root = false;  // "~/" references resolve from here
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string where;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> objects;
};

// Parse a scene file; throws SceneError. Prefabs come from assets/prefabs.
SceneDesc parse_scene_file(const std::string& path);
SceneDesc parse_scene_text(const std::string& text, const std::string& file_label);
// A prefab file as one object description; throws SceneError.
ObjectDesc parse_prefab_file(const std::string& path);
std::string prefab_path(const std::string& name);
// Forget cached prefabs (tests that write prefab files).
void clear_prefab_cache();

}  // namespace engine
