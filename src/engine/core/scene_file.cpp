/*
 * Turns scene and prefab JSON into description trees, checking the input as it goes and reporting
 * bad input as a SceneError that names the file and the JSON pointer. The scene entry points check
 * the header, then hand each top object to parse_object, which loads a named prefab if there is
 * one and lets apply lay the object's own keys over it. The two call each other for nested
 * objects, and parse_prefab_file re-enters them for prefabs inside prefabs. Parsed prefabs are
 * shared between threads through a locked cache, while a per-thread stack of the names being read
 * catches a prefab that contains itself. Finished trees go through check_height, because prefabs
 * and modifications can make a tree higher than the JSON nesting shows.
 */
#include "engine/core/scene_file.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"

namespace engine {

using Json = nlohmann::json;

namespace {

// Compared for equality in check_header, so a file with a lower number is refused just like one
// with a higher number.
constexpr int kVersion = 1;

// What one file's parse carries along: the label that starts its error messages, and the scratch
// components. A nested prefab gets its own, so its errors name the prefab file.
struct Ctx {
    std::string file;
    // Mutable because the context is passed down as const while check_fields fills this in on
    // first use of a class.
    mutable std::map<const ClassInfo*, std::unique_ptr<Component>> scratch;
    [[noreturn]] void fail(const std::string& ptr, const std::string& why) const {
        throw SceneError(file + ": " + (ptr.empty() ? "/" : ptr) + ": " + why);
    }
};

// Guards prefab_cache only. It is not held while a file is parsed, so two threads may parse the
// same prefab at once; the later one then replaces the entry.
std::mutex prefab_mu;
std::map<std::string, std::shared_ptr<const ObjectDesc>> prefab_cache;
// Names of the prefabs being read on this thread, outermost first. Were it shared, two threads
// reading the same prefab would look like a prefab containing itself.
thread_local std::vector<std::string> prefab_stack;

// Parser errors are rethrown as SceneError, the type parse_object catches when it adds the outer
// file's position to a prefab's error.
Json read_json(const std::string& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(label + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Json::parse(ss.str());
    } catch (const Json::exception& e) {
        throw SceneError(label + ": not valid JSON: " + e.what());
    }
}

void check_header(const Json& j, const char* format, const Ctx& c) {
    if (!j.is_object()) c.fail("", "expected a JSON object at the top");
    if (!j.contains("format") || !j["format"].is_string() || j["format"] != format)
        c.fail("/format", std::string("expected \"") + format + "\"");
    // The number must be written as an integer: 1 passes, while 1.0 is a floating-point value to
    // the JSON library and is refused here.
    if (!j.contains("version") || !j["version"].is_number_integer())
        c.fail("/version", "missing version number");
    if (j["version"].get<long long>() != kVersion)
        c.fail("/version", "unsupported version " + j["version"].dump() + " (this build reads " +
                               std::to_string(kVersion) + ")");
}

float read_float(const Json& j, const std::string& ptr, const Ctx& c, float limit) {
    if (!j.is_number()) c.fail(ptr, "expected a number");
    float v = 0;
    try {
        v = json_float(j);
    } catch (const std::exception& e) {
        c.fail(ptr, e.what());
    }
    if (std::fabs(v) > limit) c.fail(ptr, j.dump() + " is beyond ±" + Json(limit).dump() + " (the scene format's limit)");
    return v;
}

// `fill` is what a left-out z becomes: a position of [3, 4] with fill 0 gives (3, 4, 0), and a
// scale of [2, 2] with fill 1 gives (2, 2, 1).
Vec3 read_vec3(const Json& j, const std::string& ptr, const Ctx& c, float fill, float limit) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) c.fail(ptr, "expected [x, y] or [x, y, z]");
    Vec3 v(fill);
    for (size_t i = 0; i < j.size(); ++i) v[int(i)] = read_float(j[i], ptr + "/" + std::to_string(i), c, limit);
    return v;
}

