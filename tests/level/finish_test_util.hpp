#pragma once
// A level with the rex on a stretch of ground, for the pieces on the way to
// the finish: the rex's mouth can be made to hold a person (a mouth with the
// state "huba_panko", and a stand-in swallow that counts and pays 250).
#include <string>

#include "common/test_util.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics.hpp"
#include "level/level_test_util.hpp"
#include "rex/dino_controller.hpp"

namespace finishtest {

inline std::string rex_on_ground(const std::string& extra = "") {
    std::string s = R"({"prefab": "rex/kukatko", "position": [4, 2]},
        {"prefab": "rex/trex", "position": [0, 0.02], "components": [{"type": "test_prehltnutie"}],
         "modify": {"trex_anim/hips/spine/neck/head":
                    {"components": [{"type": "Animator", "fields": {"controller": "./anims/huba_drzi"}}]}}},
        {"name": "zem", "tag": "poda", "layer": "poda",
         "components": [{"type": "EdgeCollider2D", "fields": {"points": [[-40, 0], [40, 0]]}}]})";
    return extra.empty() ? s : s + ", " + extra;
}

}  // namespace finishtest

class FinishTest : public LevelTest {
public:
    void load_with_rex(const std::string& name, const std::string& extra = "") {
        dir.write("anims/huba_drzi.controller.json", testutil::read_file(testutil::fixture("anims/huba_drzi.controller.json")));
        load_level(name, finishtest::rex_on_ground(extra));
    }
    dino_controller& rex() { return *find("trex")->get_component<dino_controller>(); }
    // Puts the rex's body at x (standing on the ground), at rest.
    void put_rex(float x) {
        auto* rb = find("trex")->get_component<engine::Rigidbody2D>();
        rb->set_position({x, rb->position().y});
        rb->set_velocity({0, 0});
    }
    void hold_mouth_full() { rex().anim_huba->play("huba_panko"); }
    // Keys held over the next frames.
    void script(const std::string& lines) {
        eng->system<engine::InputSystem>()->set_script(std::make_shared<engine::InputScript>(
            engine::InputScript::parse("rexdays-input 1\n" + lines, "test script")));
    }
    int frame() const { return int(eng->time().frame_count()); }
};
