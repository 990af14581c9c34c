// Rigid bodies: poses between physics and transforms, forces, constraints.
#include <cmath>
#include <functional>

#include "physics_scene.hpp"

using namespace engine;
using ps::obj;

namespace {
// Checks how a rigid body and its object's transform keep in step, and what forces, constraints
// and fields written at run time do to it. Each test loads a scene put together from the ps
// helpers and advances it with step, one step being a sixtieth of a second. pos reads the object's
// place and body gives the component, so looking at both shows whether a pose travelled from
// physics to the object or the other way.
class Bodies : public PhysicsTest {};
}  // namespace

// Sleeping is turned off so that the solver works on the box in all 600 measured steps. A sleeping
// box would hold still by itself and prove nothing.
TEST_F(Bodies, BoxRestingOnGroundStaysPut) {
    load(ps::list({ps::ground(), obj("box", {0, 0.5f}, {ps::rb("dynamic", "\"can_sleep\": false"), ps::box({1, 1})})}));
    // Half a second to settle; the start pose is taken after it, so the first give at the contact
    // does not count as drift.
    step(30);
    Vec2 start = pos("box");
    float drift = 0, turn = 0;
    for (int i = 0; i < 600; ++i) {
        step(1);
        Vec2 p = pos("box");
        // Keeps the largest deviation, not the last, so a wobble that comes back to the start is
        // seen as well.
        drift = std::max(drift, std::max(std::fabs(p.x - start.x), std::fabs(p.y - start.y)));
        turn = std::max(turn, std::fabs(body("box")->world_angle()));
    }
    EXPECT_LT(drift, 0.01f);
    EXPECT_LT(turn, 0.1f);
    EXPECT_NEAR(start.y, 0.5f, 0.02f);
}

// A force must be used once and then cleared. Kept, it would add another 1 unit/s in each of the
// five later steps; lost, it would leave the speed at 0.
TEST_F(Bodies, ForceAddedInAFrameActsInExactlyOneStep) {
    load(ps::list({obj("box", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0, \"mass\": 2"), ps::box({1, 1})})}));
    // Brings the loaded body into the world before made is created, so the two stand for the two
    // cases.
    step(1);
    // On a body in the world, and on one made this frame that is built at the step.
    Object* made = eng->create_object("made");
    auto* late = made->add_component<Rigidbody2D>();
    late->gravity_scale = 0;
    late->mass = 2;
    made->add_component<BoxCollider2D>();
    // For late the force has to wait with the component until its body is built.
    for (Rigidbody2D* rb : {body("box"), late}) rb->add_force({120, 0});
    step(1);
    for (Rigidbody2D* rb : {body("box"), late}) EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);  // 120 / 2 / 60
    step(5);
    for (Rigidbody2D* rb : {body("box"), late}) EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    // Impulses change the velocity at once.
    body("box")->add_impulse({4, 0});
    // The 1 it had plus 4 / 2 makes 3, read without a step in between.
    EXPECT_NEAR(body("box")->velocity().x, 3.0f, 1e-5f);
}

// The object's pose is written between two steps, and the body must take it over before it moves
// on. If the body's own pose won, the tween's tilt and the new height would be lost.
TEST_F(Bodies, WritingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    load(ps::list(
        {obj("box", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0, \"freeze_rotation\": true"), ps::box({1, 1})})}));
    body("box")->set_velocity({3, 0});
    step(10);
    find("box")->set_position(Vec3(0, 5, 0));
    find("box")->set_euler(Vec3(0, 0, 20));  // a tween tilting the body
    step(1);
    // The write put x back to 0 and so dropped the ten steps already travelled; the one step after
    // it adds 3 / 60 = 0.05.
    EXPECT_NEAR(pos("box").x, 3.0f / 60, 1e-4f);
    EXPECT_NEAR(pos("box").y, 5, 1e-4f);
    EXPECT_NEAR(body("box")->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(body("box")->world_angle(), 20, 1e-3f);
    EXPECT_NEAR(find("box")->euler().z, 20, 1e-3f);
    // Its shape went along.
    EXPECT_NEAR(collider("box")->bounds().center().y, 5, 1e-3f);
}