// Checks the form only, not whether the target exists. Null and "@Canvas/x" pass; "Canvas/x"
// without the @, an empty string and {"ref": 5} do not. The emptiness test must come before the
// look at the first character.
bool is_ref_value(const Json& v) {
    if (v.is_null()) return true;
    if (v.is_string()) return !v.get<std::string>().empty() && v.get<std::string>()[0] == '@';
    return v.is_object() && v.contains("ref") && v["ref"].is_string();
}

// Checks field names and, for plain values, their types against a scratch instance.
void check_fields(const ClassInfo& cls, const Json& fields, const std::string& ptr, const Ctx& c) {
    if (!fields.is_object()) c.fail(ptr, "expected an object of field values");
    // One scratch instance per class and file: values are checked by setting them on it.
    auto& scratch = c.scratch[&cls];
    if (!scratch && cls.create) scratch = cls.create();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::string fp = ptr + "/" + it.key();
        const FieldInfo* f = cls.field(it.key());
        if (!f) c.fail(fp, "component " + cls.name + " has no field '" + it.key() + "'");
        // References cannot be tried on the scratch instance, since their targets exist only after
        // the whole scene is built. Their form is checked instead.
        if (f->is_reference) {
            const Json& v = it.value();
            bool ok = is_ref_value(v);
            if (!ok && v.is_array()) {
                // A list passes if its elements all have a reference's form, so an empty list
                // passes and ["@a", 5] fails.
                ok = true;
                for (auto& e : v) ok = ok && is_ref_value(e);
            }
            if (!ok) c.fail(fp, "expected a reference (\"@path\" or {\"ref\": \"path\"})");
            continue;
        }
        if (!scratch) continue;
        try {
            // The value set here is thrown away with the scratch instance; the call is made for
            // the exception it throws on a value of the wrong type. The description keeps the raw
            // JSON.
            f->set(*scratch, it.value(), nullptr);
        } catch (const std::exception& e) {
            c.fail(fp, std::string(f->type) + " field: " + e.what());
        }
    }
}

// The test fixtures' classes (tests/support/) are all named test_*; the game
// without them (rexdays_game) says so rather than only naming the class.
std::string unknown_class_message(const std::string& type) {
    std::string m = "unknown component class '" + type + "'";
    if (type.rfind("test_", 0) != 0) return m;
    const auto& classes = Registry::instance().classes();
    // The class map is sorted, so the first key not below "test_" shows whether any fixture is
    // registered. If one is, the fixtures are in this build and the name is simply unknown, so the
    // plain message stands.
    auto it = classes.lower_bound(std::string_view("test_"));
    if (it != classes.end() && it->first.rfind("test_", 0) == 0) return m;
    return m + ": a test fixture, and test fixtures are not in this build (build/rexdays has them)";
}

// Builds the description of one component without creating it for the scene. The "index" key is
// let through here but read by apply, which uses it to choose the prefab component to merge into.
ComponentDesc parse_component(const Json& j, const std::string& ptr, const Ctx& c) {
    if (!j.is_object()) c.fail(ptr, "expected a component object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        // Keys that start with an underscore are skipped, which leaves room for notes in the JSON.
        // Anything else unknown is an error, so a misspelt key does not pass silently.
        if (k != "type" && k != "enabled" && k != "fields" && k != "index" && k[0] != '_')
            c.fail(ptr + "/" + k, "unknown key '" + k + "'");
    }
    if (!j.contains("type") || !j["type"].is_string()) c.fail(ptr + "/type", "missing component type");
    ComponentDesc d;
    std::string type = j["type"].get<std::string>();
    d.cls = Registry::instance().find(type);
    if (!d.cls || !d.cls->create) c.fail(ptr + "/type", unknown_class_message(type));
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean()) c.fail(ptr + "/enabled", "expected true or false");
        d.enabled = j["enabled"].get<bool>();
    }
    if (j.contains("fields")) {
        check_fields(*d.cls, j["fields"], ptr + "/fields", c);
        // Without "fields" the description keeps its default empty object, which apply can loop
        // over as it stands.
        d.fields = j["fields"];
    }
    d.where = c.file + ": " + ptr;
    return d;
}

