/*
 * Keeps class records by name and by C++ type, and turns JSON values into checked floats, doubles,
 * references and colours. Registration calls fill the records in whatever order they run and mark
 * the registry as changed. The next lookup then merges each class with its bases before it
 * answers. The JSON helpers report bad data by throwing std::runtime_error with the offending
 * value in the text.
 */
#include "engine/core/registry.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

// Sees inherited fields only once the registry has merged them in. A merge replaces a derived
// class's field list, so a returned pointer must not be kept across a later registration.
const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

bool ClassInfo::is_a(std::string_view n) const {
    const ClassInfo* c = this;
    while (c) {
        if (c->name == n) return true;
        if (c->base_name.empty()) break;
        // Each step looks the base up by name, so an unregistered base ends the walk with false.
        c = Registry::instance().find(c->base_name);
    }
    return false;
}

Registry& Registry::instance() {
    // Built on first call, so code that registers during static initialization finds it ready
    // whatever order the source files start in.
    static Registry r;
    return r;
}

// Creates the record on first mention, so a base or an order may be set before the class itself is
// declared. Records sit behind unique_ptr, which keeps the addresses held in by_type_ valid as the
// map grows.
ClassInfo& Registry::entry(const std::string& name) {
    auto it = classes_.find(name);
    if (it == classes_.end()) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        it = classes_.emplace(name, std::move(info)).first;
    }
    // The caller may be about to change the record, so the next lookup has to merge again.
    finalized_ = false;
    return *it->second;
}

ClassInfo& Registry::declare_raw(const std::string& name, std::type_index type) {
    ClassInfo& info = entry(name);
    info.type = type;
    by_type_[type] = &info;
    return info;
}

void Registry::set_base(const std::string& cls, const std::string& base) { entry(cls).base_name = base; }

void Registry::set_order(const std::string& cls, int order) { entry(cls).order = order; }

// Bases' fields and methods come first, as a derived class's data would read.
void Registry::finalize() const {
    if (finalized_) return;
    finalized_ = true;
    std::map<std::string, bool> done;
    std::function<void(ClassInfo&)> merge = [&](ClassInfo& c) {
        if (done[c.name]) return;
        // Marked before the recursion, so a class is merged once per pass and a loop of bases
        // cannot recurse forever.
        done[c.name] = true;
        if (c.base_name.empty()) return;
        auto it = classes_.find(c.base_name);
        if (it == classes_.end()) {
            std::fprintf(stderr, "registry: %s names an unknown base %s\n", c.name.c_str(),
                         c.base_name.c_str());
            return;
        }
        // The base must be complete first, because the map runs in name order and a derived class
        // may come before its base.
        merge(*it->second);
        std::vector<FieldInfo> fields;
        // A field the class already has wins over the base's. With base fields a, b and own fields
        // b, c the result is a, then the class's own b and c. This also keeps a repeated merge
        // from adding duplicates.
        for (auto& f : it->second->fields)
            if (!c.field(f.name)) fields.push_back(f);
        for (auto& f : c.fields) fields.push_back(f);
        c.fields = std::move(fields);
        for (auto& m : it->second->methods)
            if (!c.method(m.name)) c.methods.push_back(m);
    };
    for (auto& [n, c] : classes_) merge(*c);
}

const ClassInfo* Registry::find(std::string_view name) const {
    finalize();
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index t) const {
    finalize();
    auto it = by_type_.find(t);
    return it == by_type_.end() ? nullptr : it->second;
}

const std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& Registry::classes() const {
    finalize();
    return classes_;
}

void Registry::capture_static_defaults() {
    if (captured_) return;
    captured_ = true;
    for (auto& s : statics_) s.capture_initial();
}

void Registry::reset_statics() {
    // Before any engine has captured them, the values now are the program's start values.
    capture_static_defaults();
    for (auto& s : statics_) s.reset();
}

// ---- field helpers ---------------------------------------------------------

namespace {
// Whether `j` has at most `levels` levels of lists and objects inside it, so
// that printing it cannot run deep (a value nested thousands deep is data too).
bool shallow(const Json& j, int levels) {
    if (!j.is_structured()) return true;
    if (levels == 0) return false;
    for (const auto& e : j)
        if (!shallow(e, levels - 1)) return false;
    return true;
}
}  // namespace

void field_type_error(const char* expected, const Json& got) {
    std::string g = shallow(got, 3) ? got.dump(-1, ' ', false, Json::error_handler_t::replace)
                                    : std::string(got.is_array() ? "a list" : "an object") + " nested too deep";
    if (g.size() > 40) g = g.substr(0, 37) + "...";
    throw std::runtime_error(std::string("expected ") + expected + ", got " + g);
}

float json_float(const Json& j) {
    // Read as a double and checked before narrowing, so 1e39 is refused instead of being converted
    // out of range.
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw std::runtime_error(j.dump() + " is beyond the range of a float (about ±3.4e38)");
    return float(d);
}

double json_double(const Json& j) {
    double d = j.get<double>();
    if (!std::isfinite(d)) throw std::runtime_error(j.dump() + " is not a finite number");
    return d;
}

void integer_range_error(const Json& j, long long lo, unsigned long long hi) {
    throw std::runtime_error(j.dump() + " is out of range for this integer field (" + std::to_string(lo) + " to " +
                             std::to_string(hi) + ")");
}

Json object_ref_json(const Object* o) {
    if (!o) return nullptr;
    return o->path();
}

Json component_ref_json(const Component* c) {
    if (!c) return nullptr;
    return c->object()->path() + "#" + c->type_name();
}

// A null result means the reference resolved to no object; a missing component throws instead. A
// component named in the data is looked up by that name alone, without consulting first_of_type.
Component* resolve_component_ref(const Json& j, RefResolver* r,
                                 const std::function<Component*(Object&)>& first_of_type,
                                 const char*) {
    if (!r) throw std::runtime_error("references cannot be set here");
    Object* o = r->resolve(j);
    if (!o) return nullptr;
    if (j.is_object() && j.contains("component")) {
        if (!j["component"].is_string()) field_type_error("a component class name", j["component"]);
        Component* c = o->get_component(j["component"].get<std::string>());
        if (!c)
            throw std::runtime_error("object '" + o->path() + "' has no component " +
                                     j["component"].get<std::string>());
        return c;
    }
    Component* c = first_of_type(*o);
    if (!c) throw std::runtime_error("object '" + o->path() + "' has no component of the field's class");
    return c;
}

void FieldTraits<Color>::from_json(Color& c, const Json& j, RefResolver*) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255, so "#ff8000" fills only the first three entries (255, 128, 0)
            // and stays opaque.
            unsigned v[4] = {0, 0, 0, 255};
            bool ok = true;
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                char buf[3] = {s[1 + i * 2], s[2 + i * 2], 0};
                char* end = nullptr;
                v[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
                // strtoul stops at the first character it cannot use, so anything left in the pair
                // marks the string as bad.
                if (*end) ok = false;
            }
            if (ok) {
                c = Color(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
                return;
            }
        }
        field_type_error("a colour \"#rrggbb[aa]\"", j);
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) field_type_error("[r, g, b, a]", j);
    // List entries are used as given, without dividing by 255, and a three-number list keeps alpha
    // 1. The target is assigned only after every entry has passed, so a bad list leaves it
    // unchanged.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) field_type_error("numbers", j);
        v[i] = json_float(j[i]);
    }
    c = Color(v[0], v[1], v[2], v[3]);
}

}  // namespace engine
