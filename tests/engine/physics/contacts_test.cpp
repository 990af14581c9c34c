// Which contact callbacks arrive where, and when.
#include <functional>

#include "physics_scene.hpp"

using namespace engine;
using ps::obj;
using Strings = std::vector<std::string>;

namespace {

// Checks which contact events reach which object, and in what order. Listeners made by ps::logger
// write label:event:other lines; lines(label) gives those of one object and log() holds them all,
// so a test clears it when only later events matter. contacts(name) gives the listener itself,
// with its counters and the last normal, point and velocity. Changes made between steps are
// followed by at least one step before the log is read, because that is when contacts are worked
// out.
class Contacts : public PhysicsTest {};

// For "none" this is an empty string, meaning a collider without a body. Gravity is off so that
// the pair stays where the table puts it.
std::string body_comp(const std::string& type) { return type == "none" ? "" : ps::rb(type, "\"gravity_scale\": 0"); }

// Leaves out empty strings, so that a row without a body does not put an empty entry into the
// component list.
std::vector<std::string> comps(std::initializer_list<std::string> cs) {
    std::vector<std::string> out;
    for (auto& c : cs)
        if (!c.empty()) out.push_back(c);
    return out;
}

}  // namespace

// Takes pairs of body types and trigger flags with A and B overlapping from the start: boxes 1
// high with centres 0.8 apart share 0.2. A row passes when the first event on each side is of the
// right kind and names the other object, or when both sides stay silent.
TEST_F(Contacts, BodyTypeTable) {
    struct Row {
        const char* a_type;
        bool a_trigger;
        const char* b_type;
        bool b_trigger;
        const char* expect;  // "trigger", "collision" or "none"
    };
    const Row rows[] = {
        // A trigger against a solid B: any moving body on either side is enough.
        {"dynamic", true, "dynamic", false, "trigger"},
        {"dynamic", true, "kinematic", false, "trigger"},
        {"dynamic", true, "none", false, "trigger"},
        {"kinematic", true, "dynamic", false, "trigger"},
        {"kinematic", true, "kinematic", false, "trigger"},
        {"kinematic", true, "none", false, "trigger"},
        {"static", true, "dynamic", false, "trigger"},
        {"static", true, "kinematic", false, "trigger"},
        {"static", true, "none", false, "none"},
        {"none", true, "dynamic", false, "trigger"},
        {"none", true, "kinematic", false, "trigger"},
        {"none", true, "none", false, "none"},
        // Two triggers.
        {"kinematic", true, "kinematic", true, "trigger"},
        {"none", true, "dynamic", true, "trigger"},
        {"none", true, "none", true, "none"},
        // Two solids: one of them must be dynamic.
        {"dynamic", false, "dynamic", false, "collision"},
        {"dynamic", false, "kinematic", false, "collision"},
        {"dynamic", false, "none", false, "collision"},
        {"kinematic", false, "dynamic", false, "collision"},
        {"kinematic", false, "kinematic", false, "none"},
        {"kinematic", false, "none", false, "none"},
        {"static", false, "dynamic", false, "collision"},
        {"static", false, "kinematic", false, "none"},
        {"none", false, "dynamic", false, "collision"},
        {"none", false, "none", false, "none"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.a_type) + (r.a_trigger ? " trigger" : " solid") + " vs " + r.b_type +
                     (r.b_trigger ? " trigger" : " solid"));
        // The log runs on through the whole test, so the lines of the row before have to go.
        log().clear();
        load(ps::list(
            {obj("A", {0, 0}, comps({body_comp(r.a_type), ps::box({1, 1}, r.a_trigger), ps::logger("a")})),
             obj("B", {0, 0.8f}, comps({body_comp(r.b_type), ps::box({1, 1}, r.b_trigger), ps::logger("b")}))}));
        step(3);
        std::string what = r.expect;
        Strings a = lines("a"), b = lines("b");
        if (what == "none") {
            // front() is evaluated only if the check fails, which is when there is an entry to
            // show.
            EXPECT_TRUE(a.empty()) << a.front();
            EXPECT_TRUE(b.empty()) << b.front();
            continue;
        }
        // Ends the test when no event came, because front() below needs an entry.
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        // Only the first line is compared, since solid boxes pushed apart may add more events
        // within the three steps.
        EXPECT_EQ(a.front(), ps::cat("a:", what, "_enter:B"));
        EXPECT_EQ(b.front(), ps::cat("b:", what, "_enter:A"));
    }
}