// Walks child names from `root` and returns null when a step has no match. Of siblings with the
// same name the first wins. Empty parts are skipped, so "a//b" equals "a/b" and an empty path
// gives `root` itself. The pointer is good only until a child list on its path changes.
ObjectDesc* find_desc(ObjectDesc& root, const std::string& path) {
    ObjectDesc* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        ObjectDesc* next = nullptr;
        for (auto& ch : cur->children)
            if (ch.name == part) { next = &ch; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

// Declared ahead because apply and parse_object call each other.
ObjectDesc parse_object(const Json& j, const std::string& ptr, const Ctx& c, int depth);

// Applies the keys of `j` onto `d`. `instance`: `d` came from a prefab, so
// components merge by type instead of always being added.
void apply(ObjectDesc& d, const Json& j, const std::string& ptr, const Ctx& c, bool instance, int depth) {
    // The blocks below run in a fixed order, whatever the order in the JSON. Components are
    // removed before others are merged, so a type can be removed and added afresh. Children are
    // removed before "modify", so modifying a removed child fails. New children come last, out of
    // reach of this object's own "remove" and "modify".
    static const std::set<std::string> keys = {"name", "active", "tag", "layer", "position", "rotation",
                                               "scale", "components", "children", "prefab", "modify",
                                               "remove", "remove_components"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (!keys.count(k) && k[0] != '_') c.fail(ptr + "/" + k, "unknown key '" + k + "'");
        if (!instance && (k == "modify" || k == "remove" || k == "remove_components"))
            c.fail(ptr + "/" + k, "'" + k + "' is only for prefab instances");
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) c.fail(ptr + "/name", "expected a string");
        d.name = j["name"].get<std::string>();
        // The slash separates names in paths, so find_desc could not reach an object with one in
        // its name.
        if (d.name.find('/') != std::string::npos) c.fail(ptr + "/name", "a name cannot contain '/'");
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) c.fail(ptr + "/active", "expected true or false");
        d.active = j["active"].get<bool>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) c.fail(ptr + "/tag", "expected a string");
        d.tag = j["tag"].get<std::string>();
        auto& tags = project().tags;
        // An empty tag is accepted without a lookup, which lets an instance clear the tag its
        // prefab sets.
        if (!d.tag.empty() && std::find(tags.begin(), tags.end(), d.tag) == tags.end())
            c.fail(ptr + "/tag", "unknown tag '" + d.tag + "' (tags are listed in project.json)");
    }
    if (j.contains("layer")) {
        const Json& l = j["layer"];
        if (l.is_string()) {
            int i = project().layer_index(l.get<std::string>());
            if (i < 0) c.fail(ptr + "/layer", "unknown layer '" + l.get<std::string>() + "'");
            // A layer may also be given as a number from 0 to 31. The range is tested on the wide
            // integer, before the cast to int could cut it.
            d.layer = i;
        } else if (l.is_number_integer() && l.get<long long>() >= 0 && l.get<long long>() < 32) {
            d.layer = int(l.get<long long>());
        } else {
            c.fail(ptr + "/layer", "expected a layer name");
        }
    }
    if (j.contains("position")) d.position = read_vec3(j["position"], ptr + "/position", c, 0, kMaxCoordinate);
    if (j.contains("rotation")) {
        const Json& r = j["rotation"];
        // A single number is a rotation about z, so 90 gives (0, 0, 90).
        if (r.is_number()) d.rotation = Vec3(0, 0, read_float(r, ptr + "/rotation", c, kMaxCoordinate));
        else d.rotation = read_vec3(r, ptr + "/rotation", c, 0, kMaxCoordinate);
    }
    if (j.contains("scale")) {
        const Json& s = j["scale"];
        // A single number scales z as well: 2 gives (2, 2, 2), whereas the list [2, 2] leaves z at
        // 1.
        if (s.is_number()) d.scale = Vec3(read_float(s, ptr + "/scale", c, kMaxScale));
        else d.scale = read_vec3(s, ptr + "/scale", c, 1, kMaxScale);
    }
    if (j.contains("remove_components")) {
        const Json& rc = j["remove_components"];
        if (!rc.is_array()) c.fail(ptr + "/remove_components", "expected a list of component types");
        for (size_t i = 0; i < rc.size(); ++i) {
            if (!rc[i].is_string()) c.fail(ptr + "/remove_components/" + std::to_string(i), "expected a type");
            std::string t = rc[i].get<std::string>();
            auto& cs = d.components;
            // Takes out the first component of that type. Naming a type twice removes two of them,
            // and fails if the prefab has just one.
            auto it = std::find_if(cs.begin(), cs.end(), [&](auto& cd) { return cd.cls->name == t; });
            if (it == cs.end())
                c.fail(ptr + "/remove_components/" + std::to_string(i), "the prefab has no component " + t);
            cs.erase(it);
        }
    }
    if (j.contains("components")) {
        const Json& cs = j["components"];
        if (!cs.is_array()) c.fail(ptr + "/components", "expected a list of components");
        for (size_t i = 0; i < cs.size(); ++i) {
            std::string cp = ptr + "/components/" + std::to_string(i);
            ComponentDesc cd = parse_component(cs[i], cp, c);
            ComponentDesc* existing = nullptr;
            if (instance) {
                // "index" picks among the components of the same class, counted from 0 and with 0
                // as the default: 1 means the second. It counts the list as it stands now, after
                // removals and earlier additions. So if the prefab has none of a type, two entries
                // without an index give one component, the second merging into the first; the
                // second needs index 1 to be added on its own.
                long long want = cs[i].contains("index") && cs[i]["index"].is_number_integer()
                                     ? cs[i]["index"].get<long long>()
                                     : 0;
                long long seen = 0;
                for (auto& e : d.components)
                    if (e.cls == cd.cls && seen++ == want) { existing = &e; break; }
            }
            if (existing) {
                // Fields are replaced one key at a time and the rest keep the prefab's values. A
                // list or object value is replaced whole, not merged.
                for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) existing->fields[it.key()] = it.value();
                // The parsed description says enabled even when the key is absent, so copying it
                // unasked would switch on a component the prefab has disabled.
                if (cs[i].contains("enabled")) existing->enabled = cd.enabled;
            } else {
                d.components.push_back(std::move(cd));
            }
        }
    }
    if (j.contains("remove")) {
        const Json& r = j["remove"];
        if (!r.is_array()) c.fail(ptr + "/remove", "expected a list of child paths");
        for (size_t i = 0; i < r.size(); ++i) {
            std::string rp = ptr + "/remove/" + std::to_string(i);
            if (!r[i].is_string()) c.fail(rp, "expected a child path");
            std::string path = r[i].get<std::string>();
            size_t slash = path.rfind('/');
            // The part before the last slash names the parent, whose list the child is erased
            // from: "a/b/c" looks up "a/b" and removes "c". Without a slash the parent is this
            // object.
            ObjectDesc* parent = slash == std::string::npos ? &d : find_desc(d, path.substr(0, slash));
            std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
            bool removed = false;
            if (parent) {
                auto& ch = parent->children;
                for (auto it = ch.begin(); it != ch.end(); ++it)
                    if (it->name == leaf) { ch.erase(it); removed = true; break; }
            }
            if (!removed) c.fail(rp, "the prefab has no child '" + path + "'");
        }
    }
    if (j.contains("modify")) {
        const Json& m = j["modify"];
        if (!m.is_object()) c.fail(ptr + "/modify", "expected an object of child paths");
        // The JSON library walks object keys in sorted order, so "a" is handled before "a/b". If
        // the entry for "a" renames that child, the lookup of "a/b" then fails.
        for (auto it = m.begin(); it != m.end(); ++it) {
            std::string mp = ptr + "/modify/" + it.key();
            ObjectDesc* target = find_desc(d, it.key());
            if (!target) c.fail(mp, "the prefab has no child '" + it.key() + "'");
            if (!it.value().is_object()) c.fail(mp, "expected an object");
            // apply accepts the "prefab" key but does nothing with it, since parse_object handles
            // it. Without this check it would be ignored here.
            if (it.value().contains("prefab")) c.fail(mp + "/prefab", "a modification cannot name a prefab");
            // Passing true lets a modification merge components and use "modify" and "remove"
            // itself. The depth grows by one however long the path is, so it can be less than the
            // real depth; check_height measures that later.
            apply(*target, it.value(), mp, c, true, depth + 1);
        }
    }
    if (j.contains("children")) {
        const Json& ch = j["children"];
        if (!ch.is_array()) c.fail(ptr + "/children", "expected a list of objects");
        for (size_t i = 0; i < ch.size(); ++i)
            d.children.push_back(parse_object(ch[i], ptr + "/children/" + std::to_string(i), c, depth + 1));
    }
}

