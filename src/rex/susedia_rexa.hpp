#pragma once
// What the rex reads from its neighbours that are built apart from it: the
// sound player "gramec", the hand cursor, the vehicles' flags and paint,
// switches, passengers and the weapon bars (rockets are reached directly).
// Each goes through the registry by class and field name, so the rex works (quietly without them)
// before those classes exist, and each can be swapped for a direct call once
// they do.
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace susedia_rexa {

// Plays the sound `zvuk` once, layered over what it already plays: the audio
// source of the child of `gramec` named after the sound. A missing sound is
// logged in red with the object's path, and nothing plays.
void zahraj_shot(engine::Object* gramec, std::string_view zvuk);

// A registered field of another class read by name: false / (0, 0) when the
// component is null or has no such field.
bool pole_bool(const engine::Component* c, std::string_view pole);
engine::Vec2 pole_vec2(const engine::Component* c, std::string_view pole);
void nastav_pole_bool(engine::Component* c, std::string_view pole, bool hodnota);
// A registered object field of another class (the mouth trigger's bite
// target), or null.
engine::Object* pole_objekt(const engine::Component* c, std::string_view pole);

}  // namespace susedia_rexa

namespace susedia_rexa {

// A registered float field of another class: `inak` when there is none.
float pole_float(const engine::Component* c, std::string_view pole, float inak);
void nastav_pole_float(engine::Component* c, std::string_view pole, float hodnota);
// Calls a registered operation without arguments, when the class has it.
bool zavolaj(engine::Component* c, std::string_view operacia);

}  // namespace susedia_rexa