// car has the body but no collider of its own; bumper and sensor are its shapes. A collision goes
// to the child that was hit and to the body's object, a trigger event to the child alone. That is
// why car hears of wall but not of post.
TEST_F(Contacts, ChildCollidersReportToTheirObjectAndCollisionsAlsoToTheBody) {
    load(ps::list({obj("car", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::logger("car")}, "",
                       {obj("bumper", {1, 0}, {ps::box({0.5f, 0.5f}), ps::logger("bumper")}),
                        obj("sensor", {-1, 0}, {ps::box({0.5f, 0.5f}, true), ps::logger("sensor")})}),
                   obj("wall", {1.45f, 0}, {ps::box({0.5f, 0.5f}), ps::logger("wall")}),
                   obj("post", {-1.3f, 0}, {ps::box({0.5f, 0.5f}), ps::logger("post")})}));
    // The shapes overlap from the start: bumper ends at 1.25 and wall begins at 1.2, so one step
    // is enough.
    step(1);
    EXPECT_EQ(lines("car"), Strings{"car:collision_enter:wall"});
    // The body's listener also learns which of its shapes was hit.
    EXPECT_EQ(contacts("car")->last_own, "bumper");
    EXPECT_EQ(lines("bumper"), Strings{"bumper:collision_enter:wall"});
    EXPECT_EQ(lines("sensor"), Strings{"sensor:trigger_enter:post"});
    EXPECT_EQ(lines("post"), Strings{"post:trigger_enter:sensor"});
    // The other side is named after the collider's object, not after the body that carries it.
    EXPECT_EQ(lines("wall"), Strings{"wall:collision_enter:bumper"});

    // Normals point from the other collider towards one's own.
    auto* wall = contacts("wall");
    EXPECT_GT(wall->last_points, 0);
    // wall lies to the right of bumper, so the normal is +x as wall sees it and -x as car sees it.
    EXPECT_NEAR(wall->last_normal.x, 1, 1e-4);
    EXPECT_NEAR(contacts("car")->last_normal.x, -1, 1e-4);
    EXPECT_NEAR(wall->last_point.x, 1.2f, 0.05f);
}

TEST_F(Contacts, RelativeVelocityOfAnImpactIsTheOneBeforeIt) {
    load(ps::list(
        {ps::ground(),
         obj("ball", {0, 3}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::circle(0.5f), ps::logger("ball")})}));
    body("ball")->set_velocity({0, -6});
    // The ball travels 2.5 units until its edge reaches the ground, at 0.1 a step: about 25 steps,
    // which leaves some 15 at rest for later events.
    step(40);
    ASSERT_EQ(lines("ball"), Strings{"ball:collision_enter:ground"});
    // The enter event has the speed of the impact, not what is left after it.
    auto* b = contacts("ball");
    EXPECT_NEAR(b->enter_relative_velocity.y, -6, 1e-3);
    // The last event comes from after the impact, when the ball has stopped, while the value kept
    // from the enter event still shows -6.
    EXPECT_NEAR(b->last_relative_velocity.y, 0, 0.05);
    EXPECT_NEAR(b->last_normal.y, 1, 1e-3);
}

// Listeners must be looked up afresh while a contact lasts. A list fixed when the contact began
// would leave components added later deaf and would keep pointing at removed ones.
TEST_F(Contacts, StaysReachComponentsAddedAtRunTime) {
    load(ps::list({ps::ground(), obj("box", {0, 0.5f}, {ps::rb(), ps::box({1, 1})})}));
    step(10);
    // Nothing on either object listens yet; a listener added now hears the stays.
    auto* heard = find("box")->add_component<fixture::test_contact_log>();
    step(5);
    // One stay for each of the five steps. The enter was over before the listener came and is not
    // made up for.
    EXPECT_EQ(heard->stays, 5);
    EXPECT_EQ(heard->enters, 0);
    auto* ground = find("ground")->add_component<fixture::test_contact_log>();
    step(2);
    EXPECT_EQ(ground->stays, 2);
    // Gone again, the box's listener hears nothing more.
    find("box")->remove_component(heard);
    step(2);
    // The removed listener is not read again; the ground's count going from 2 to 4 shows that the
    // contact itself went on.
    EXPECT_EQ(ground->stays, 4);
}

