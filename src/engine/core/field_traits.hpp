/*
 * Turns C++ members, methods and static variables into Registry entries that work on Json and on
 * plain Component references. FieldTraits<T> chooses at compile time how a value of type T is
 * named, dumped, read and copied. The templates in detail wrap those functions in lambdas that
 * cast a Component back to its class and reach the member through a member pointer. The macros at
 * the end call these templates from the initialisers of static variables, so registration happens
 * during static initialisation. Reading throws on bad input, while dumping and copying take the
 * value as it is.
 */
#pragma once
// How each kind of registered field is read from data, dumped and copied.
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/asset_ref.hpp"
#include "engine/core/color.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace engine {

// Callers count on this not returning: the code after a failed check would read `j` as the type
// that was asked for.
[[noreturn]] void field_type_error(const char* expected, const Json& got);
// Numbers read from data (docs/ARCHITECTURE.md, "The number rules"): a float
// is finite and within a float's range, an integer fits the field it goes
// into; anything else throws with the value and the range, so it never wraps
// or turns into infinity. `j` must be a number.
float json_float(const Json& j);
double json_double(const Json& j);
// The lower bound is signed and the upper one unsigned, so one pair of arguments can state the
// range of a signed or an unsigned 64-bit field.
[[noreturn]] void integer_range_error(const Json& j, long long lo, unsigned long long hi);
template <class T>
T json_integer(const Json& j) {
    using L = std::numeric_limits<T>;
    // For an 8-bit unsigned T this gives lo = 0 and hi = 255: 300 fails against hi, and -1 takes
    // the signed path below and fails against lo.
    const long long lo = static_cast<long long>(L::min());
    const unsigned long long hi = static_cast<unsigned long long>(L::max());
    // A number above the signed 64-bit maximum exists only in unsigned form, so it is compared as
    // such; going through long long would make it negative.
    if (j.is_number_unsigned()) {
        unsigned long long u = j.get<unsigned long long>();
        if (u > hi) integer_range_error(j, lo, hi);
        return static_cast<T>(u);
    }
    long long v = j.get<long long>();
    // The v > 0 test must come before the cast. For an 8-bit signed T, -5 is valid, but cast to
    // unsigned it would be a huge number and fail against hi = 127.
    if (v < lo || (v > 0 && static_cast<unsigned long long>(v) > hi)) integer_range_error(j, lo, hi);
    return static_cast<T>(v);
}
// Both are given the result of a handle's get(), so the pointer is null for an empty or expired
// reference.
Json object_ref_json(const Object* o);
Json component_ref_json(const Component* c);
// Finds the component a reference names: "component" in the ref, else the first
// one of the field's class on the referenced object.
Component* resolve_component_ref(const Json& j, RefResolver* r,
                                 const std::function<Component*(Object&)>& first_of_type,
                                 const char* type_name);

// Enable is there for specialisations that cover a family of types: they put an enable_if in it
// and drop out when the condition is false.
template <class T, class Enable = void>
struct FieldTraits;  // a field of an unsupported type fails to compile here

// Covers bool, integers, floating-point types and enums. The order of the constexpr branches
// matters, because bool is itself an integral type and has to be picked out before the integer
// case.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static constexpr bool is_ref = false;
    static std::string type_name() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_floating_point_v<T>) return "float";
        else return "int";
    }
    static Json to_json(const T& v) {
        // An enum, scoped or not, is dumped as its number, which is the form from_json() accepts.
        if constexpr (std::is_enum_v<T>) return static_cast<long long>(v);
        else return v;
    }
    static void from_json(T& v, const Json& j, RefResolver*) {
        if constexpr (std::is_same_v<T, bool>) {
            // No conversion between kinds: 0 and 1 are refused for a bool, just as true is refused
            // for a number.
            if (!j.is_boolean()) field_type_error("a bool", j);
            v = j.get<bool>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) field_type_error("a number", j);
            if constexpr (std::is_same_v<T, float>) v = json_float(j);
            else v = static_cast<T>(json_double(j));
        } else if constexpr (std::is_enum_v<T>) {
            // A value such as 2.0 is stored as a floating-point number and is refused here. The
            // range checked is that of the underlying type, not the list of enumerators.
            if (!j.is_number_integer()) field_type_error("an integer", j);
            v = static_cast<T>(json_integer<std::underlying_type_t<T>>(j));
        } else {
            if (!j.is_number_integer()) field_type_error("an integer", j);
            v = json_integer<T>(j);
        }
    }
    static void copy(T& d, const T& s, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool is_ref = false;
    static std::string type_name() { return "string"; }
    static Json to_json(const std::string& v) { return v; }
    static void from_json(std::string& v, const Json& j, RefResolver*) {
        if (!j.is_string()) field_type_error("a string", j);
        v = j.get<std::string>();
    }
    static void copy(std::string& d, const std::string& s, const CopyMap&) { d = s; }
};

