#pragma once
// A call bound in a scene file: a registered operation (ENGINE_METHODS) of a
// component, run when a button is clicked or a field is confirmed.
//
// In a scene it is a reference with the operation's name, and its argument
// when the operation takes one:
//   "on_click": [
//     { "ref": "/Main Camera", "component": "_game", "method": "restart_btn_click" },
//     { "ref": "/Main Camera", "component": "_menu", "method": "lev_btn_click", "argument": "@." } ]
// The target is resolved like any reference, from the object holding the
// field; without "component", it is the object's first component that has
// the operation. An argument that is a reference ("@.", "@../lev001", {"ref": ...}) is
// resolved the same way when the scene loads ("@." is the clicked button's
// own object); any other argument is a plain value of the operation's type.
// A missing operation, a missing argument or an argument where none is taken
// is a load error of the scene. A copy (instantiate) binds references inside
// the copied subtree to the copies.
#include <string>

#include "engine/core/field_traits.hpp"

namespace engine {

struct UiCall {
    ComponentRef target;
    std::string method;
    Json argument;          // a plain argument (null: none)
    ObjRef argument_object; // a reference argument
    bool argument_is_ref = false;

    // Runs the operation; false (and an error logged) when its target is gone.
    bool invoke() const;
};

template <>
struct FieldTraits<UiCall> {
    static constexpr bool is_ref = true;
    static std::string type_name() { return "call"; }
    static Json to_json(const UiCall& v);
    static void from_json(UiCall& v, const Json& j, RefResolver* r);
    static void copy(UiCall& d, const UiCall& s, const CopyMap& m);
};

// Runs every call in order (each one even when an earlier one failed).
void invoke_all(const std::vector<UiCall>& calls);

}  // namespace engine
