/*
 * Stores a call to a component's operation by name, runs it later, and converts it to and from
 * JSON. Reading checks the target, the operation and the argument's type up front and throws on a
 * mismatch. Running happens when the target may have gone, so it checks again, logs the failure
 * and returns false. An object argument is held as a handle and becomes JSON only at the moment of
 * the call, with a resolver that hands over the object itself.
 */
#include "engine/ui/ui_call.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// "@door" or an object with a "ref" key counts as a reference; "door", an empty string and null do
// not.
bool is_ref_json(const Json& j) {
    if (j.is_string()) return !j.get<std::string>().empty() && j.get<std::string>()[0] == '@';
    return j.is_object() && j.contains("ref");
}

// Hands an operation its pre-resolved object argument.
struct FixedResolver : RefResolver {
    Object* obj = nullptr;
    // Ignores the JSON it is given, so the operation gets the very object held, even if its path
    // is shared or has changed.
    Object* resolve(const Json&) override { return obj; }
};
}  // namespace

bool UiCall::invoke() const {
    Component* c = target.get();
    if (!c) {
        log::error("a UI call of '" + method + "' has lost its target");
        return false;
    }
    // Looked up by name on each call; nothing about the operation is cached in the UiCall.
    const MethodInfo* m = c->class_info() ? c->class_info()->method(method) : nullptr;
    if (!m) {
        log::error("component " + c->type_name() + " on '" + c->go().path() + "' has no operation '" + method + "'");
        return false;
    }
    FixedResolver res;
    Json arg = argument;
    if (argument_is_ref) {
        res.obj = argument_object.get();
        // An object that has gone since the call was set up is passed as null.
        arg = res.obj ? Json(res.obj->path()) : Json(nullptr);
    }
    // A throwing operation becomes a logged failure, so it cannot stop the remaining calls in
    // invoke_all.
    try {
        m->call(*c, arg, &res);
    } catch (const std::exception& e) {
        log::error("calling " + c->type_name() + "." + method + ": " + e.what());
        return false;
    }
    return true;
}

void invoke_all(const std::vector<UiCall>& calls) {
    // A call may change the list (a handler that rebinds its button): run a copy.
    std::vector<UiCall> copy = calls;
    // Results are dropped on purpose: a failed call has logged its own error and the next one
    // still runs.
    for (const auto& c : copy) c.invoke();
}

Json FieldTraits<UiCall>::to_json(const UiCall& v) {
    Json j = Json::object();
    const Component* c = v.target.get();
    j["ref"] = c ? Json(c->object()->path()) : Json(nullptr);
    // A lost target is written as a null "ref" with no "component", since its type can no longer
    // be asked for.
    if (c) j["component"] = c->type_name();
    j["method"] = v.method;
    if (v.argument_is_ref) j["argument"] = object_ref_json(v.argument_object.get());
    else if (!v.argument.is_null()) j["argument"] = v.argument;
    return j;
}

// Everything is built in a local call and moved into v at the end, so any throw leaves v as it
// was. A JSON null resets v to an empty call.
void FieldTraits<UiCall>::from_json(UiCall& v, const Json& j, RefResolver* r) {
    if (j.is_null()) {
        v = UiCall{};
        return;
    }
    if (!j.is_object() || !j.contains("ref") || !j.contains("method") || !j["method"].is_string())
        field_type_error("a call {\"ref\": ..., \"component\": ..., \"method\": ..., \"argument\": ...}", j);
    // Unknown keys are errors, so a misspelling such as "args" is reported instead of silently
    // losing the argument.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ref" && it.key() != "component" && it.key() != "method" && it.key() != "argument")
            throw std::runtime_error("a call has no key '" + it.key() + "'");
    UiCall out;
    out.method = j["method"].get<std::string>();
    if (!r) throw std::runtime_error("references cannot be set here");
    Component* c = nullptr;
    if (j.contains("component")) {
        c = resolve_component_ref(j, r, [](Object&) -> Component* { return nullptr; }, "component");
    } else if (Object* o = r->resolve(j)) {
        // Without "component", the first component that has the operation.
        for (size_t i = 0; i < o->component_count() && !c; ++i) {
            Component* k = o->component(i);
            if (k->class_info() && k->class_info()->method(out.method)) c = k;
        }
        if (!c) throw std::runtime_error("object '" + o->path() + "' has no component with an operation '" + out.method + "'");
    }
    if (!c) throw std::runtime_error("the call's target is null");
    const MethodInfo* m = c->class_info() ? c->class_info()->method(out.method) : nullptr;
    if (!m) throw std::runtime_error("component " + c->type_name() + " has no operation '" + out.method + "'");
    out.target.reset(c);
    // An explicit null counts as no argument, so it is refused by an operation that needs one and
    // accepted by one that takes none.
    bool has_arg = j.contains("argument") && !j["argument"].is_null();
    if (m->arg_type.empty() && has_arg)
        throw std::runtime_error("operation '" + out.method + "' takes no argument");
    if (!m->arg_type.empty() && !has_arg)
        throw std::runtime_error("operation '" + out.method + "' needs an argument (" + m->arg_type + ")");
    if (has_arg) {
        const Json& a = j["argument"];
        bool wants_ref = m->arg_type == "object" || m->arg_type == "component";
        // Catches a mismatch either way: "@door" is refused where a plain string is expected, and
        // 3 is refused where an object is.
        if (wants_ref != is_ref_json(a))
            throw std::runtime_error("operation '" + out.method + "' takes " +
                                     (wants_ref ? std::string("a reference") : "a value of type " + m->arg_type));
        if (wants_ref) {
            out.argument_is_ref = true;
            out.argument_object.reset(r->resolve(a));
        } else {
            const std::string& t = m->arg_type;
            // "float" takes both 3 and 3.5, while "int" takes 3 but not 3.0. A type name outside
            // these four is let through unchecked here.
            bool ok = t == "bool" ? a.is_boolean()
                    : t == "int" ? a.is_number_integer()
                    : t == "float" ? a.is_number()
                    : t == "string" ? a.is_string()
                                    : true;
            if (!ok) throw std::runtime_error("operation '" + out.method + "' takes a " + t);
            out.argument = a;
        }
    }
    v = std::move(out);
}

void FieldTraits<UiCall>::copy(UiCall& d, const UiCall& s, const CopyMap& m) {
    d.method = s.method;
    d.argument = s.argument;
    d.argument_is_ref = s.argument_is_ref;
    // Both handles go through the copy map, which decides what the copied call refers to; the
    // method name and plain argument are copied unchanged.
    d.target.reset(m.map(s.target.get()));
    d.argument_object.reset(m.map(s.argument_object.get()));
}

}  // namespace engine