// Shared by the three vector types, which inherit these static functions. V needs an int index
// operator and a value-initialised state of zeros.
template <int N, class V>
struct VecTraits {
    static constexpr bool is_ref = false;
    static std::string type_name() { return "vec" + std::to_string(N); }
    static Json to_json(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void from_json(V& v, const Json& j, RefResolver*) {
        // Shorter arrays are allowed: a vec3 written as [x, y] keeps z = 0.
        if (!j.is_array() || j.size() < 2 || j.size() > static_cast<size_t>(N))
            field_type_error(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
        // Filled apart from v, so a bad element halfway leaves the field as it was. For a vec4,
        // [1, 2] gives (1, 2, 0, 0): missing parts become zero and do not keep their old value.
        V r{};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) field_type_error("numbers", j);
            r[static_cast<int>(i)] = json_float(j[i]);
        }
        v = r;
    }
    static void copy(V& d, const V& s, const CopyMap&) { d = s; }
};
template <> struct FieldTraits<Vec2> : VecTraits<2, Vec2> {};
template <> struct FieldTraits<Vec3> : VecTraits<3, Vec3> {};
template <> struct FieldTraits<Vec4> : VecTraits<4, Vec4> {};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static constexpr bool is_ref = false;
    static std::string type_name() { return "color"; }
    // Alpha is written even when it is 1, and a colour given as "#rrggbb" comes back out as four
    // numbers.
    static Json to_json(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void from_json(Color& c, const Json& j, RefResolver*);
    static void copy(Color& d, const Color& s, const CopyMap&) { d = s; }
};

