#pragma once
// The class registry: component classes by name, their public fields and
// operations, their execution order, and the game's static fields.
//
// Registration sits beside each class in its .cpp file, one line each:
//   ENGINE_COMPONENT(vytvor_score, hodnota)            // class and its fields
//   ENGINE_COMPONENT_BASE(SpriteRenderer, Renderer)    // inherits Renderer's fields
//   ENGINE_EXEC_ORDER(_game, -1000)                    // lower runs first (default 0)
//   ENGINE_METHODS(_game, pridaj_score, exituj)        // callable by name from data
//   ENGINE_STATICS(_game, pocet_eaten, to_eat)         // dumped, and reset by tests
// Fields must be of a type FieldTraits knows (field_traits.hpp).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"

namespace engine {

using Json = nlohmann::json;
class Object;

// Resolves references written in data files ({"ref": "path"}) to objects.
struct RefResolver {
    virtual ~RefResolver() = default;
    // Throws std::runtime_error with the reason when the reference is broken.
    virtual Object* resolve(const Json& ref) = 0;
};

// Old → new objects and components of a copy, so references inside the copied
// subtree point into the copy and references outside stay.
struct CopyMap {
    std::map<const Object*, Object*> objects;
    std::map<const Component*, Component*> components;
    Object* map(Object* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

struct FieldInfo {
    std::string name;
    std::string type;
    bool is_reference = false;  // set after the whole scene is built
    std::function<Json(const Component&)> get;
    std::function<void(Component&, const Json&, RefResolver*)> set;  // throws on bad value
    std::function<void(Component&, const Component&, const CopyMap&)> copy;
    // The member itself, for fields that are exactly float, Vec2/3/4 or Color
    // (tweens write them directly); null for every other type.
    std::function<void*(Component&)> address;
};

struct MethodInfo {
    std::string name;
    std::string arg_type;  // "" for none
    std::function<void(Component&, const Json&, RefResolver*)> call;
};

struct ClassInfo {
    std::string name;
    std::string base_name;
    int order = 0;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    // This class or one of its registered bases is called `n`.
    bool is_a(std::string_view n) const;
};

struct StaticInfo {
    std::string owner;
    std::string name;
    std::function<Json()> get;
    std::function<void()> capture_initial;
    std::function<void()> reset;
};

class Registry {
public:
    static Registry& instance();

    template <class T> ClassInfo& declare(const char* name);
    ClassInfo& declare_raw(const std::string& name, std::type_index type);
    void set_base(const std::string& cls, const std::string& base);
    void set_order(const std::string& cls, int order);
    void add_static(StaticInfo s) { statics_.push_back(std::move(s)); }

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index t) const;
    const std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& classes() const;
    const std::vector<StaticInfo>& statics() const { return statics_; }

    // Remembers every static's value at program start (called once by the engine)
    // so that reset_statics() can restore them between tests.
    void capture_static_defaults();
    void reset_statics();

private:
    void finalize() const;
    ClassInfo& entry(const std::string& name);
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
    std::map<std::type_index, ClassInfo*> by_type_;
    std::vector<StaticInfo> statics_;
    mutable bool finalized_ = false;
    bool captured_ = false;
};

template <class T> ClassInfo& Registry::declare(const char* name) {
    ClassInfo& info = declare_raw(name, typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    return info;
}

}  // namespace engine

#include "engine/core/field_traits.hpp"
