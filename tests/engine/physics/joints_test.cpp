// Joints: when they are made, what they hold, and the fixture machines.
#include <cmath>
#include <functional>

#include "physics_scene.hpp"

using namespace engine;
using ps::obj;

namespace {

// Drives joint components through real physics steps and reads back the poses the bodies end up
// in. A test loads a scene, steps so that its joints get connected, disturbs the bodies with
// velocities, torques or impulses, steps again and compares positions, angles and anchors with
// values worked out by hand. Scenes come from JSON fixture files or from the ps builders. Bodies
// and joints are looked up by object path after each load.
class Joints : public PhysicsTest {
public:
    // ASSERT_TRUE needs a void function, and a failure leaves just this helper, not the test that
    // called it.
    void load_fixture(const std::string& name) {
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture(name), &err)) << err;
    }
    // Length of the linear velocity in units per second. The path must name an object with a
    // Rigidbody2D, since the looked-up pointer is dereferenced unchecked.
    float speed(const std::string& path) {
        Vec2 v = body(path)->velocity();
        return std::sqrt(v.x * v.x + v.y * v.y);
    }
};

// Key list for the second argument of ps::rb, which adds the comma before it. With no weight and
// no angular drag, the joint and the test's own pushes govern the motion.
const char* kNoGravity = "\"gravity_scale\": 0, \"angular_drag\": 0";

}  // namespace

TEST_F(Joints, WheelJointCarClimbsATenDegreeSlope) {
    load_fixture("physics_car.json");
    step(1);
    auto wheels = find("auto")->get_components<WheelJoint2D>();
    ASSERT_EQ(wheels.size(), 2u);
    for (auto* w : wheels) EXPECT_TRUE(w->is_connected());
    // Ten seconds of driving at 60 steps per second.
    step(600);
    Vec2 p = pos("auto");
    EXPECT_GT(p.x, 10);  // well up the slope
    // Height of a 10 degree slope through the origin below the car: at x = 10 it is about 1.76, so
    // the car must then sit between 1.76 and 3.26.
    float ground_y = p.x * std::tan(10 * 3.14159265f / 180);
    EXPECT_GT(p.y, ground_y);
    EXPECT_LT(p.y, ground_y + 1.5f);
    EXPECT_NEAR(body("auto")->rotation(), 10, 3);  // lying along the slope
    EXPECT_LT(wheels[0]->joint_speed(), -300);     // the motor drives the wheel clockwise
}

TEST_F(Joints, HingeChainRagdollComesToRest) {
    load_fixture("physics_ragdoll.json");
    body("ragdoll/torso")->set_velocity({3, 2});
    body("ragdoll/torso")->set_angular_velocity(200);
    step(300);
    for (const char* part : {"torso", "head", "arm_l", "arm_r", "leg_l", "leg_r"}) {
        std::string path = std::string("ragdoll/") + part;
        SCOPED_TRACE(path);
        EXPECT_LT(speed(path), 0.05f);
        // Angular velocity is in degrees per second, so the 0.05 rad/s bound is multiplied by
        // 57.3, giving about 2.9.
        EXPECT_LT(std::fabs(body(path)->angular_velocity()), 0.05f * 57.3f);
        EXPECT_GT(pos(path).y, 0);
    }
    // Still in one piece: every limb is near its place on the torso.
    for (auto* h : find("ragdoll")->get_components_in_children<HingeJoint2D>()) {
        EXPECT_TRUE(h->is_connected());
        // Each anchor is stored in its own body's local space. Mapped to world space, the two
        // should meet in one point, and their gap shows how far the limb has drifted.
        Vec3 a = h->object()->transform_point(Vec3(h->anchor, 0));
        Vec3 b = h->connected_body->object()->transform_point(Vec3(h->connected_anchor, 0));
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 0.05f) << h->object()->name();
    }
}