// An asset reference is stored in data as its name alone. It does not count as a reference in the
// is_ref sense, so reading and copying it need neither the resolver nor the copy map.
template <class Kind>
struct FieldTraits<AssetRef<Kind>> {
    static constexpr bool is_ref = false;
    static std::string type_name() { return Kind::kind; }
    static Json to_json(const AssetRef<Kind>& v) { return v.name; }
    static void from_json(AssetRef<Kind>& v, const Json& j, RefResolver*) {
        // Null and the empty string both lead to an empty name.
        if (j.is_null()) { v = std::string(); return; }
        if (!j.is_string()) field_type_error("an asset name", j);
        v = j.get<std::string>();
    }
    static void copy(AssetRef<Kind>& d, const AssetRef<Kind>& s, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<ObjRef> {
    static constexpr bool is_ref = true;
    static std::string type_name() { return "object"; }
    static Json to_json(const ObjRef& v) { return object_ref_json(v.get()); }
    static void from_json(ObjRef& v, const Json& j, RefResolver* r) {
        // Null is handled before the resolver is checked, so a reference can be cleared even where
        // none can be set.
        if (j.is_null()) { v.reset(); return; }
        if (!r) throw std::runtime_error("references cannot be set here");
        v.reset(r->resolve(j));
    }
    // The target goes through the copy map instead of being assigned directly, so the map decides
    // which object the copy refers to.
    static void copy(ObjRef& d, const ObjRef& s, const CopyMap& m) { d.reset(m.map(s.get())); }
};

// References to components of class T. In data they name an object, and optionally one of its
// components; without that, the lambda below picks the object's T.
template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool is_ref = true;
    static std::string type_name() { return "component"; }
    static Json to_json(const Handle<T>& v) { return component_ref_json(v.get()); }
    static void from_json(Handle<T>& v, const Json& j, RefResolver* r) {
        if (j.is_null()) { v.reset(); return; }
        Component* c = resolve_component_ref(
            j, r, [](Object& o) -> Component* { return o.get_component<T>(); }, "component");
        // The reference may name a component of another class, so the cast is checked. A null
        // result from the lookup ends in the same error.
        T* t = dynamic_cast<T*>(c);
        if (!t) throw std::runtime_error("the referenced component has the wrong class");
        v.reset(t);
    }
    static void copy(Handle<T>& d, const Handle<T>& s, const CopyMap& m) {
        // This cast is unchecked: it relies on the map answering a T with another T or with null.
        d.reset(static_cast<T*>(m.map(static_cast<Component*>(s.get()))));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // A list of references is itself a reference field, and nested lists pass the flag up in the
    // same way.
    static constexpr bool is_ref = FieldTraits<T>::is_ref;
    static std::string type_name() { return "list<" + FieldTraits<T>::type_name() + ">"; }
    static Json to_json(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::to_json(e));
        return a;
    }
    static void from_json(std::vector<T>& v, const Json& j, RefResolver* r) {
        if (!j.is_array()) field_type_error("a list", j);
        // Elements start from their default and replace the old list as a whole; v changes only
        // once the last element has been read without an error.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::from_json(out[i], j[i], r);
            } catch (const std::exception& e) {
                // Each level of nesting puts its own index in front, so a bad value in a list of
                // lists reads "[2]: [0]: ..." for element 0 of list 2.
                throw std::runtime_error("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CopyMap& m) {
        // Copied one by one, not by vector assignment, so that references inside the elements pass
        // through the copy map.
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(d[i], s[i], m);
    }
};

namespace detail {

// `member` may belong to a base class M of the registered class C (shared
// field sets such as TextStyle).
template <class C, class M, class T>
void add_field(ClassInfo& info, const char* name, T M::*member) {
    // C is given by the caller while M is deduced: &C::f has type T M::* when f is declared in a
    // base M. The assertion keeps out members of unrelated classes.
    static_assert(std::is_base_of_v<M, C>);
    using Tr = FieldTraits<T>;
    FieldInfo f;
    f.name = name;
    f.type = Tr::type_name();
    f.is_reference = Tr::is_ref;
    // The casts in these lambdas are unchecked, so an entry may only be used on a component that
    // really is a C.
    f.get = [member](const Component& c) { return Tr::to_json(static_cast<const C&>(c).*member); };
    f.set = [member](Component& c, const Json& j, RefResolver* r) {
        Tr::from_json(static_cast<C&>(c).*member, j, r);
    };
    f.copy = [member](Component& d, const Component& s, const CopyMap& m) {
        Tr::copy(static_cast<C&>(d).*member, static_cast<const C&>(s).*member, m);
    };
    // Only where the type name says exactly what the member is: "float" could
    // also be a double and "int" any integer, so those get no address.
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                  std::is_same_v<T, Vec4> || std::is_same_v<T, Color>)
        f.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
    info.fields.push_back(std::move(f));
}

// Turns a Json argument into a method parameter. Decay strips const and the reference, so a `const
// std::string&` parameter is read into a std::string that lives until the call is over.
template <class T>
struct ArgTraits {
    using D = std::decay_t<T>;
    static std::string type_name() { return FieldTraits<D>::type_name(); }
    static D get(const Json& j, RefResolver* r) {
        D v{};
        FieldTraits<D>::from_json(v, j, r);
        return v;
    }
};
template <class T>
struct ArgTraits<T*> {  // an object or a component passed by reference
    static std::string type_name() { return "object"; }
    static T* get(const Json& j, RefResolver* r) {
        if constexpr (std::is_same_v<T, Object>) {
            // A null argument becomes a null pointer without touching the resolver; anything else
            // needs `r` to be set.
            return j.is_null() ? nullptr : r->resolve(j);
        } else {
            // Goes through a temporary handle to reuse the lookup and the class check of component
            // fields. The raw pointer is meant for the current call only.
            Handle<T> h;
            FieldTraits<Handle<T>>::from_json(h, j, r);
            return h.get();
        }
    }
};

// Methods without a parameter: the type name is empty, the Json argument is ignored and the return
// value is dropped. A const method, or one with two or more parameters, matches neither overload
// and fails to compile.
template <class C, class R>
void add_method(ClassInfo& info, const char* name, R (C::*fn)()) {
    info.methods.push_back({name, "", [fn](Component& c, const Json&, RefResolver*) {
                                (static_cast<C&>(c).*fn)();
                            }});
}
template <class C, class R, class A>
void add_method(ClassInfo& info, const char* name, R (C::*fn)(A)) {
    info.methods.push_back({name, ArgTraits<A>::type_name(),
                            [fn](Component& c, const Json& j, RefResolver* r) {
                                (static_cast<C&>(c).*fn)(ArgTraits<A>::get(j, r));
                            }});
}

template <class T>
void add_static(const char* owner, const char* name, T* ptr) {
    using Tr = FieldTraits<T>;
    // Shared by the two lambdas below, which outlive this function. The variable is not read here,
    // because during static initialisation it may not have its starting value yet; a reset before
    // capture_initial would write a default T.
    auto initial = std::make_shared<T>();
    StaticInfo s;
    s.owner = owner;
    s.name = name;
    s.get = [ptr] { return Tr::to_json(*ptr); };
    s.capture_initial = [ptr, initial] { *initial = *ptr; };
    s.reset = [ptr, initial] { *ptr = *initial; };
    Registry::instance().add_static(std::move(s));
}

}  // namespace detail
}  // namespace engine

