#pragma once
// Animator controllers: parameters, and layers of states joined by
// transitions. Immutable once loaded; each Animator keeps its own run state.
// The file format (assets/anims/NAME.controller.json, "rexdays-controller"
// version 1) is described in docs/formats/clips-and-controllers.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.hpp"

namespace engine {

enum class ParamType : unsigned char { float_, int_, bool_, trigger };
// As a controller file spells it: "float", "int", "bool", "trigger".
const char* param_type_name(ParamType t);

struct ParamDef {
    std::string name;
    ParamType type = ParamType::float_;
    float default_value = 0;  // bools and triggers: 0 or 1
};

struct Condition {
    enum Op : unsigned char { is_true, is_false, gt, lt, ge, le, eq, ne };
    int param = -1;
    Op op = is_true;
    float value = 0;
};

// Which transitions may cut into a running transition.
enum class Interruption : unsigned char { none, source, destination, source_then_destination, destination_then_source };

struct TransitionDef {
    int to = -1;                  // state index in the layer
    std::vector<Condition> conditions;
    bool has_exit_time = false;
    float exit_time = 0;          // normalised time of the state it leaves
    float duration = 0;           // cross-fade, seconds
    float offset = 0;             // normalised start time in the destination
    Interruption interruption = Interruption::none;
    bool to_self = false;         // any-state transitions: may restart the state it is in
};

struct StateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state that writes nothing
    float speed = 1;
    int speed_param = -1;         // a float parameter that multiplies the speed
    std::vector<TransitionDef> transitions;

    float length() const { return clip ? clip->length : 1.0f; }
    bool loops() const { return clip && clip->loop; }
};

struct LayerDef {
    std::string name;
    float weight = 1;
    int default_state = 0;
    std::vector<StateDef> states;
    std::vector<TransitionDef> any_state;

    int state_index(std::string_view n) const;
};

class AnimatorController {
public:
    std::string name;
    std::string file;
    std::vector<ParamDef> params;
    std::vector<LayerDef> layers;

    int param_index(std::string_view n) const;
    int layer_index(std::string_view n) const;
};

// Parses a controller; throws std::runtime_error "LABEL: /json/pointer: reason".
// Clips named by a state come through `load_clip`; inline clip objects are parsed here.
AnimatorController parse_controller(const Json& j, const std::string& label, const std::string& default_name,
                                    const std::function<std::shared_ptr<const AnimationClip>(const std::string&)>& load_clip);

}  // namespace engine
