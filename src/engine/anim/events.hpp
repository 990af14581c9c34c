#pragma once
// Delivery of clip events: the event's operation is called on every component
// of the animated object that has it (disabled ones too, as a message would
// reach them). An event nobody receives is reported once per clip and name.
#include <set>
#include <string>

#include "engine/anim/clip.hpp"

namespace engine {

class Object;

void send_clip_event(Object& o, const AnimationClip& clip, const ClipEvent& e, std::set<std::string>& warned);

}  // namespace engine