// Physics moves the two bodies independently, but their transforms are nested. The parent's shift
// and turn would drag the child along unless the child's local pose is worked out again from the
// parent's new one.
TEST_F(Bodies, ChildBodyKeepsItsWorldPoseWhileItsParentBodyMoves) {
    load(ps::list(
        {obj("parent", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0, \"angular_drag\": 0"), ps::box({1, 1})}, "",
             {obj("child", {3, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::box({1, 1})})})}));
    body("parent")->set_velocity({-5, 0});
    body("parent")->set_angular_velocity(90);
    step(30);
    // Half a second at -5 units/s and 90 degrees a second gives -2.5 and 45.
    EXPECT_NEAR(pos("parent").x, -2.5f, 1e-3f);
    EXPECT_NEAR(body("parent")->rotation(), 45, 0.01f);
    // Parents are written first, so the child's transform holds its own world pose.
    EXPECT_NEAR(pos("parent/child").x, 3, 1e-3f);
    EXPECT_NEAR(pos("parent/child").y, 0, 1e-3f);
    EXPECT_NEAR(find("parent/child")->euler().z, 0, 0.01f);
    EXPECT_NEAR(body("parent/child")->position().x, 3, 1e-3f);
    // Moving a parent that has no body moves the bodies under it.
    load(ps::list({obj("holder", {0, 0}, {}, "",
                       {obj("box", {1, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::box({1, 1})})})}));
    step(1);
    find("holder")->set_position(Vec3(10, 0, 0));
    step(1);
    // holder has no body, so its move reaches the box only through the hierarchy: 10 + 1 = 11.
    EXPECT_NEAR(body("holder/box")->position().x, 11, 1e-4f);
}

// rotation() follows the object's own z angle and world_angle() the turn seen in the world. They
// agree on the plain object and have opposite signs on the mirrored one, and both run on past a
// full turn.
TEST_F(Bodies, RotationIsTheObjectsOwnZAngleAndIsNotWrapped) {
    load(ps::list(
        {obj("right", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0, \"angular_drag\": 0"), ps::box({1, 1})}),
         obj("left", {5, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0, \"angular_drag\": 0"), ps::box({1, 1})},
             "\"rotation\": [0, 180, 0]")}));
    body("right")->set_angular_velocity(360);
    body("left")->set_angular_velocity(90);
    step(120);
    // Two full turns read 720; the transform itself reads 0.
    EXPECT_NEAR(body("right")->rotation(), 720, 0.05f);
    EXPECT_NEAR(body("right")->world_angle(), 720, 0.05f);
    // Adding half a degree moves the wrap point away from 0. A reading of 359.98 becomes 360.48,
    // wraps to 0.48 and ends as -0.02, where the plain value would look far from 0.
    EXPECT_NEAR(std::fmod(find("right")->euler().z + 0.5f, 360.0f) - 0.5f, 0, 0.05f);
    // A mirrored body turns its z angle the other way round in the world.
    EXPECT_NEAR(body("left")->rotation(), 180, 0.05f);
    EXPECT_NEAR(body("left")->world_angle(), -180, 0.05f);
    EXPECT_NEAR(find("left")->euler().y, 180, 0.01f);
    EXPECT_NEAR(find("left")->euler().z, 180, 0.05f);
    EXPECT_NEAR(body("left")->angular_velocity(), 90, 0.01f);
    // Torque and relative force follow the same convention.
    body("left")->set_angular_velocity(0);
    body("left")->set_rotation(0);
    body("left")->add_torque(50);
    body("left")->add_relative_force({60, 0});
    step(1);
    EXPECT_GT(body("left")->angular_velocity(), 0);
    // With the angle at 0, a relative force along +x pushes towards +x in the world, even though
    // the object is mirrored.
    EXPECT_GT(body("left")->velocity().x, 0);
}

