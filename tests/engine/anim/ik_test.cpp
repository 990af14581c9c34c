// IK solvers on cut-out rigs: a two-bone limb and a CCD chain reach or point
// at their targets, on mirrored and scaled rigs, after late_update, and leave
// the animated pose alone when switched off.
#include <cmath>

#include "anim_fixture.hpp"
#include "engine/anim/ik.hpp"
#include "support/anim_fixtures.hpp"

using namespace engine;

namespace {

// Unsigned angle in degrees between two directions in the xy plane, with z ignored. The cross
// product c and dot product d carry the same length factor, so atan2 needs no normalised input:
// (1, 0) against (2, 2) gives c = 2, d = 2 and 45 degrees.
float angle_between(Vec3 a, Vec3 b) {
    float c = (a.x * b.y - a.y * b.x), d = (a.x * b.x + a.y * b.y);
    return std::fabs(std::atan2(c, d)) * 57.29578f;
}

// Distance in the xy plane only; a difference in z goes unnoticed.
float dist(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// An arm: "rig/upper" -> "lower" (1 unit on) -> "hand" (1 unit on), and a goal.
std::string arm_scene(const std::string& rig_extra, const std::string& solver, const std::string& goal) {
    // rig_extra is pasted between two JSON members, so it must be empty or end with a comma. The
    // goal is a root object beside the rig, not a child, so the rig's rotation and scale never
    // move it.
    return R"([{"name": "rig", )" + rig_extra + R"( "children": [
                {"name": "upper", "children": [{"name": "lower", "position": [1, 0], "children": [
                  {"name": "hand", "position": [1, 0], "components": [)" + solver + R"(]}]}]}]},
               {"name": "goal", "position": )" + goal + "}]";
}

class IK : public AnimTest {};

}  // namespace

TEST_F(IK, TwoBoneLimbReachesOrPointsAtItsTarget) {
    struct Case {
        const char* what;
        const char* rig;
        const char* goal;
        bool flip;
        // Reach is the two bone lengths times the rig's scale. The scaled rig has 2 * 2 = 4 units,
        // so its goal at (2.5, 2.0), about 3.2 away, is reachable, though an unscaled arm of 2
        // would miss it.
        bool reachable;
    } cases[] = {
        {"ahead and up", R"("position": [0, 0],)", "[1.2, 0.8]", false, true},
        {"below, bent the other way", R"("position": [0, 0],)", "[0.3, -1.1]", true, true},
        {"behind", R"("position": [0, 0],)", "[-1.5, 0.2]", false, true},
        {"mirrored rig", R"("position": [2, 1], "rotation": [0, 180, 0],)", "[1.0, 1.8]", false, true},
        {"mirrored and tilted rig", R"("position": [2, 1], "rotation": [0, 180, 30],)", "[0.5, 0.5]", true, true},
        {"scaled rig", R"("position": [0, 0], "scale": [2, 2],)", "[2.5, 2.0]", false, true},
        {"out of reach", R"("position": [0, 0],)", "[3, 1]", false, false},
        {"out of reach of a mirrored rig", R"("position": [0, 0], "rotation": [0, 180, 0],)", "[-1, -4]", false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string solver = std::string(R"({"type": "LimbIK", "fields": {"target": "@/goal", "flip": )") +
                             (c.flip ? "true" : "false") + "}}";
        load(arm_scene(c.rig, solver, c.goal));
        step(1);
        Vec3 shoulder = find("rig/upper")->position(), hand = find("rig/upper/lower/hand")->position();
        Vec3 goal = find("goal")->position();
        if (c.reachable) {
            EXPECT_LT(dist(hand, goal), 0.01f);
        } else {
            // With the goal too far away, the hand can only lie on the line towards it. Direction
            // and length are checked separately, since a bent arm could still point the right way.
            EXPECT_LT(angle_between(hand - shoulder, goal - shoulder), 0.1f) << "points at it";
            EXPECT_NEAR(dist(hand, shoulder), 2 * find("rig")->local_scale().x, 1e-3) << "straightened";
        }
        // The elbow bends to the left of shoulder -> goal as the rig sees it (to the right with flip).
        Object* rig = find("rig");
        // Compared in the rig's own space because a turn of 180 degrees about y reverses left and
        // right in world space, which would flip the sign below for mirrored rigs.
        Vec3 s = rig->inverse_transform_point(shoulder), e = rig->inverse_transform_point(find("rig/upper/lower")->position()),
             g = rig->inverse_transform_point(goal);
        // Cross product of shoulder to goal with shoulder to elbow, positive when the elbow is on
        // the left. For the goal (1.2, 0.8) the elbow settles near (0.22, 0.98), so side is about
        // 1.2 * 0.98 - 0.8 * 0.22 = 1.0.
        float side = (g.x - s.x) * (e.y - s.y) - (g.y - s.y) * (e.x - s.x);
        // A straightened arm has its elbow on the line, where side is close to zero and its sign
        // means nothing.
        if (c.reachable) {
            EXPECT_EQ(side > 0, !c.flip) << side;
        }
    }
}

TEST_F(IK, CcdChainReachesOrPointsAtItsTarget) {
    // Three unit bones reach 3 units: the first two goals are about 2.1 and 2.3 from the root, the
    // last about 5.4.
    struct { const char* goal; bool reachable; } cases[] = {{"[1.5, 1.5]", true}, {"[-0.5, 2.2]", true}, {"[5, 2]", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.goal);
        load(std::string(R"([{"name": "b1", "children": [{"name": "b2", "position": [1, 0], "children": [
                              {"name": "b3", "position": [1, 0], "children": [{"name": "tip", "position": [1, 0],
                               "components": [{"type": "CCDIK", "fields": {"target": "@/goal", "chain_length": 3,
                                 "iterations": 40, "tolerance": 0.001}}]}]}]}]},
                             {"name": "goal", "position": )") + c.goal + "}]");
        step(1);
        Vec3 root = find("b1")->position(), tip = find("b1/b2/b3/tip")->position(), goal = find("goal")->position();
        if (c.reachable) {
            EXPECT_LT(dist(tip, goal), 0.01f);
        } else {
            // Looser than the 0.1 degrees asked of the two-bone limb, as CCD closes in on the
            // direction by repeated passes. How straight the chain ends up is not checked.
            EXPECT_LT(angle_between(tip - root, goal - root), 1.0f);
        }
    }
}

