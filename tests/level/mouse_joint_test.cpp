// The debugging drag: the level controller puts it on every body, and the
// mouse then pulls a body by the point where it was pressed.
#include <gtest/gtest.h>

#include <sstream>

#include "level/controls_fixture.hpp"
#include "level/mouse_joint.hpp"

using engine::Vec2;
using engine::Vec3;

class DragTest : public ControlsSceneTest {
public:
    DragTest() { touch = false; }
    std::string mouse_line(int frame, const char* verb, Vec3 world) {
        Vec3 s = camera->world_to_screen_point(world);
        std::ostringstream l;
        l << frame << " " << verb << " " << s.x / float(w) << " " << 1 - s.y / float(h) << "\n";
        return l.str();
    }
};

TEST_F(DragTest, TheMousePullsABodyWhileHeldAndLetsGo) {
    load_sandbox();
    step(90);
    // The camera looks where the rex aims, and the rex aims at the mouse: held
    // still, the script's screen points stay the world points they were.
    cam->target.reset();
    engine::Object* box = eng->create_object("bedna");
    Vec3 at = camera->go().position() + Vec3(5, 2, 0);  // clear of the rex and the ground
    at.z = 0;
    box->set_position(at);
    auto* rb = box->add_component<engine::Rigidbody2D>();
    rb->gravity_scale = 0;
    box->add_component<engine::BoxCollider2D>()->size = {1, 1};
    step(1);
    engine::log::capture(true);
    game().aplikuj_mouse_jointy();
    EXPECT_NE(logged().find("mouse_joint pridany pre "), std::string::npos);
    auto* mj = box->get_component<mouse_joint>();
    ASSERT_NE(mj, nullptr);
    EXPECT_NE(rex->get_component<mouse_joint>(), nullptr);

    // Pressed beside the box: nothing.
    play("0 mouse 0.5 0.5\n" + mouse_line(1, "button left down", at + Vec3(3, 0, 0)) +
         mouse_line(3, "button left up", at + Vec3(3, 0, 0)));
    step(4);
    EXPECT_FALSE(mj->canDrag);
    EXPECT_FALSE(mj->tarJoint);

    // Pressed on it near its corner and pulled two units up.
    Vec3 grip = at + Vec3(0.3f, 0.3f, 0);
    std::string s = mouse_line(0, "mouse", grip) + mouse_line(1, "button left down", grip);
    for (int f = 2; f < 60; ++f) s += mouse_line(f, "mouse", grip + Vec3(0, 2, 0));
    s += mouse_line(60, "button left up", grip + Vec3(0, 2, 0));
    play(s);
    step(2);
    ASSERT_TRUE(mj->canDrag);
    ASSERT_TRUE(mj->tarJoint);
    EXPECT_NEAR(mj->tarJoint->anchor.x, 0.3f, 1e-3f);
    EXPECT_NEAR(mj->tarJoint->anchor.y, 0.3f, 1e-3f);
    step(57);
    // The point it was pressed at has come to the mouse.
    Vec3 held = box->transform_point({0.3f, 0.3f, 0});
    EXPECT_NEAR(held.x, grip.x, 0.1f);
    EXPECT_NEAR(held.y, grip.y + 2, 0.1f);
    step(3);
    EXPECT_FALSE(mj->canDrag);
    EXPECT_FALSE(mj->tarJoint->enabled());
}
