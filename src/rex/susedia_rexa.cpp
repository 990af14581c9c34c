/*
 * Reaches fields and operations of other components by name, through the class information each
 * component carries. The readers share one lookup, take the value as JSON and check its type
 * before converting, so a mismatch gives the fallback. The writers use the same lookup and do
 * nothing when it fails. Sounds go another way, through the child objects of the player.
 */
#include "rex/susedia_rexa.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace susedia_rexa {

void zahraj_shot(engine::Object* gramec, std::string_view zvuk) {
    // A null player, a missing child and a child without an audio source all end in the same log
    // line.
    engine::Object* o = gramec ? gramec->child(zvuk) : nullptr;
    auto* src = o ? o->get_component<engine::AudioSource>() : nullptr;
    if (!src) {
        engine::log::error("<color=red>no sound \"" + std::string(zvuk) + "\" under " +
                           (gramec ? gramec->path() : std::string("(no gramec)")) + "</color>");
        return;
    }
    src->play_one_shot(1);
}

namespace {
// Null stands for a null component, a class without registered information or an unknown field
// name, so callers need a single test.
const engine::FieldInfo* field(const engine::Component* c, std::string_view pole) {
    if (!c || !c->class_info()) return nullptr;
    return c->class_info()->field(pole);
}
}  // namespace

bool pole_bool(const engine::Component* c, std::string_view pole) {
    const engine::FieldInfo* f = field(c, pole);
    if (!f) return false;
    engine::Json j = f->get(*c);
    return j.is_boolean() && j.get<bool>();
}

engine::Vec2 pole_vec2(const engine::Component* c, std::string_view pole) {
    const engine::FieldInfo* f = field(c, pole);
    if (!f) return {0, 0};
    engine::Json j = f->get(*c);
    // Elements past the second are ignored: [1, 2, 3] reads as (1, 2).
    if (!j.is_array() || j.size() < 2) return {0, 0};
    return {j[0].get<float>(), j[1].get<float>()};
}

engine::Object* pole_objekt(const engine::Component* c, std::string_view pole) {
    const engine::FieldInfo* f = field(c, pole);
    // Without this check a plain text field would be taken for a path and could find an unrelated
    // object.
    if (!f || f->type != "object") return nullptr;
    // A reference reads back as its object's path.
    engine::Json j = f->get(*c);
    return j.is_string() ? engine::find_any(j.get<std::string>()) : nullptr;
}

void nastav_pole_bool(engine::Component* c, std::string_view pole, bool hodnota) {
    const engine::FieldInfo* f = field(c, pole);
    if (f) f->set(*c, hodnota, nullptr);
}

}  // namespace susedia_rexa

namespace susedia_rexa {

float pole_float(const engine::Component* c, std::string_view pole, float inak) {
    const engine::FieldInfo* f = field(c, pole);
    if (!f) return inak;
    engine::Json j = f->get(*c);
    // Whole numbers are accepted too, while a bool is not a number in JSON and gives the fallback.
    return j.is_number() ? j.get<float>() : inak;
}

void nastav_pole_float(engine::Component* c, std::string_view pole, float hodnota) {
    const engine::FieldInfo* f = field(c, pole);
    if (f) f->set(*c, hodnota, nullptr);
}

bool zavolaj(engine::Component* c, std::string_view operacia) {
    // False can mean that the operation does not exist or that the call itself returned false.
    if (!c || !c->class_info() || !c->class_info()->method(operacia)) return false;
    return engine::get().call(*c, operacia);
}

}  // namespace susedia_rexa
