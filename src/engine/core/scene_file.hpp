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
//
// Limits, checked when a file is read (an error names the file and the place):
// objects nest at most kMaxObjectDepth levels (a scene's top objects and a
// prefab's root are level 1; prefab instances count with their whole tree);
// prefabs sit inside each other at most kMaxPrefabNesting deep. Numbers: every
// float is finite and within a float's range, every integer fits its field
// (an int field takes -2147483648..2147483647); positions and rotations are
// within ±kMaxCoordinate (world units, degrees), scales within ±kMaxScale: a
// level is a few hundred units long, and far beyond that a body's pose has no
// precision left and turns to NaN.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/color.hpp"

namespace engine {

struct ClassInfo;

constexpr int kMaxObjectDepth = 64;
constexpr int kMaxPrefabNesting = 8;
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxScale = 1e4f;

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