void set_where(ObjectDesc& d, const std::string& where) {
    d.where = where;
}

// `depth`: 1 for the file's top objects. Deeper nesting is refused here, before
// the recursion goes on, and the built tree's height is checked as a whole
// (check_height) once prefabs are in.
ObjectDesc parse_object(const Json& j, const std::string& ptr, const Ctx& c, int depth) {
    if (!j.is_object()) c.fail(ptr, "expected an object");
    if (depth > kMaxObjectDepth)
        c.fail(ptr, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    ObjectDesc d;
    bool instance = false;
    if (j.contains("prefab")) {
        if (!j["prefab"].is_string()) c.fail(ptr + "/prefab", "expected a prefab name");
        std::string name = j["prefab"].get<std::string>();
        // The name is pasted into a path by prefab_path, so an empty name, a leading slash and any
        // ".." are refused before that.
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
            c.fail(ptr + "/prefab", "a prefab name is a path inside assets/prefabs");
        // If a holds b and b holds a, the stack is [a, b] when a is named again, and the read
        // stops here instead of recursing.
        if (std::find(prefab_stack.begin(), prefab_stack.end(), name) != prefab_stack.end())
            c.fail(ptr + "/prefab", "prefab '" + name + "' contains itself");
        // Only a guard for the reading itself (cached prefabs are not read
        // again): the limit is checked on the built tree, by check_height.
        if (prefab_stack.size() >= size_t(2 * kMaxPrefabNesting))
            c.fail(ptr + "/prefab", "prefabs nest deeper than " + std::to_string(kMaxPrefabNesting) + " inside each other");
        try {
            // This is a copy of the description, so the overrides applied below do not reach the
            // cached prefab or other instances of it.
            d = parse_prefab_file(prefab_path(name));
        } catch (const SceneError& e) {
            // Each level adds its own position in front, so the message leads from the outer file
            // down to the fault inside the prefab.
            c.fail(ptr + "/prefab", std::string("in prefab '") + name + "': " + e.what());
        }
        d.prefab_root = true;
        instance = true;
    }
    // Only the instance's top object is marked with this file's position. Objects from inside the
    // prefab keep the prefab file's, which check_height relies on to tell them apart.
    set_where(d, c.file + ": " + ptr);
    apply(d, j, ptr, c, instance, depth);
    return d;
}

// The tree under `d` (at depth 1) is at most kMaxObjectDepth high and has at
// most kMaxPrefabNesting prefab instances inside each other on any path,
// prefabs and modifications included; walked without recursion, on what was
// built, so a prefab read before (and cached) counts the same.
void check_height(const ObjectDesc& d, const std::string& ptr, const Ctx& c) {
    struct At {
        const ObjectDesc* o;
        int depth, prefabs;
    };
    // Prefabs are counted by flagged objects. A prefab whose root is itself an instance of another
    // prefab yields one object, so that pair counts once.
    std::vector<At> todo{{&d, 1, d.prefab_root ? 1 : 0}};
    while (!todo.empty()) {
        At a = todo.back();
        todo.pop_back();
        std::string why;
        if (a.depth > kMaxObjectDepth)
            why = "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels";
        else if (a.prefabs > kMaxPrefabNesting)
            why = "prefabs nest deeper than " + std::to_string(kMaxPrefabNesting) + " inside each other";
        if (!why.empty()) {
            // An object written in this file is reported at its own position. One that came from a
            // prefab is reported at `ptr`, with its place in the prefab file added in brackets.
            if (a.o->where.rfind(c.file + ": ", 0) == 0) throw SceneError(a.o->where + ": " + why);
            c.fail(ptr, why + " (at " + a.o->where + ")");
        }
        for (const auto& ch : a.o->children) todo.push_back({&ch, a.depth + 1, a.prefabs + (ch.prefab_root ? 1 : 0)});
    }
}

}  // namespace