TEST_F(IK, SolversSeeTargetsPlacedInLateUpdate) {
    load(arm_scene(R"("position": [0, 0],)", R"({"type": "LimbIK", "fields": {"target": "@/goal"}})", "[1, 1]") );
    // The goal circles 0.6 around (1.5, 0.5) in late_update: within reach all the way round.
    Object* goal = find("goal");
    // The unchecked cast relies on the component name matching this type. Its fields are set
    // before the first step, so no frame runs with other values.
    auto* orbit = static_cast<fixture::test_orbit_target*>(goal->add_component("test_orbit_target"));
    orbit->offset = {1.3f, 0.4f};
    orbit->radius = {0.4f, 0.4f};
    for (int f = 0; f < 90; ++f) {
        step(1);
        // Measured against where the goal stands after the whole step. A solver that ran before
        // the goal's late_update would trail it by one frame.
        EXPECT_LT(dist(find("rig/upper/lower/hand")->position(), goal->position()), 0.01f) << "frame " << f;
    }
}

TEST_F(IK, WeightAndSwitchingOffLeaveTheAnimatedPose) {
    // The clip and controller are set up before the load, because the scene's Animator refers to
    // them by path.
    clip("arm_pose", R"("loop": true, "length": 1, "curves": [
        {"path": "upper", "property": "rotation.z", "keys": [[0, 30]]},
        {"path": "upper/lower", "property": "rotation.z", "keys": [[0, 20]]}])");
    controller("arm", R"("layers": [{"states": [{"name": "pose", "clip": "./arm_pose"}]}])");
    load(arm_scene(R"("position": [0, 0], "components": [{"type": "Animator", "fields": {"controller": "./anims/arm"}}],)",
                   R"({"type": "LimbIK", "fields": {"target": "@/goal"}})", "[0.2, 1.5]"));
    auto* ik = find("rig/upper/lower/hand")->get_component<LimbIK>();
    step(2);
    EXPECT_LT(dist(find("rig/upper/lower/hand")->position(), find("goal")->position()), 0.01f);
    // Full-weight angles, kept as the far end of the blend. The goal stays put, so they still hold
    // in the later frames.
    float solved_upper = rot_z("rig/upper"), solved_lower = rot_z("rig/upper/lower");

    ik->weight = 0.5f;
    step(1);
    // Half weight lands midway between the clip's 30 and the solved angle, along the shorter arc:
    // a solved 90 would give 30 + 60 / 2 = 60. The outer delta_angle makes angles a full turn
    // apart compare equal.
    EXPECT_NEAR(delta_angle(30 + delta_angle(30, solved_upper) / 2, rot_z("rig/upper")), 0, 1e-3);
    EXPECT_NEAR(delta_angle(20 + delta_angle(20, solved_lower) / 2, rot_z("rig/upper/lower")), 0, 1e-3);

    ik->weight = 1;
    // A full solve first takes the bones off the clip's pose, so the checks after switching off
    // can't pass on leftovers from the half blend.
    step(1);
    ik->set_enabled(false);
    step(1);
    EXPECT_FLOAT_EQ(rot_z("rig/upper"), 30) << "switched off, the animation's pose stands";
    EXPECT_FLOAT_EQ(rot_z("rig/upper/lower"), 20);
}

TEST_F(IK, SwitchingOffRestoresBonesNoAnimationDrives) {
    load(arm_scene(R"("position": [0, 0],)", R"({"type": "LimbIK", "fields": {"target": "@/goal"}})", "[0.5, 1.2]"));
    find("rig/upper")->set_local_euler({0, 0, 5});
    // Several solves in a row, so the pose restored later has to be the one from before the solver
    // wrote, not the previous frame's result.
    step(3);
    // Guards the checks below: had the solver left the bone alone, finding 5 again would prove
    // nothing.
    EXPECT_NE(rot_z("rig/upper"), 5);
    find("rig/upper/lower/hand")->get_component<LimbIK>()->set_enabled(false);
    // No step runs in between, so set_enabled(false) itself has to put the bones back.
    EXPECT_FLOAT_EQ(rot_z("rig/upper"), 5);
    EXPECT_FLOAT_EQ(rot_z("rig/upper/lower"), 0);

    // A bone that game code turned after the solve keeps what the code set.
    find("rig/upper/lower/hand")->get_component<LimbIK>()->set_enabled(true);
    step(1);
    // Written over a solved angle, 77 replaces 5 as the pose to return to. The next step solves
    // again from there and still reaches the goal.
    find("rig/upper")->set_local_euler({0, 0, 77});
    step(1);
    EXPECT_LT(dist(find("rig/upper/lower/hand")->position(), find("goal")->position()), 0.01f);
    find("rig/upper/lower/hand")->get_component<LimbIK>()->set_enabled(false);
    EXPECT_FLOAT_EQ(rot_z("rig/upper"), 77);
}
