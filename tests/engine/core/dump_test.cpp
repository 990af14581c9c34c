// What the state dump tells a test beyond the registered fields: each
// animator's state per layer with its normalised time, each rigid body's
// velocity and angular velocity.
#include "common/engine_fixture.hpp"
#include "engine/core/dump.hpp"
#include "engine/physics/physics.hpp"

using namespace engine;

namespace {
class Dump : public EngineTest {};

const Json& component_of(const Json& dump, const std::string& path, const std::string& type) {
    static const Json none;
    for (const auto& o : dump["objects"])
        if (o["path"] == path)
            for (const auto& c : o["components"])
                if (c["type"] == type) return c;
    return none;
}
}  // namespace

TEST_F(Dump, AnimatorStatesAndBodyVelocitiesAreInTheDump) {
    // The fixture's controller lives beside the test scenes.
    std::filesystem::create_directories(dir.path() / "anims");
    std::filesystem::copy_file(testutil::fixture("anims/slide.controller.json"), dir.file("anims/slide.controller.json"));
    load(R"([{"name": "slider", "components": [{"type": "Animator", "fields": {"controller": "./anims/slide"}}]},
             {"name": "box", "position": [0, 5], "components": [{"type": "Rigidbody2D"},
                {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]},
             {"name": "wheel", "components": [{"type": "Rigidbody2D", "fields": {"gravity_scale": 0, "angular_drag": 0}},
                {"type": "CircleCollider2D"}]}])");
    find("wheel")->get_component<Rigidbody2D>()->set_angular_velocity(90);
    step(30);
    Json d = dump_state(*eng);

    const Json& anim = component_of(d, "slider", "Animator");
    ASSERT_TRUE(anim.contains("state")) << anim.dump();
    ASSERT_EQ(anim["state"]["layers"].size(), 1u);
    const Json& layer = anim["state"]["layers"][0];
    EXPECT_EQ(layer["layer"], "base");
    EXPECT_EQ(layer["state"], "slide");
    EXPECT_NEAR(layer["normalized_time"].get<double>(), 0.5 / 100, 1e-6);  // half a second of a 100 s clip
    EXPECT_FALSE(layer.contains("next_state"));

    const Json& box = component_of(d, "box", "Rigidbody2D")["state"];
    EXPECT_NEAR(box["velocity"][0].get<double>(), 0, 1e-6);
    EXPECT_LT(box["velocity"][1].get<double>(), -3);  // half a second of falling
    EXPECT_EQ(box["angular_velocity"], 0.0);
    const Json& wheel = component_of(d, "wheel", "Rigidbody2D")["state"];
    EXPECT_NEAR(wheel["angular_velocity"].get<double>(), 90, 0.5);

    // Components without run-time state of their own dump their fields only.
    EXPECT_FALSE(component_of(d, "box", "BoxCollider2D").contains("state"));
    // The hash covers it: a push that has not moved anything yet changes it.
    find("wheel")->get_component<Rigidbody2D>()->set_velocity({1, 0});
    EXPECT_NE(state_hash(dump_state(*eng)), state_hash(d));
}