// For example, "people/panko" becomes prefabs/people/panko.json under the assets directory.
// parse_prefab_file undoes this to get the name back, so the two must change together.
std::string prefab_path(const std::string& name) {
    return assets_dir() + "/prefabs/" + name + ".json";
}

void clear_prefab_cache() {
    std::lock_guard<std::mutex> lock(prefab_mu);
    prefab_cache.clear();
}

// Returns a copy the caller may change freely. The cache is keyed by the path string as given, and
// a file that fails to parse is not stored, so the next call reads it again.
ObjectDesc parse_prefab_file(const std::string& path) {
    {
        // The lock ends with this block. Prefabs inside this one call this function again on the
        // same thread, and std::mutex cannot be locked twice by its holder.
        std::lock_guard<std::mutex> lock(prefab_mu);
        auto it = prefab_cache.find(path);
        if (it != prefab_cache.end()) return *it->second;
    }
    // Messages use the path inside the assets directory, such as prefabs/people/panko.json. A file
    // outside it would start with "..", so its full path is used.
    std::string label = std::filesystem::path(path).lexically_relative(assets_dir()).string();
    if (label.empty() || label.rfind("..", 0) == 0) label = path;
    Json j = read_json(path, label);
    Ctx c{label, {}};
    check_header(j, "rexdays-prefab", c);
    if (!j.contains("root")) c.fail("/root", "missing the prefab's root object");
    // Turns the path back into the name as a "prefab" key would give it, such as people/panko,
    // because parse_object compares those names with the stack.
    prefab_stack.push_back(std::filesystem::path(path).lexically_relative(assets_dir() + "/prefabs").replace_extension().string());
    ObjectDesc d;
    try {
        d = parse_object(j["root"], "/root", c, 1);
        check_height(d, "/root", c);
    } catch (...) {
        // The stack outlives the exception, so a name left on it would make later reads of this
        // prefab on this thread fail as containing itself.
        prefab_stack.pop_back();
        throw;
    }
    prefab_stack.pop_back();
    std::lock_guard<std::mutex> lock(prefab_mu);
    prefab_cache[path] = std::make_shared<const ObjectDesc>(d);
    return d;
}