// Gravity, a sideways push and a torque act on each box, so a free one moves in all three ways and
// a frozen axis stands out. The last row freezes nothing and shows that the thresholds can be
// reached.
TEST_F(Bodies, FrozenAxesAndRotation) {
    struct Case {
        const char* fields;
        bool x_moves, y_moves, turns;
    };
    const Case cases[] = {
        {"\"freeze_x\": true", false, true, true},
        {"\"freeze_y\": true", true, false, true},
        {"\"freeze_x\": true, \"freeze_y\": true", false, false, true},
        {"\"freeze_rotation\": true", true, true, false},
        {"\"can_sleep\": true", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        load(ps::list({obj("box", {0, 5}, {ps::rb("dynamic", c.fields), ps::box({1, 1})})}));
        step(1);
        for (int i = 0; i < 30; ++i) {
            // Force and torque last for one step, so they are given again before each.
            body("box")->add_force({30, 0});
            body("box")->add_torque(5);
            step(1);
        }
        Vec2 p = pos("box");
        // Comparing two truth values checks both directions: a free axis must pass the threshold
        // and a frozen one must stay under it.
        EXPECT_EQ(std::fabs(p.x) > 0.05f, c.x_moves) << p.x;
        EXPECT_EQ(std::fabs(p.y - 5) > 0.05f, c.y_moves) << p.y;
        EXPECT_EQ(std::fabs(body("box")->rotation()) > 1, c.turns) << body("box")->rotation();
    }
    // Freezing at run time holds the body where it is then.
    load(ps::list({obj("box", {0, 5}, {ps::rb(), ps::box({1, 1})})}));
    step(20);
    float y = pos("box").y;
    body("box")->freeze_y = true;
    body("box")->set_velocity({0, 0});
    step(30);
    EXPECT_NEAR(pos("box").y, y, 0.01f);
}

// Covers a kinematic body, the switch to dynamic and what mass does. The switch has to count at
// once: had add_force still met a kinematic body, the force would have been ignored like the 500
// before it.
TEST_F(Bodies, BodyTypesAndSwitchingThem) {
    load(ps::list({obj("held", {0, 5}, {ps::rb("kinematic"), ps::box({1, 1})}),
                   obj("mover", {5, 50}, {ps::rb("kinematic"), ps::box({1, 1})})}));
    body("held")->add_force({0, 500});
    step(30);
    EXPECT_NEAR(pos("held").y, 5, 1e-5f);  // no gravity, no forces
    // Made dynamic, it falls, and a force given in the same breath counts (a ragdoll's start).
    body("held")->set_kinematic(false);
    body("held")->add_force({600, 0});
    step(30);
    EXPECT_LT(pos("held").y, 4);
    EXPECT_GT(body("held")->velocity().x, 9);
    // A kinematic body moved to a point gets there in one step and stops.
    body("mover")->move_position({6, 50});
    step(1);
    EXPECT_NEAR(pos("mover").x, 6, 1e-4f);
    // Covering 1 unit in one step takes 60 units/s; any of that left over would carry the body
    // past its goal.
    EXPECT_NEAR(body("mover")->velocity().x, 0, 1e-6f);
    // Mass decides what an impulse does.
    load(ps::list({obj("heavy", {0, 0}, {ps::rb("dynamic", "\"mass\": 4, \"gravity_scale\": 0"), ps::box({1, 1})})}));
    step(1);
    body("heavy")->add_impulse({2, 0});
    // 2 / 4 = 0.5 units/s.
    EXPECT_NEAR(body("heavy")->velocity().x, 0.5f, 1e-5f);
}

TEST_F(Bodies, StoppingSimulationTakesTheBodyOutAndBringsItBackWithItsPose) {
    load(ps::list({ps::ground(), obj("box", {0, 3}, {ps::rb(), ps::box({1, 1})})}));
    step(10);
    body("box")->simulated = false;
    // The flag takes effect in a step, so the resting place is read after this one.
    step(1);
    Vec2 at = pos("box");
    step(30);
    EXPECT_EQ(pos("box").y, at.y);
    EXPECT_FALSE(body("box")->is_simulating());
    // The ray goes down the line the box is on. It may well hit the ground below, so the check is
    // only that the hit is not the box.
    EXPECT_FALSE(physics::raycast({0, 10}, {0, -1}, 20, physics::kAllLayers).collider == collider("box"));
    // Moved while out of the world, it comes back where it was put.
    find("box")->set_position(Vec3(4, 2, 0));
    body("box")->simulated = true;
    step(120);
    EXPECT_NEAR(pos("box").x, 4, 1e-3f);
    EXPECT_NEAR(pos("box").y, 0.5f, 0.03f);
}

TEST_F(Bodies, SpeedIsCappedPerStep) {
    load(ps::list({obj("shot", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::circle(0.1f)})}));
    // Without the cap, 300 / 60 would carry it 5 units in the step.
    body("shot")->set_velocity({300, 0});
    step(1);
    // Box2D moves a body at most 2 units a step: 120 units/s at 60 steps a second.
    EXPECT_NEAR(pos("shot").x, physics::kMaxStepTranslation, 1e-4f);
}