TEST_F(Joints, HingeTakesItsRestPoseWhenItIsCreated) {
    // The kinematic torso isn't turned by the arm's pull, so its angle stays 0 in the sums below.
    // The joint is written as raw JSON because ps::comp has no place for the "enabled" key.
    load(ps::list({obj("torso", {0, 0}, {ps::rb("kinematic"), ps::box({1, 1})}),
                   obj("arm", {1, 0},
                       {ps::rb("dynamic", kNoGravity), ps::box({1, 0.2f}),
                        "{\"type\": \"HingeJoint2D\", \"enabled\": false, \"fields\": {\"connected_body\": \"@torso\", "
                        "\"anchor\": [-0.5, 0], \"use_limits\": true, \"lower_angle\": -10, \"upper_angle\": 10}}"},
                       "\"rotation\": [0, 0, 30]")}));
    auto* h = get<HingeJoint2D>("arm");
    step(5);
    EXPECT_FALSE(h->is_connected());
    // Enabled at the moment of death: the pose of that moment is its rest pose.
    h->set_enabled(true);
    step(1);
    ASSERT_TRUE(h->is_connected());
    // The reference is connected angle minus own angle at creation: 0 - 30 = -30. The joint angle
    // is measured from it, so it starts at 0.
    EXPECT_NEAR(h->reference_angle(), -30, 0.01f);
    EXPECT_NEAR(h->joint_angle(), 0, 0.01f);
    for (int i = 0; i < 60; ++i) {
        body("arm")->add_torque(20);
        step(1);
    }
    // Positive torque makes the joint angle fall, so the lower limit is the one that stops it: (0
    // - 40) - (-30) = -10.
    EXPECT_NEAR(body("arm")->rotation(), 40, 1.0f);  // held at the limit, 10 past the rest pose
    EXPECT_NEAR(h->joint_angle(), -10, 1.0f);        // connected minus own: the arm turned the other way
    // Limits written at run time apply at the next step.
    h->lower_angle = -20;
    for (int i = 0; i < 60; ++i) {
        body("arm")->add_torque(20);
        step(1);
    }
    // The reference is still -30, so the new limit allows (0 - 50) - (-30) = -20.
    EXPECT_NEAR(body("arm")->rotation(), 50, 1.0f);
    // Disabled and enabled again, it takes the pose of that moment.
    h->set_enabled(false);
    // A step has to run while the joint is disabled, so that the physics sees it gone before it
    // comes back.
    step(1);
    h->set_enabled(true);
    step(1);
    EXPECT_NEAR(h->joint_angle(), 0, 0.01f);
    // The reference has moved from -30 to 0 - 50 = -50, which is why the joint angle reads 0 again
    // although the arm hasn't turned back.
    EXPECT_NEAR(h->reference_angle(), -50, 1.0f);
}

TEST_F(Joints, ConnectedBodyDestroyedReadsNoneAndTheJointHoldsOn) {
    // The arm's anchor, one unit left of its centre at (1, 0), falls on the wheel's centre at the
    // origin.
    load(ps::list({obj("wheel", {0, 0}, {ps::rb("dynamic", kNoGravity), ps::circle(0.3f)}),
                   obj("arm", {1, 0},
                       {ps::rb("dynamic", kNoGravity), ps::box({1, 0.2f}),
                        ps::comp("HingeJoint2D", "\"connected_body\": \"@wheel\", \"anchor\": [-1, 0]")})}));
    step(2);
    auto* h = get<HingeJoint2D>("arm");
    ASSERT_TRUE(h->is_connected());
    eng->destroy(find("wheel"));
    step(1);
    EXPECT_EQ(h->connected_body.get(), nullptr);
    step(1);
    EXPECT_TRUE(h->is_connected());
    body("arm")->set_velocity({0, 3});
    step(60);
    // The arm's own anchor in world space; it must stay at the origin while the arm turns about
    // it.
    Vec3 pivot = find("arm")->transform_point(Vec3(-1, 0, 0));
    EXPECT_NEAR(pivot.x, 0, 0.02f);  // swings round where the wheel was
    EXPECT_NEAR(pivot.y, 0, 0.02f);
}

TEST_F(Joints, FlippingABodyMirrorsItsJointAnchors) {
    load(ps::list({obj("car", {0, 0},
                       {ps::rb("dynamic", kNoGravity), ps::box({2, 0.5f}),
                        ps::comp("HingeJoint2D", "\"connected_body\": \"@car/wheel\", \"anchor\": [1.5, 0]")},
                       "", {obj("wheel", {1.5f, 0}, {ps::rb("dynamic", kNoGravity), ps::circle(0.3f)})})}));
    step(2);
    // Half a turn about the y axis mirrors x, so the anchor at 1.5 has to act at -1.5.
    find("car")->set_euler(Vec3(0, 180, 0));
    step(60);
    EXPECT_NEAR(pos("car/wheel").x, -1.5f, 0.01f);
    // An anchor left on the old side would be 3 units from the mirrored wheel, and the joint would
    // drag both bodies towards each other, moving the car off 0.
    EXPECT_NEAR(pos("car").x, 0, 0.01f);
    EXPECT_TRUE(get<HingeJoint2D>("car")->is_connected());
}