// A collider may be built from several fixtures, each touching the ground at its own time.
// Listeners must see one contact: a single enter for the first touch, no more for the others, and
// no exit while one of them still touches.
TEST_F(Contacts, ColliderMadeOfSeveralFixturesBeginsOnce) {
    struct Case {
        const char* what;
        std::string shape;
        Vec2 at;
        bool is_static;  // the shape lies still and a box lands on it
    };
    const Case cases[] = {
        {"horizontal capsule lying on the ground",
         ps::comp("CapsuleCollider2D", "\"size\": [3, 0.6]"),
         {0, 0.35f},
         false},
        {"concave L polygon landing on the ground",
         ps::comp("PolygonCollider2D", "\"points\": [[0,0],[2,0],[2,0.5],[0.5,0.5],[0.5,2],[0,2]]"),
         {-1, 0.05f},
         false},
        {"polygon with twelve points",
         ps::comp("PolygonCollider2D",
                  "\"points\": [[1,0],[0.87,0.5],[0.5,0.87],[0,1],[-0.5,0.87],[-0.87,0.5],[-1,0],[-0.87,-0.5],"
                  "[-0.5,-0.87],[0,-1],[0.5,-0.87],[0.87,-0.5]]"),
         {0, 1.05f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().clear();
        load(ps::list({ps::ground(40, ps::logger("ground")),
                       obj("thing", c.at, {ps::rb("dynamic"), c.shape, ps::logger("thing")})}));
        step(120);
        // Makes sure the shape really has several fixtures; with just one, the case would show
        // nothing.
        EXPECT_GT(collider("thing")->fixture_count(), 1);
        EXPECT_EQ(lines("thing"), Strings{"thing:collision_enter:ground"});
        EXPECT_EQ(lines("ground"), Strings{"ground:collision_enter:thing"});
    }
    // A box landing on an edge line (two chains running both ways).
    log().clear();
    load(ps::list(
        {obj("line", {0, 0},
             {ps::comp("EdgeCollider2D", "\"points\": [[-10,0],[-3,0],[3,0.2],[10,0.2]]"), ps::logger("line")}),
         obj("box", {0, 2}, {ps::rb(), ps::box({1, 1}), ps::logger("box")})}));
    step(120);
    EXPECT_EQ(collider("line")->fixture_count(), 2);
    EXPECT_EQ(lines("line"), Strings{"line:collision_enter:box"});
    // The slope rises from 0 at x = -3 to 0.2 at x = 3, so it is 0.1 high under the box, whose
    // centre rests half its size above that.
    EXPECT_NEAR(pos("box").y, 0.6f, 0.05f);
}

// Each case starts with the box inside the trigger, makes one change and compares everything heard
// afterwards. However the contact is broken, the exit must arrive once on each side that still has
// a listener to hear it, and a contact that comes back must begin anew.
TEST_F(Contacts, EndsAndBeginsWhenTheGameChangesThings) {
    struct Case {
        const char* what;
        std::function<void(PhysicsTest&)> act;
        // The full list each side must hear, in order; an empty one means silence.
        Strings zone, box;
    };
    const Case cases[] = {
        {"trigger disabled",
         [](PhysicsTest& t) {
             t.collider("zone")->set_enabled(false);
             t.step(3);
         },
         {"zone:trigger_exit:box"},
         {"box:trigger_exit:zone"}},
        {"trigger disabled, enabled again later",
         [](PhysicsTest& t) {
             t.collider("zone")->set_enabled(false);
             t.step(3);
             t.collider("zone")->set_enabled(true);
             t.step(3);
         },
         {"zone:trigger_exit:box", "zone:trigger_enter:box"},
         {"box:trigger_exit:zone", "box:trigger_enter:zone"}},
        {"trigger switched off and on in one frame (refreshed)",
         [](PhysicsTest& t) {
             // No step lies between off and on, yet the pair must not cancel out: both sides hear
             // an exit and then an enter.
             t.collider("zone")->set_enabled(false);
             t.collider("zone")->set_enabled(true);
             t.step(3);
         },
         {"zone:trigger_exit:box", "zone:trigger_enter:box"},
         {"box:trigger_exit:zone", "box:trigger_enter:zone"}},
        {"other object destroyed",
         [](PhysicsTest& t) {
             // The destroyed box can no longer hear its own exit, so only zone is told.
             t.eng->destroy(t.find("box"));
             t.step(3);
         },
         {"zone:trigger_exit:box"},
         {}},
        {"other body stops simulating, then simulates again",
         [](PhysicsTest& t) {
             t.body("box")->simulated = false;
             t.step(3);
             t.body("box")->simulated = true;
             t.step(3);
         },
         {"zone:trigger_exit:box", "zone:trigger_enter:box"},
         {"box:trigger_exit:zone", "box:trigger_enter:zone"}},
        {"other body's component disabled",
         [](PhysicsTest& t) {
             // Here the listener on the box stays active, so the box does hear the exit, unlike
             // when the whole object is switched off.
             t.body("box")->set_enabled(false);
             t.step(3);
         },
         {"zone:trigger_exit:box"},
         {"box:trigger_exit:zone"}},
        {"other object deactivated, then activated",
         [](PhysicsTest& t) {
             // An inactive object gets no exit, so the box's list holds only the enter that
             // follows its return.
             t.find("box")->set_active(false);
             t.step(3);
             t.find("box")->set_active(true);
             t.step(3);
         },
         {"zone:trigger_exit:box", "zone:trigger_enter:box"},
         {"box:trigger_enter:zone"}},
        {"trigger flag switched off: the contact becomes a collision",
         [](PhysicsTest& t) {
             // The shapes overlap throughout, but the kind of contact changes, so the old kind
             // ends before the new one begins, both within one step.
             t.collider("zone")->is_trigger = false;
             t.step(1);
         },
         {"zone:trigger_exit:box", "zone:collision_enter:box"},
         {"box:trigger_exit:zone", "box:collision_enter:zone"}},
        {"nothing changes", [](PhysicsTest& t) { t.step(30); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().clear();
        load(ps::list(
            {obj("zone", {0, 0}, {ps::box({4, 4}, true), ps::logger("zone")}),
             obj("box", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::box({1, 1}), ps::logger("box")})}));
        step(2);
        // These two assertions hold each case to the same start. Without the first enter, the
        // exits expected below would mean nothing.
        ASSERT_EQ(lines("zone"), Strings{"zone:trigger_enter:box"});
        ASSERT_EQ(lines("box"), Strings{"box:trigger_enter:zone"});
        log().clear();
        c.act(*this);
        EXPECT_EQ(lines("zone"), c.zone);
        EXPECT_EQ(lines("box"), c.box);
    }
}

// The mouth's trigger moves under its body all the time while staying over the food. Making its
// shape anew on each move would end and restart the contact, so it has to be moved in place: one
// enter, no exit, and a stay in nearly all of the 240 steps.
TEST_F(Contacts, TriggerUnderAnAnimatedChildKeepsOneContactWhileItMoves) {
    load(ps::list({ps::ground(), obj("food", {2, 1.5f}, {ps::box({2, 2}), ps::logger("food")}),
                   obj("rex", {0, 0.5f}, {ps::rb("dynamic", "\"freeze_rotation\": true"), ps::box({1, 1})}, "",
                       {obj("head", {1.5f, 1}, {}, "",
                            {obj("mouth", {0.5f, 0},
                                 {ps::circle(0.2f, true), ps::logger("mouth"),
                                  ps::comp("test_wobble", "\"centre\": [0.5, 0], \"radius\": 0.4")})})})}));
    step(240);
    auto* mouth = contacts("mouth");
    EXPECT_EQ(lines("mouth"), Strings{"mouth:trigger_enter:food"});
    EXPECT_EQ(mouth->exits, 0);
    // Leaves ten steps of room for those before the contact and its first stay.
    EXPECT_GT(mouth->stays, 230);
    // The shape is where its object is, every step.
    Bounds2D b = collider("mouth")->bounds();
    EXPECT_NEAR(b.center().x, pos("rex/head/mouth").x, 1e-3);
    EXPECT_NEAR(b.center().y, pos("rex/head/mouth").y, 1e-3);
    // A circle of radius 0.2 is 0.4 wide.
    EXPECT_NEAR(b.size().x, 0.4f, 1e-3);
}

// Flipping rex throws the nose from 2.5 to -2.5. Both places lie inside zone, which reaches from
// -4 to 4, so the contact must carry over and the log stay empty.
TEST_F(Contacts, MirroringABodyMovesItsChildShapesWithoutEndingTheirContacts) {
    load(ps::list(
        {obj("zone", {0, 0}, {ps::box({8, 2}, true), ps::logger("zone")}), ps::ground(),
         obj("rex", {0, 0.5f}, {ps::rb("dynamic", "\"freeze_rotation\": true"), ps::box({1, 1}), ps::logger("rex")}, "",
             {obj("nose", {2, 0}, {ps::box({0.5f, 0.5f}, true, "\"offset\": [0.5, 0]"), ps::logger("nose")})})}));
    step(10);
    EXPECT_NEAR(collider("rex/nose")->bounds().center().x, 2.5f, 1e-3);
    log().clear();
    find("rex")->set_euler(Vec3(0, 180, 0));
    step(10);
    // The shape's offset is mirrored together with its object: -(2 + 0.5), not -2 + 0.5.
    EXPECT_NEAR(collider("rex/nose")->bounds().center().x, -2.5f, 1e-3);
    // Still touching the zone and the ground: no end, no new begin.
    EXPECT_EQ(log(), Strings{});
    // Flip back by scale this time.
    find("rex")->set_euler(Vec3(0, 0, 0));
    // The turn is undone and the scale set between the same two steps, so physics sees one
    // mirrored pose replaced by another and the nose stays in place.
    find("rex")->set_local_scale(Vec3(-1, 1, 1));
    step(10);
    EXPECT_NEAR(collider("rex/nose")->bounds().center().x, -2.5f, 1e-3);
    EXPECT_EQ(log(), Strings{});
    EXPECT_NEAR(pos("rex").y, 0.5f, 0.03f);
}

// The platform is solid from above only. Passing from below is still reported, but as a disabled
// contact, so that a listener can tell it from a landing.
TEST_F(Contacts, OneWayPlatformPassedFromBelowAndLandedOnFromAbove) {
    load(ps::list({obj("platform", {0, 0},
                       {ps::comp("EdgeCollider2D", "\"points\": [[-3,0],[3,0]], \"used_by_effector\": true"),
                        ps::comp("PlatformEffector2D"), ps::logger("platform")},
                       "\"tag\": \"poda\""),
                   obj("box", {0, -1.5f},
                       {ps::rb("dynamic", "\"freeze_rotation\": true"), ps::box({1, 1}), ps::logger("box")})}));
    body("box")->set_velocity({0, 9});
    // Lower than the box's start at -1.5, so the first height read replaces it.
    float top = -10;
    for (int i = 0; i < 180; ++i) {
        step(1);
        top = std::max(top, pos("box").y);
    }
    EXPECT_GT(top, 1.5f);                    // went up through it
    EXPECT_NEAR(pos("box").y, 0.5f, 0.03f);  // and stands on it
    EXPECT_NEAR(body("box")->velocity().y, 0, 0.01f);
    // In order: touching from below without being stopped, getting clear of the edge, and the
    // landing.
    Strings want{"box:collision_enter_disabled:platform", "box:collision_exit:platform",
                 "box:collision_enter:platform"};
    EXPECT_EQ(lines("box"), want);

    // Switched off, the platform lets everything through.
    get<PlatformEffector2D>("platform")->set_enabled(false);
    step(2);
    EXPECT_NEAR(pos("box").y, 0.5f, 0.03f);  // still standing: off means solid both ways
    // Enabled for the move and disabled again before the next step, so all 20 steps below run with
    // the effector off.
    get<PlatformEffector2D>("platform")->set_enabled(true);
    find("box")->set_position(Vec3(0, -1.5f, 0));
    body("box")->set_velocity({0, 9});
    get<PlatformEffector2D>("platform")->set_enabled(false);
    step(20);
    EXPECT_LT(pos("box").y, -0.4f);  // solid from below now: it bounced off the underside
}

// Covers a pair ignored before it meets, the same pair released while still apart, and a pair
// ignored while it touches.
TEST_F(Contacts, IgnoredPairs) {
    load(ps::list({ps::ground(40, ps::logger("ground")),
                   obj("a", {-2, 0.5f}, {ps::rb(), ps::box({1, 1}), ps::logger("a")}),
                   obj("c", {2, 3}, {ps::rb(), ps::box({1, 1}), ps::logger("c")})}));
    auto& ground = *collider("ground");
    auto& c = *collider("c");
    // Set before the first step, so that c has no contact with the ground to end.
    physics::ignore_collision(c, ground);
    step(20);
    ASSERT_EQ(lines("a"), Strings{"a:collision_enter:ground"});
    // Cleared in time, the falling box lands after all.
    EXPECT_GT(pos("c").y, 1.0f);
    physics::ignore_collision(c, ground, false);
    step(120);
    EXPECT_NEAR(pos("c").y, 0.5f, 0.03f);
    EXPECT_EQ(lines("c"), Strings{"c:collision_enter:ground"});
    log().clear();

    // Ignoring a live contact ends it, and a layer change does not undo it.
    physics::ignore_collision(*collider("a"), ground);
    find("a")->set_layer(std::string_view("objekt"));
    // One step must both end the contact and keep it ended under the new layer; a second enter
    // would show up in the list below.
    step(1);
    EXPECT_EQ(lines("a"), Strings{"a:collision_exit:ground"});
    // Asked in the opposite order to the call that set it, since a pair has no direction.
    EXPECT_TRUE(physics::is_ignoring_collision(ground, *collider("a")));
    step(60);
    EXPECT_LT(pos("a").y, -2.0f);  // fell through
    EXPECT_EQ(lines("a"), Strings{"a:collision_exit:ground"});
}

// At 1.83 units a step the bullet goes from -1.33 to 0.5 and is never inside the 0.2 thick wall
// when a step ends. The hit has to be found along the path, or no event would come at all.
TEST_F(Contacts, BulletSpeedTriggerHitsAThinTarget) {
    load(ps::list({obj("wall", {0, 0}, {ps::box({0.2f, 2}), ps::logger("wall")}),
                   obj("bullet", {-5, 0},
                       {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::circle(0.05f, true), ps::logger("bullet")})}));
    body("bullet")->set_velocity({110, 0});  // 1.83 units a step
    step(8);
    EXPECT_GT(pos("bullet").x, 2);
    // Enter and exit both arrive, in that order, although the whole crossing falls within a single
    // step.
    EXPECT_EQ(lines("bullet"), (Strings{"bullet:trigger_enter:wall", "bullet:trigger_exit:wall"}));
    EXPECT_EQ(lines("wall"), (Strings{"wall:trigger_enter:bullet", "wall:trigger_exit:bullet"}));
}

// Runs the same pile-up once for each mode of test_contact_chaos, which acts from inside contact
// handlers. The modes leave the scene in different states, so no outcome is compared: the 180
// steps must run through, and a log with entries shows that handlers were called.
TEST_F(Contacts, HandlersMayDestroyBodiesAndMakeJoints) {
    const char* modes[] = {"destroy_other",    "destroy_self", "hinge_to_other", "disable_own",
                           "deactivate_other", "kick",         "copy_self",      "kinematic_other"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        log().clear();
        std::string chaos = ps::comp("test_contact_chaos", ps::cat("\"mode\": \"", mode, "\""));
        // The bodies start at different heights and fall onto each other, which gives several
        // pairs to handle. feeler reaches 0.1 below the bottom of faller, so trigger events are
        // mixed with collisions.
        load(ps::list({ps::ground(),
                       obj("faller", {0, 3}, {ps::rb(), ps::box({1, 1}), chaos}, "",
                           {obj("feeler", {0, -0.4f}, {ps::box({0.6f, 0.4f}, true)})}),
                       obj("target", {0, 1}, {ps::rb(), ps::box({1, 1}), chaos}),
                       obj("other", {0.3f, 5}, {ps::rb(), ps::circle(0.4f), chaos})}));
        step(180);
        EXPECT_FALSE(log().empty());
    }
    // A joint made in a handler connects the bodies.
    load(ps::list({ps::ground(),
                   obj("faller", {0, 3},
                       {ps::rb(), ps::box({1, 1}), ps::comp("test_contact_chaos", "\"mode\": \"hinge_to_other\"")})}));
    step(60);
    auto* h = get<HingeJoint2D>("faller");
    // The joint exists only if the handler ran at the landing; without it the lines below would
    // read through null.
    ASSERT_NE(h, nullptr);
    // The ground has no body: the hinge holds the box to the world where it landed.
    EXPECT_TRUE(h->is_connected());
    EXPECT_EQ(h->connected_body.get(), nullptr);
    Vec2 landed = pos("faller");
    body("faller")->add_impulse({3, 0});
    step(60);
    // The impulse would push a free box along the ground, so staying within 0.05 shows that the
    // hinge holds it.
    EXPECT_NEAR(pos("faller").x, landed.x, 0.05f);
}