// All cases share one start, a box sliding right at 4 units/s. Each then writes fields on the live
// body and looks at the result a second later. The functions capture nothing and receive the test
// as an argument to reach its helpers.
TEST_F(Bodies, FieldsWrittenAtRunTimeTakeEffect) {
    struct Case {
        const char* what;
        std::string extra;  // more components on "thing", a box sliding right at 4 units/s on the ground
        std::function<void(Bodies&)> change;
        std::function<void(Bodies&)> check;
    };
    const Case cases[] = {
        {"friction 0: it keeps sliding", "", [](Bodies& t) { t.collider("thing")->friction = 0; },
         [](Bodies& t) { EXPECT_NEAR(t.body("thing")->velocity().x, 4, 0.01f); }},
        {"friction 1: it stops", "", [](Bodies& t) { t.collider("thing")->friction = 1; },
         [](Bodies& t) { EXPECT_NEAR(t.body("thing")->velocity().x, 0, 0.01f); }},
        {"bounciness 1: dropped, it bounces back up", "",
         [](Bodies& t) {
             t.collider("thing")->bounciness = 1;
             t.find("thing")->set_position(Vec3(0, 3, 0));
             t.body("thing")->set_velocity({0, 0});
         },
         [](Bodies& t) { EXPECT_GT(t.pos("thing").y, 1.5f); }},
        {"a constant force pushes it up and along", ps::comp("ConstantForce2D", "\"force\": [0, 15], \"torque\": 0"),
         [](Bodies& t) { t.collider("thing")->friction = 0; },
         [](Bodies& t) {
             EXPECT_GT(t.pos("thing").y, 2);
             EXPECT_GT(t.body("thing")->velocity().y, 4);
         }},
        {"gravity scale 0 and drag: it floats and slows", "",
         [](Bodies& t) {
             t.body("thing")->gravity_scale = 0;
             // After one second a drag of 2 leaves roughly 4 * e^-2, a little over 0.5 units/s,
             // which is under the limit of 1.
             t.body("thing")->linear_drag = 2;
             t.find("thing")->set_position(Vec3(0, 3, 0));
         },
         [](Bodies& t) {
             EXPECT_NEAR(t.pos("thing").y, 3, 1e-3f);
             EXPECT_LT(t.body("thing")->velocity().x, 1);
         }},
        {"turned to a set angle by move_rotation", "",
         [](Bodies& t) {
             t.body("thing")->set_kinematic(true);
             // A kinematic body has no friction to slow it, so the 4 units/s of the shared start
             // would go on for the whole second.
             t.body("thing")->set_velocity({0, 0});
             t.body("thing")->move_rotation(30);
         },
         [](Bodies& t) {
             EXPECT_NEAR(t.body("thing")->rotation(), 30, 0.01f);
             EXPECT_NEAR(t.body("thing")->angular_velocity(), 0, 1e-4f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> comps{ps::rb("dynamic", "\"freeze_rotation\": true"), ps::box({1, 1})};
        if (!c.extra.empty()) comps.push_back(c.extra);
        load(ps::list({ps::ground(200), obj("thing", {0, 0.5f}, comps)}));
        // The constant force is held back until the case's change is made, so the two settling
        // steps are the same for all cases.
        if (auto* f = get<ConstantForce2D>("thing")) f->set_enabled(false);
        step(2);
        // Set after the settling steps, so friction has not slowed the box before the change is
        // made.
        body("thing")->set_velocity({4, 0});
        c.change(*this);
        if (auto* f = get<ConstantForce2D>("thing")) f->set_enabled(true);
        step(60);
        c.check(*this);
    }
}
