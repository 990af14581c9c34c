#pragma once
// Animation tests: clips and controllers written beside the test's scene, so
// "./anims/NAME" in a scene names them.
#include <string>

#include "common/engine_fixture.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"

class AnimTest : public EngineTest {
public:
    // `body` is the clip's keys after the header: R"("loop": true, "curves": [...])".
    void clip(const std::string& name, const std::string& body) {
        dir.write("anims/" + name + ".json", R"({"format": "rexdays-clip", "version": 1, )" + body + "}");
    }
    void controller(const std::string& name, const std::string& body) {
        dir.write("anims/" + name + ".controller.json",
                  R"({"format": "rexdays-controller", "version": 1, )" + body + "}");
    }
    engine::Animator* animator(const std::string& path) {
        engine::Object* o = find(path);
        return o ? o->get_component<engine::Animator>() : nullptr;
    }
    float rot_z(const std::string& path) { return find(path)->local_euler().z; }
    // A scene of one animated object "a" with a child "bone".
    void load_animated(const std::string& controller_name, const std::string& extra_components = "") {
        load(R"([{"name": "a", "components": [{"type": "Animator", "fields": {"controller": "./anims/)" +
             controller_name + R"("}}, {"type": "test_lifecycle", "fields": {"label": "a"}})" + extra_components +
             R"(], "children": [{"name": "bone", "components": [{"type": "test_refs"}]}]}])");
    }
    void seconds(double s) { step(int(s * 60 + 0.5)); }
};