// Shared by both scene entry points. `label` goes into messages, while `path` becomes the scene's
// file and, when no name is given, its name: scenes/level001.json gives "level001".
static SceneDesc parse_scene_json(const Json& j, const std::string& label, const std::string& path) {
    Ctx c{label, {}};
    check_header(j, "rexdays-scene", c);
    SceneDesc s;
    s.file = path;
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty()) c.fail("/name", "expected the scene's name");
        s.name = j["name"].get<std::string>();
    } else {
        s.name = std::filesystem::path(path).stem().string();
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "format" && k != "version" && k != "name" && k != "objects" && k[0] != '_')
            c.fail("/" + k, "unknown key '" + k + "'");
    }
    // A scene without "objects" is valid and comes out empty.
    if (j.contains("objects")) {
        const Json& objs = j["objects"];
        if (!objs.is_array()) c.fail("/objects", "expected a list of objects");
        for (size_t i = 0; i < objs.size(); ++i) {
            std::string ptr = "/objects/" + std::to_string(i);
            s.objects.push_back(parse_object(objs[i], ptr, c, 1));
            // Checked straight after each object, so an error carries that object's pointer and
            // the following ones are not parsed.
            check_height(s.objects.back(), ptr, c);
        }
    }
    return s;
}

// Reads a scene from memory, with the label standing in for the path. Prefabs it names still come
// from the assets directory.
SceneDesc parse_scene_text(const std::string& text, const std::string& label) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        throw SceneError(label + ": not valid JSON: " + e.what());
    }
    return parse_scene_json(j, label, label);
}

SceneDesc parse_scene_file(const std::string& path) {
    std::string label = path;
    Json j = read_json(path, label);
    return parse_scene_json(j, label, path);
}

}  // namespace engine