// ---- registration macros ---------------------------------------------------
#define RX_CAT_(a, b) a##b
// The extra step lets arguments that are macros themselves expand before ## joins them.
#define RX_CAT(a, b) RX_CAT_(a, b)
// Kept apart from RX_FE_AGAIN so that the pair becomes a macro call only on the next scan; a macro
// cannot expand itself within its own expansion.
#define RX_PARENS ()
// Each scan handles one more list item. Four levels of four give 4 * 4 * 4 * 4 = 256 uses of
// RX_EXPAND1, which bounds the length of a list; beyond the limit, unexpanded macro text is left
// over and does not compile.
#define RX_EXPAND(...) RX_EXPAND4(RX_EXPAND4(RX_EXPAND4(RX_EXPAND4(__VA_ARGS__))))
#define RX_EXPAND4(...) RX_EXPAND3(RX_EXPAND3(RX_EXPAND3(RX_EXPAND3(__VA_ARGS__))))
#define RX_EXPAND3(...) RX_EXPAND2(RX_EXPAND2(RX_EXPAND2(RX_EXPAND2(__VA_ARGS__))))
#define RX_EXPAND2(...) RX_EXPAND1(RX_EXPAND1(RX_EXPAND1(RX_EXPAND1(__VA_ARGS__))))
#define RX_EXPAND1(...) __VA_ARGS__
#define RX_FOR_EACH(m, ctx, ...) __VA_OPT__(RX_EXPAND(RX_FE_HELPER(m, ctx, __VA_ARGS__)))
// Emits m(ctx, a1) and, if items remain, a postponed call to itself. For the items x, y the result
// is m(ctx, x) m(ctx, y), with no separator, so m has to bring its own semicolon.
#define RX_FE_HELPER(m, ctx, a1, ...) m(ctx, a1) __VA_OPT__(RX_FE_AGAIN RX_PARENS(m, ctx, __VA_ARGS__))
#define RX_FE_AGAIN() RX_FE_HELPER

// This and RX_METHOD expect a variable called `info` in the scope where the list is expanded.
#define RX_FIELD(C, f) ::engine::detail::add_field<C>(info, #f, &C::f);
#define RX_METHOD(C, f) ::engine::detail::add_method(info, #f, &C::f);
#define RX_STATIC(C, f) ::engine::detail::add_static(#C, #f, &C::f);

// Registers C under its name as written here. The name is also pasted into a variable name, so C
// must be a plain identifier without `::`, and the macro can appear once per class in a source
// file. The field list may be empty.
#define ENGINE_COMPONENT(C, ...)                                                  \
    [[maybe_unused]] static const bool RX_CAT(rx_component_, C) = [] {            \
        auto& info = ::engine::Registry::instance().declare<C>(#C);               \
        RX_FOR_EACH(RX_FIELD, C, __VA_ARGS__)                                     \
        (void)info;                                                               \
        return true;                                                              \
    }();
// Both classes are passed on as strings, so the compiler does not check that B exists or is a base
// of C.
#define ENGINE_COMPONENT_BASE(C, B)                                               \
    [[maybe_unused]] static const bool RX_CAT(rx_base_, C) = [] {                 \
        ::engine::Registry::instance().set_base(#C, #B);                          \
        return true;                                                              \
    }();
#define ENGINE_EXEC_ORDER(C, N)                                                   \
    [[maybe_unused]] static const bool RX_CAT(rx_order_, C) = [] {                \
        ::engine::Registry::instance().set_order(#C, N);                          \
        return true;                                                              \
    }();
// The methods must be non-const and take at most one argument, whose type FieldTraits or the
// pointer case of ArgTraits can read.
#define ENGINE_METHODS(C, ...)                                                    \
    [[maybe_unused]] static const bool RX_CAT(rx_methods_, C) = [] {              \
        auto& info = ::engine::Registry::instance().declare_raw(#C, typeid(C));   \
        RX_FOR_EACH(RX_METHOD, C, __VA_ARGS__)                                    \
        return true;                                                              \
    }();
// C serves only as the owner's name and to reach the variables, so it need not be a component.
#define ENGINE_STATICS(C, ...)                                                    \
    [[maybe_unused]] static const bool RX_CAT(rx_statics_, C) = [] {              \
        RX_FOR_EACH(RX_STATIC, C, __VA_ARGS__)                                    \
        return true;                                                              \
    }();