TEST_F(Joints, EachKindHoldsWhatItShould) {
    struct Case {
        const char* what;
        std::string joint;  // a component on "thing", a dynamic box at (0, -2)
        Vec2 velocity;
        int steps;
        // Gets the fixture as a plain Joints&, so the helpers it calls must be public: a test body
        // can't reach protected members through the base type.
        std::function<void(Joints&)> check;
    };
    const Case cases[] = {
        {"slider with motor and limits",
         ps::comp("SliderJoint2D",
                  "\"angle\": 90, \"use_motor\": true, \"motor_speed\": 2, \"max_motor_force\": 1000, "
                  "\"use_limits\": true, \"lower_translation\": 0, \"upper_translation\": 3"),
         {2, 0},
         180,
         [](Joints& t) {
             // At 90 degrees the axis is vertical, so the sideways start velocity is blocked. The
             // motor could cover 6 units in 3 seconds, but the upper limit stops it at 3: y = -2 +
             // 3 = 1.
             EXPECT_NEAR(t.pos("thing").x, 0, 0.01f);
             EXPECT_NEAR(t.pos("thing").y, 1, 0.02f);
             EXPECT_NEAR(t.get<SliderJoint2D>("thing")->joint_translation(), 3, 0.02f);
         }},
        {"distance joint as a pendulum",
         ps::comp("DistanceJoint2D", "\"auto_configure_connected_anchor\": false, \"connected_anchor\": [0, 0]"),
         {2, 0},
         120,
         [](Joints& t) {
             Vec2 p = t.pos("thing");
             EXPECT_NEAR(std::hypot(p.x, p.y), 2, 0.01f);
             // The length wasn't given; it was measured from the start pose, (0, -2) to the anchor
             // at the origin.
             EXPECT_NEAR(t.get<DistanceJoint2D>("thing")->distance, 2, 1e-4f);
         }},
        {"rope: distance at most",
         ps::comp("DistanceJoint2D",
                  "\"auto_configure_connected_anchor\": false, \"connected_anchor\": [0, 0], "
                  "\"auto_configure_distance\": false, \"distance\": 3, \"max_distance_only\": true"),
         {2, 0},
         120,
         [](Joints& t) {
             Vec2 p = t.pos("thing");
             EXPECT_NEAR(std::hypot(p.x, p.y), 3, 0.02f);  // fell until the rope went taut
         }},
        {"spring settles a little below its length",
         ps::comp("SpringJoint2D",
                  "\"auto_configure_connected_anchor\": false, \"connected_anchor\": [0, 0], \"frequency\": 3, "
                  "\"damping_ratio\": 1"),
         {0, 3},
         300,
         [](Joints& t) {
             // The rest length is the starting distance of 2, so the sag of 0.028 puts the box
             // near -2.028. The upward kick has died out by then.
             float y = t.pos("thing").y;
             EXPECT_LT(y, -2.01f);  // sags under gravity: 9.81 / (2 pi 3)^2 = 0.028
             EXPECT_GT(y, -2.05f);
             EXPECT_LT(t.speed("thing"), 0.05f);
         }},
        {"target joint pulls to its target",
         ps::comp("TargetJoint2D", "\"auto_configure_target\": false, \"target\": [3, 1], \"max_force\": 500"),
         {2, 0},
         180,
         [](Joints& t) {
             EXPECT_NEAR(t.pos("thing").x, 3, 0.05f);
             EXPECT_NEAR(t.pos("thing").y, 1, 0.05f);
         }},
        {"fixed joint to the world holds against gravity",
         ps::comp("FixedJoint2D"),
         {2, 0},
         120,
         [](Joints& t) {
             // With no connected body named, the box is welded to the world where it started,
             // despite the sideways velocity.
             EXPECT_NEAR(t.pos("thing").y, -2, 0.01f);
             EXPECT_NEAR(t.body("thing")->rotation(), 0, 0.2f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(ps::list({obj("thing", {0, -2}, {ps::rb(), ps::box({0.5f, 0.5f}), c.joint})}));
        // Set before the first step, so the box is still at (0, -2) when stepping begins.
        body("thing")->set_velocity(c.velocity);
        step(c.steps);
        c.check(*this);
    }
}

TEST_F(Joints, FixedJointWeldsTwoBodies) {
    load(ps::list(
        {ps::ground(), obj("a", {0, 0.5f}, {ps::rb(), ps::box({1, 1})}),
         obj("b", {0, 1.5f}, {ps::rb(), ps::box({1, 1}), ps::comp("FixedJoint2D", "\"connected_body\": \"@a\"")})}));
    step(2);
    // Both impulses go to a alone, so b can follow only through the weld.
    body("a")->add_impulse({0, 8});
    body("a")->add_angular_impulse(0.3f);
    step(40);
    // However they flew and landed, b sits one unit above a in a's frame.
    Vec3 local = find("a")->inverse_transform_point(find("b")->position());
    EXPECT_NEAR(local.x, 0, 0.02f);
    EXPECT_NEAR(local.y, 1, 0.02f);
}

TEST_F(Joints, TheSameRunGivesTheSamePoses) {
    auto run = [&] {
        load_fixture("physics_ragdoll.json");
        body("ragdoll/torso")->set_velocity({3, 2});
        body("ragdoll/torso")->set_angular_velocity(200);
        std::vector<float> poses;
        for (int i = 0; i < 6; ++i) {
            step(20);
            // Sampling all six parts every 20 steps also catches runs that part midway and end up
            // alike.
            for (const char* part : {"torso", "head", "arm_l", "arm_r", "leg_l", "leg_r"}) {
                Vec2 p = pos(std::string("ragdoll/") + part);
                poses.push_back(p.x);
                poses.push_back(p.y);
            }
        }
        return poses;
    };
    auto first = run();
    // Exact float equality, with no tolerance: the second run reloads the fixture and must repeat
    // all 72 numbers.
    EXPECT_EQ(run(), first);
}
