// Animator state machines: triggers, conditions, cross-fades, interruption,
// direct play and queries, events, layers, freezing, time scale.
#include <cmath>

#include "anim_fixture.hpp"
#include "engine/core/math.hpp"

using namespace engine;

namespace {

// Compares whole entries, so "a:ping" does not count "a:ping:krok".
int count(const std::vector<std::string>& log, const std::string& what) {
    int n = 0;
    for (auto& s : log) n += s == what;
    return n;
}

// Base of the tests here: it adds a set of ready clips to the animation fixture, which controllers
// name as "./hold40" or "./spin".
class StateMachine : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // Clips that hold one pose of "bone", and a turning one.
        for (int deg : {0, 10, 40, 80, 90, 350}) {
            std::string d = std::to_string(deg);
            // The single key holds the pose for good; the explicit length gives the clip a second
            // to loop over.
            clip("hold" + d, R"("loop": true, "length": 1, "curves": [
                   {"path": "bone", "property": "rotation.z", "keys": [[0, )" + d + "]]}]");
        }
        // A full turn per second is 6 degrees a frame at 60 frames a second, so 15 frames make 90
        // degrees. The tests below take their expected angles from this.
        clip("spin", R"("loop": true, "curves": [{"path": "bone", "property": "rotation.z", "keys": [[0, 0], [1, 360]]}])");
    }
};

}  // namespace

TEST_F(StateMachine, TriggerFiresItsTransitionOnceAndIsConsumed) {
    // The event sits at time 0, so each entry into the state logs one ping and the log counts the
    // entries.
    clip("jump", R"("length": 0.5, "curves": [{"path": "bone", "property": "rotation.z", "keys": [[0, 0], [0.5, 90]]}],
                    "events": [{"time": 0, "function": "ping"}])");
    // The way back has no condition: an exit time of 1 means one full pass of the clip, here 0.5
    // s.
    controller("jumper", R"("parameters": {"go": "trigger", "unused": "trigger"},
      "layers": [{"states": [
        {"name": "idle", "clip": "./hold0", "transitions": [{"to": "jump", "conditions": ["go"]}]},
        {"name": "jump", "clip": "./jump", "transitions": [{"to": "idle", "exit_time": 1}]}]}])");
    load_animated("jumper");
    Animator* a = animator("a");
    step(1);
    EXPECT_EQ(a->current_state(), "idle");
    a->set_trigger("go");
    // Reading a trigger must not consume it; only the transition in the next frame does.
    EXPECT_TRUE(a->get_trigger("go"));
    step(1);
    EXPECT_EQ(a->current_state(), "jump");
    EXPECT_FALSE(a->get_trigger("go")) << "the transition consumes its trigger";
    // This is 36 frames, enough to pass the clip's 30.
    seconds(0.6);
    EXPECT_EQ(a->current_state(), "idle") << "the jump ends by its exit time";
    // A trigger that had survived would start the jump again within this second and raise the ping
    // count to 2.
    seconds(1);
    EXPECT_EQ(a->current_state(), "idle");
    EXPECT_EQ(count(log(), "a:ping"), 1) << "the jump was entered once";

    // A trigger no transition tests stays set until reset.
    a->set_trigger("unused");
    step(10);
    EXPECT_TRUE(a->get_trigger("unused"));
    a->reset_trigger("unused");
    EXPECT_FALSE(a->get_trigger("unused"));
}

TEST_F(StateMachine, BoolsAndFloatThresholdsPickStates) {
    // The bool must default to true, or the any-state transition would send the machine to "fall"
    // at the first frame.
    controller("mover", R"("parameters": {"Speed": "float", "grounded": {"type": "bool", "default": true}},
      "layers": [{"default": "idle", "states": [
        {"name": "idle", "transitions": [{"to": "walk", "conditions": ["Speed > 0.1"]}]},
        {"name": "walk", "transitions": [{"to": "idle", "conditions": ["Speed <= 0.1"]},
                                         {"to": "run", "conditions": ["Speed > 3"]}]},
        {"name": "run", "transitions": [{"to": "walk", "conditions": ["Speed < 3"]}]},
        {"name": "fall", "transitions": [{"to": "idle", "conditions": ["grounded"]}]}],
       "any_state": [{"to": "fall", "conditions": ["!grounded"]}]}])");
    load_animated("mover");
    Animator* a = animator("a");
    // The rows run in order and each starts from the state the row before left. Speed 3 therefore
    // appears twice with different results: coming from "walk" it is not enough to run, and coming
    // from "run" it is not low enough to walk.
    struct { float speed; bool grounded; const char* expect; } steps[] = {
        {0, true, "idle"},    {0.1f, true, "idle"},  // not above the threshold
        {0.2f, true, "walk"}, {3, true, "walk"},     // 3 is not above 3
        {3.01f, true, "run"}, {3, true, "run"},      // nor below it
        {2.9f, true, "walk"}, {2.9f, false, "fall"}, // any state, whatever the speed
        {2.9f, false, "fall"}, {0, true, "idle"},
    };
    // Lies below any normalised time, so the first row that falls passes; the second must then
    // show a later time than the first.
    float fall_time = -1;
    for (auto& s : steps) {
        a->set_float("Speed", s.speed);
        a->set_bool("grounded", s.grounded);
        // These transitions have no duration, so one frame is enough to finish each.
        step(1);
        EXPECT_EQ(a->current_state(), s.expect) << "Speed " << s.speed << ", grounded " << s.grounded;
        if (a->current_state() == "fall") {
            EXPECT_GT(a->normalized_time(), fall_time) << "an any-state transition does not restart its own state";
            fall_time = a->normalized_time();
        }
    }
}

TEST_F(StateMachine, CrossFadeShowsTheNextStateAndBlendsByTheShortestTurn) {
    // The two poses are 20 degrees apart through 0, while a plain average of 350 and 10 would give
    // 180. The positions meet half way at (1, 2).
    clip("a_pose", R"("loop": true, "length": 1, "curves": [
        {"path": "bone", "property": "rotation.z", "keys": [[0, 350]]},
        {"path": "bone", "property": "position", "keys": [[0, [0, 0]]]},
        {"path": "bone", "component": "test_refs", "field": "sprite", "keys": [[0, "fig/a"]]}])");
    clip("b_pose", R"("loop": true, "length": 1, "curves": [
        {"path": "bone", "property": "rotation.z", "keys": [[0, 10]]},
        {"path": "bone", "property": "position", "keys": [[0, [2, 4]]]},
        {"path": "bone", "component": "test_refs", "field": "sprite", "keys": [[0, "fig/b"]]},
        {"path": "bone", "component": "test_refs", "field": "amount", "keys": [[0, 3.5]]}])");
    controller("fader", R"("parameters": {"go": "trigger"}, "layers": [{"states": [
        {"name": "A", "clip": "./a_pose", "transitions": [{"to": "B", "conditions": ["go"], "duration": 0.5}]},
        {"name": "B", "clip": "./b_pose"}]}])");
    load_animated("fader");
    Animator* a = animator("a");
    auto* refs = find("a/bone")->get_component<fixture::test_refs>();
    step(1);
    EXPECT_FLOAT_EQ(rot_z("a/bone"), 350);
    a->set_trigger("go");
    // The fade of 0.5 s takes 30 frames. This frame starts it with no progress, so the 5 frames
    // after it make 5/30.
    step(1);  // the fade starts
    step(5);  // a sixth of the way
    EXPECT_EQ(a->current_state(), "A");
    EXPECT_EQ(a->next_state(), "B");
    EXPECT_TRUE(a->will_be_playing("B"));
    EXPECT_TRUE(a->in_transition());
    EXPECT_EQ(refs->sprite.name, "fig/a") << "a sprite swaps when the fade is half way";
    step(10);  // half way
    // Measured as a turn from 0, because the angle may read as slightly under 360 instead of
    // slightly over 0.
    EXPECT_NEAR(delta_angle(rot_z("a/bone"), 0), 0, 0.01) << "350 -> 10 passes 0, not 180";
    EXPECT_NEAR(find("a/bone")->local_position().x, 1, 1e-4);
    EXPECT_NEAR(find("a/bone")->local_position().y, 2, 1e-4);
    // The state being left has no curve for this field, so the fade starts from the component's
    // own 1.5 and stands at 2.5 half way.
    EXPECT_NEAR(refs->amount, (1.5 + 3.5) / 2, 1e-4) << "a field only B animates blends from its rest value";
    // One frame past the middle, 16/30, keeps the sprite check off the exact half, where rounding
    // could decide it.
    step(1);
    EXPECT_EQ(refs->sprite.name, "fig/b");
    // Brings the fade to 31 frames, one past its end, so the next state has become the current
    // one.
    step(15);
    EXPECT_EQ(a->current_state(), "B");
    EXPECT_EQ(a->next_state(), "");
    EXPECT_FALSE(a->in_transition());
    EXPECT_FLOAT_EQ(rot_z("a/bone"), 10);
}

TEST_F(StateMachine, InterruptionFollowsTheRunningTransitionsSetting) {
    // Each row starts the fade from A to B, sets one more trigger half way and names the states
    // expected one frame later. A cut by A's own transition keeps A as the current state, while
    // one by B's transition or by any state makes B current. Where the next state is still B, the
    // trigger was not allowed to cut.
    struct Case {
        const char* interruption;
        const char* cut_by;     // the trigger set half way
        const char* current;    // then
        const char* next;
    } cases[] = {
        {"none", "toC", "A", "B"},
        {"source", "toC", "A", "C"},
        {"destination", "toC", "A", "B"},  // only B's transitions (and any state) may cut it
        {"destination", "fromB", "B", "D"},
        {"source", "any", "B", "E"},       // any-state transitions cut every interruptible fade
    };
    for (auto& c : cases) {
        // All rows share the same assertions, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(c.interruption) + " cut by " + c.cut_by);
        controller("cut", std::string(R"("parameters": {"toB": "trigger", "toC": "trigger", "fromB": "trigger", "any": "trigger"},
          "layers": [{"states": [
            {"name": "A", "clip": "./hold0", "transitions": [
               {"to": "B", "conditions": ["toB"], "duration": 1, "interruption": ")") + c.interruption + R"("},
               {"to": "C", "conditions": ["toC"], "duration": 0.5}]},
            {"name": "B", "clip": "./hold90", "transitions": [{"to": "D", "conditions": ["fromB"], "duration": 0.5}]},
            {"name": "C", "clip": "./hold0"}, {"name": "D", "clip": "./hold0"}, {"name": "E", "clip": "./hold0"}],
           "any_state": [{"to": "E", "conditions": ["any"], "duration": 0.5}]}])");
        // Every row writes its controller to the same file name, so the library is emptied first;
        // a kept copy would bring back the row before.
        eng->system<AnimationSystem>()->library().clear();
        load_animated("cut");
        Animator* a = animator("a");
        step(1);
        a->set_trigger("toB");
        // One frame starts the fade and 30 more bring it to half of its second, with the bone near
        // 45 degrees between 0 and 90.
        step(31);
        float before = rot_z("a/bone");
        a->set_trigger(c.cut_by);
        step(1);
        EXPECT_EQ(a->current_state(), c.current);
        EXPECT_EQ(a->next_state(), c.next);
        // A fade moves the bone about 1.5 degrees a frame here, while starting from a state's full
        // pose would jump by about 45. The limit of 5 tells the two apart.
        EXPECT_LT(std::fabs(delta_angle(before, rot_z("a/bone"))), 5) << "a cut fades from the pose it had";
        if (std::string(c.next) == "B") {
            EXPECT_TRUE(a->get_trigger(c.cut_by)) << "a trigger that fired nothing stays set";
        }
    }
}

TEST_F(StateMachine, DirectPlayAndQueries) {
    // The clip's inner name differs from its file and from the state, so the lookup by clip below
    // can succeed only through the inner name.
    clip("jump", R"("name": "skok", "length": 0.5, "curves": [{"path": "bone", "property": "rotation.z", "keys": [[0, 0], [0.5, 90]]}])");
    controller("player", R"("layers": [{"states": [
        {"name": "idle", "clip": "./hold0"}, {"name": "jump", "clip": "./jump"},
        {"name": "fast_jump", "clip": "./jump", "speed": 2}]}])");
    load_animated("player");
    Animator* a = animator("a");
    step(1);
    // Direct play takes effect at once; the state is checked before any frame has run.
    a->play("jump");
    EXPECT_EQ(a->current_state(), "jump");
    EXPECT_FLOAT_EQ(a->normalized_time(), 0);
    // A quarter of a second is half of this 0.5 s clip.
    step(15);
    EXPECT_NEAR(a->normalized_time(), 0.5, 1e-4);
    EXPECT_NEAR(rot_z("a/bone"), 45, 1e-3);
    a->play("jump");
    EXPECT_NEAR(a->normalized_time(), 0.5, 1e-4) << "playing the state that plays does not restart it";
    // The arguments are the layer and a start in normalised time. Giving a start moves the time
    // even when the state already plays.
    a->play("jump", 0, 0.1f);
    EXPECT_NEAR(a->normalized_time(), 0.1, 1e-6);
    // One second is two lengths of the clip, so 0.1 grows to 2.1.
    step(60);
    EXPECT_NEAR(a->normalized_time(), 2.1, 1e-3) << "normalised time grows past 1";
    EXPECT_FLOAT_EQ(rot_z("a/bone"), 90) << "the clip holds its last pose";
    EXPECT_FLOAT_EQ(a->current_state_length(), 0.5f);
    // The state's speed counts in its length: 0.5 s at speed 2 lasts 0.25 s.
    EXPECT_FLOAT_EQ(a->state_length("fast_jump"), 0.25f);
    EXPECT_EQ(a->state_for_clip("skok"), "jump");
    EXPECT_EQ(a->state_for_clip("nothing"), "");
    EXPECT_FALSE(a->has_state("nope"));
    log::capture(true);
    // Asked for twice so that a repeated warning would show; the first and last finds below must
    // be the same place.
    a->play("nope");
    a->play("nope");
    std::string warned = log::captured();
    log::capture(false);
    EXPECT_EQ(a->current_state(), "jump");
    EXPECT_NE(warned.find("no state 'nope'"), std::string::npos) << warned;
    EXPECT_EQ(warned.find("no state 'nope'"), warned.rfind("no state 'nope'")) << "warned once";
}

TEST_F(StateMachine, EventsCallTheirOperationOncePerLoop) {
    // The clip has no curves, only events, and they are listed out of time order. The last names a
    // function the object lacks, to see how that is reported.
    clip("stepper", R"("loop": true, "length": 1, "events": [
        {"time": 0.5, "function": "ping"}, {"time": 0.25, "function": "ping_with", "string": "krok"},
        {"time": 0.75, "function": "nobody_has_this"}])");
    controller("ev", R"("layers": [{"states": [{"name": "walk", "clip": "./stepper"}]}])");
    load_animated("ev");
    log::capture(true);
    std::vector<int> ping_frames;
    // Runs three loops of 60 frames and notes each frame in which the ping count grew.
    for (int f = 1; f <= 180; ++f) {
        size_t before = count(log(), "a:ping");
        step(1);
        if (size_t(count(log(), "a:ping")) > before) ping_frames.push_back(f);
    }
    std::string errors = log::captured();
    log::capture(false);
    ASSERT_EQ(ping_frames.size(), 3u);
    // The event at 0.5 s is due at frames 30, 90 and 150; one frame either way allows for
    // rounding.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ping_frames[size_t(i)], 30 + 60 * i, 1);
    EXPECT_EQ(count(log(), "a:ping:krok"), 3);
    size_t at = errors.find("'nobody_has_this'");
    EXPECT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(at, errors.rfind("'nobody_has_this'")) << "an unreceived event is reported once";
}

TEST_F(StateMachine, AStateHeldAtItsEndDoesNotRepeatItsEvents) {
    // The event lies exactly at the clip's end, where a held state stays.
    clip("shot", R"("length": 0.2, "events": [{"time": 0.2, "function": "ping"}])");
    controller("gun", R"("layers": [{"states": [{"name": "idle"}, {"name": "vystrel", "clip": "./shot"}]}])");
    load_animated("gun");
    Animator* a = animator("a");
    for (int i = 0; i < 10; ++i) {
        // Starting at 1 places the state on the event's time without playing across it, so nothing
        // may fire.
        a->play("vystrel", 0, 1);  // shown at its end, every frame
        step(1);
    }
    EXPECT_EQ(count(log(), "a:ping"), 0);
    a->play("vystrel", 0, 0);
    // The clip needs 12 frames; the other 8 hold its end, where the event must not fire again.
    step(20);
    EXPECT_EQ(count(log(), "a:ping"), 1) << "played through, its last event fires once";
}

TEST_F(StateMachine, ADisabledAnimatorKeepsItsPose) {
    controller("spinner", R"("layers": [{"states": [{"name": "idle", "clip": "./hold0"}, {"name": "spin", "clip": "./spin"}]}])");
    load_animated("spinner");
    Animator* a = animator("a");
    a->play("spin");
    step(15);
    float frozen = rot_z("a/bone");
    EXPECT_NEAR(frozen, 90, 1e-3);
    a->set_enabled(false);
    step(30);
    // Compared exactly, since a disabled animator should not write the pose at all. Running on
    // would have turned the bone by another 180 degrees.
    EXPECT_EQ(rot_z("a/bone"), frozen);
    a->set_enabled(true);
    // From 90 degrees, 15 more frames reach 180; time counted while disabled would have given 360.
    step(15);
    EXPECT_NEAR(rot_z("a/bone"), 180, 1e-3) << "it carries on where it stopped";

    a->keep_state_on_disable = false;
    // Switched off and on with no frame between, so the change of state comes from the switching
    // itself.
    a->set_enabled(false);
    a->set_enabled(true);
    EXPECT_EQ(a->current_state(), "idle") << "without keep_state_on_disable it starts again at the default state";
}

TEST_F(StateMachine, ClipsDriveComponentFieldsAndTheActiveFlag) {
    // One clip covers the kinds of value a curve can drive: a sprite, a colour, numbers, a bool,
    // vectors, one element of a vector, the active flag and the scale. The keys are placed so that
    // two moments, 0.25 s and 0.8 s, show the difference between blended and stepped ones.
    clip("dressed", R"("length": 1, "curves": [
        {"path": "bone", "component": "test_refs", "field": "sprite", "keys": [[0, "fig/a"], [0.5, "fig/b"]]},
        {"path": "bone", "component": "test_refs", "field": "tint", "keys": [[0, "#ffffff"], [1, [1, 0, 0, 0]]]},
        {"path": "bone", "component": "test_refs", "field": "amount", "interp": "smooth", "keys": [[0, 0], [1, 2]]},
        {"path": "bone", "component": "test_refs", "field": "count", "keys": [[0, 0], [1, 10]]},
        {"path": "bone", "component": "test_refs", "field": "flag", "keys": [[0, false], [0.5, true]]},
        {"path": "bone", "component": "test_refs", "field": "offset", "keys": [[0, [0, 0]], [1, [2, 4]]]},
        {"path": "bone", "component": "test_refs", "field": "where.z", "keys": [[0, 0], [1, -8]]},
        {"path": "bone", "property": "active", "keys": [[0, true], [0.75, false]]},
        {"path": "bone", "property": "scale", "interp": "step", "keys": [[0, [1, 1]], [0.5, [2, 3]]]}])");
    controller("dresser", R"("layers": [{"states": [{"name": "plain"}, {"name": "dressed", "clip": "./dressed"}]}])");
    load_animated("dresser");
    Animator* a = animator("a");
    auto* r = find("a/bone")->get_component<fixture::test_refs>();
    a->play("dressed");
    step(15);  // t = 0.25
    EXPECT_EQ(r->sprite.name, "fig/a");
    // A quarter of the way from white to a colour with no green and no alpha leaves 0.75 of both.
    EXPECT_NEAR(r->tint.g, 0.75, 1e-4);
    EXPECT_NEAR(r->tint.a, 0.75, 1e-4);
    // The smooth curve is 3t² - 2t³, which gives 0.15625 at 0.25 and so 0.3125 of the range of 2;
    // a straight line would give 0.5.
    EXPECT_NEAR(r->amount, 2 * (3 * 0.0625 - 2 * 0.015625), 1e-4) << "smooth eases out of the first key";
    // A straight blend from 0 to 10 would stand at 2.5 here.
    EXPECT_EQ(r->count, 0) << "ints hold each key";
    EXPECT_FALSE(r->flag);
    EXPECT_NEAR(r->offset.y, 1, 1e-4);
    EXPECT_NEAR(r->where.z, -2, 1e-4) << "one element of a vector field";
    // Set by hand to show that the curve for z writes only z: the value must still be there after
    // 33 more frames.
    r->where.x = 5;  // the other elements stay the code's
    EXPECT_FLOAT_EQ(find("a/bone")->local_scale().x, 1);
    // Past the keys at 0.5 and the switch-off at 0.75. The animator sits on the parent, so it
    // keeps running while the bone is inactive and can turn it on again.
    step(33);  // t = 0.8
    EXPECT_EQ(r->sprite.name, "fig/b");
    EXPECT_TRUE(r->flag);
    EXPECT_FALSE(find("a/bone")->active_self());
    EXPECT_FLOAT_EQ(find("a/bone")->local_scale().y, 3);
    EXPECT_FLOAT_EQ(r->where.x, 5);

    // This state has no clip, so nothing drives the bone any more. The values expected below are
    // the ones it had before the animation, such as 1.5 for the amount and 7 for the count.
    a->play("plain");
    step(1);
    EXPECT_EQ(r->sprite.name, "") << "what the state that ended animated goes back to its rest value";
    EXPECT_EQ(r->tint, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(r->amount, 1.5f);
    EXPECT_EQ(r->count, 7);
    EXPECT_FALSE(r->flag);
    EXPECT_TRUE(find("a/bone")->active_self());
    EXPECT_FLOAT_EQ(find("a/bone")->local_scale().y, 1);
}

TEST_F(StateMachine, HigherLayersOverrideByTheirWeight) {
    // The upper layer starts in a state without a clip, so at first the base layer's 40 shows in
    // spite of the weight of 0.5.
    controller("layered", R"("layers": [
        {"name": "base", "states": [{"name": "hold40", "clip": "./hold40"}]},
        {"name": "upper", "weight": 0.5, "default": "none",
         "states": [{"name": "none"}, {"name": "hold80", "clip": "./hold80"}]}])");
    load_animated("layered");
    Animator* a = animator("a");
    step(1);
    EXPECT_FLOAT_EQ(rot_z("a/bone"), 40);
    int upper = a->layer_index("upper");
    // The index is used in the calls that follow, so the test stops here if it is wrong.
    ASSERT_EQ(upper, 1);
    a->play("hold80", upper);
    step(1);
    // Half the weight goes half the way from 40 to 80.
    EXPECT_NEAR(rot_z("a/bone"), 60, 1e-4);
    a->set_layer_weight(upper, 1);
    step(1);
    EXPECT_NEAR(rot_z("a/bone"), 80, 1e-4);
    // The weight is still 1, so a state without a clip has to leave the lower result alone and not
    // pull the bone to its rest pose.
    a->play("none", upper);
    step(1);
    EXPECT_NEAR(rot_z("a/bone"), 40, 1e-4) << "a higher layer that stops animating shows the layers below";
}

TEST_F(StateMachine, AnimatorsRunOnScaledTime) {
    controller("spinner", R"("layers": [{"states": [{"name": "spin", "clip": "./spin"}]}])");
    load_animated("spinner");
    step(1);
    // Later angles are measured from this one. It is at most 6 degrees and the test adds 270, so
    // the sum stays under 360 and plain subtraction works.
    float start = rot_z("a/bone");
    eng->time().set_time_scale(0.5f);
    // Thirty frames at half speed turn the bone by 90 degrees instead of 180.
    step(30);
    EXPECT_NEAR(rot_z("a/bone") - start, 90, 1e-3);
    eng->time().set_time_scale(0);
    step(30);
    EXPECT_NEAR(rot_z("a/bone") - start, 90, 1e-3);
    // The time scale is still 0 here. The 180 degrees of 30 full-speed frames come on top of the
    // 90 already made.
    animator("a")->unscaled_time = true;
    step(30);
    EXPECT_NEAR(rot_z("a/bone") - start, 270, 1e-3) << "an unscaled animator runs on while the game is paused";
}

TEST_F(StateMachine, BrokenFilesNameTheFilePlaceAndReason) {
    // Each row holds a file's kind, its text and a piece of the message expected, mostly the place
    // in the file followed by the reason. The rows' positions become the file names, and the check
    // after the loop opens number 17, the one with the missing clip. A row put in before it would
    // shift that number.
    struct { const char* kind; const char* text; const char* expect; } cases[] = {
        {"clip", "{", "not valid JSON"},
        {"clip", R"({"format": "rexdays-scene", "version": 1})", "/format: expected \"rexdays-clip\""},
        {"clip", R"({"format": "rexdays-clip", "version": 2})", "/version: unsupported version 2"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"property": "rotaton.z", "keys": [[0, 1]]}]})",
         "/curves/0/property: unknown property 'rotaton.z'"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"property": "rotation.z", "keys": [[1, 1], [0, 2]]}]})",
         "/curves/0/keys/1: keys must be in time order"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"property": "position", "keys": [[0, [1, 1]], [1, [2]]]}]})",
         "/curves/0/keys/1: every key of a vector curve needs 2 numbers"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"component": "Nope", "field": "x", "keys": [[0, 1]]}]})",
         "/curves/0/component: unknown component class 'Nope'"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"component": "test_refs", "field": "cuont", "keys": [[0, 1]]}]})",
         "/curves/0/field: component test_refs has no field 'cuont'"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"component": "test_refs", "field": "target", "keys": [[0, "@x"]]}]})",
         "refers to objects"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"component": "test_refs", "field": "sprite", "keys": [[0, 5]]}]})",
         "/curves/0/keys/0: expected an asset name"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "events": [{"time": 0, "function": "f", "int": 1, "float": 2}]})",
         "/events/0: an event takes one argument at most"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "lenght": 1})", "/lenght: unknown key"},
        {"clip", R"({"format": "rexdays-clip", "version": 1, "curves": [{"component": "test_refs", "field": "tint.q", "keys": [[0, 1]]}]})",
         "/curves/0/field: field 'tint' has no element 'q'"},
        {"controller", R"({"format": "rexdays-controller", "version": 1, "parameters": {"Speed": "float"},
            "layers": [{"states": [{"name": "a", "transitions": [{"to": "a", "conditions": ["Sped > 1"]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0: unknown parameter 'Sped'"},
        {"controller", R"({"format": "rexdays-controller", "version": 1, "parameters": {"Speed": "float"},
            "layers": [{"states": [{"name": "a", "transitions": [{"to": "a", "conditions": ["Speed == 1"]}]}]}]})",
         "compares with > < >= <= only"},
        {"controller", R"({"format": "rexdays-controller", "version": 1, "parameters": {"go": "trigger"},
            "layers": [{"states": [{"name": "a", "transitions": [{"to": "jmp", "conditions": ["go"]}]}]}]})",
         "/layers/0/states/0/transitions/0/to: layer 'layer0' has no state 'jmp'"},
        {"controller", R"({"format": "rexdays-controller", "version": 1,
            "layers": [{"states": [{"name": "a", "transitions": [{"to": "a"}]}]}]})",
         "needs conditions or an exit time"},
        {"controller", R"({"format": "rexdays-controller", "version": 1,
            "layers": [{"states": [{"name": "a", "clip": "./missing"}]}]})",
         "/layers/0/states/0/clip: " },
        {"controller", R"({"format": "rexdays-controller", "version": 1,
            "layers": [{"default": "b", "states": [{"name": "a"}]}]})",
         "/layers/0/default: layer 'layer0' has no state 'b'"},
        {"controller", R"({"format": "rexdays-controller", "version": 1, "layers": [{"states": [{"name": "a", "clp": "x"}]}]})",
         "/layers/0/states/0/clp: unknown key"},
    };
    AnimLibrary& lib = eng->system<AnimationSystem>()->library();
    int n = 0;
    for (auto& c : cases) {
        std::string name = "bad" + std::to_string(n++);
        bool is_clip = std::string(c.kind) == "clip";
        // Controllers carry a longer ending than clips, as the animation fixture also writes them.
        std::string path = dir.write("anims/" + name + (is_clip ? ".json" : ".controller.json"), c.text);
        // Stays empty when nothing is thrown, and then both checks below fail, so a file accepted
        // by mistake is noticed.
        std::string err;
        try {
            if (is_clip) lib.clip(path);
            else lib.controller(path);
        } catch (const std::exception& e) {
            err = e.what();
        }
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to begin with the path.
        EXPECT_EQ(err.rfind(path, 0), 0u) << "names the file: " << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.text << "\n-> " << err;
    }
    // A missing clip names the clip's own file too.
    std::string err;
    try {
        // The same file was already refused in the loop; asking again must throw again for the
        // message to be filled in.
        lib.controller(dir.file("anims/bad17.controller.json"));
    } catch (const std::exception& e) {
        err = e.what();
    }
    EXPECT_NE(err.find("missing.json: cannot open the file"), std::string::npos) << err;
}

TEST_F(StateMachine, ABrokenControllerIsReportedOnceAndDoesNothing) {
    // The header is valid and only the list of layers is empty, so the controller fails on its
    // content.
    controller("broken", R"("layers": [])");
    // Capturing starts before the scene loads, so a report made during loading is caught too.
    log::capture(true);
    load_animated("broken");
    step(5);
    Animator* a = animator("a");
    // Neither the trigger nor the state exists; the calls must pass without effect and without a
    // second report.
    a->set_trigger("x");
    a->play("y");
    std::string out = log::captured();
    log::capture(false);
    EXPECT_EQ(a->current_state(), "");
    EXPECT_NE(out.find("broken.controller.json: /layers: expected a list of at least one layer"), std::string::npos) << out;
    EXPECT_EQ(out.find("/layers:"), out.rfind("/layers:")) << out;
}

TEST_F(StateMachine, LegacyAnimationPlaysAndStopsNamedClips) {
    // This clip has no inner name and is played by its file name, while the next one is played as
    // "kyv", the name written inside it.
    clip("door", R"("length": 1, "curves": [{"path": "bone", "property": "rotation.z", "keys": [[0, 0], [1, 90]]}],
                    "events": [{"time": 1, "function": "ping"}])");
    clip("wobble", R"("name": "kyv", "loop": true, "curves": [{"path": "bone", "property": "rotation.z", "keys": [[0, 0], [0.25, 10], [0.5, 0]]}])");
    // Two objects share the door clip. The first turns automatic play off and the second leaves it
    // at its default, which is on.
    load(R"([{"name": "a", "components": [
               {"type": "Animation", "fields": {"clip": "./anims/door", "clips": ["./anims/wobble"], "play_automatically": false}},
               {"type": "test_lifecycle", "fields": {"label": "a"}}],
              "children": [{"name": "bone"}]},
             {"name": "auto", "components": [{"type": "Animation", "fields": {"clip": "./anims/door"}},
                                             {"type": "test_lifecycle", "fields": {"label": "auto"}}],
              "children": [{"name": "bone"}]}])");
    auto* anim = find("a")->get_component<Animation>();
    step(5);
    EXPECT_FALSE(anim->is_playing());
    EXPECT_FLOAT_EQ(rot_z("a/bone"), 0);
    EXPECT_GT(rot_z("auto/bone"), 0) << "play_automatically starts the default clip";

    anim->play("door");
    step(30);
    EXPECT_TRUE(anim->is_playing("door"));
    EXPECT_NEAR(rot_z("a/bone"), 45, 1e-3);
    // With the 30 frames before, this makes 70, past the clip's 60.
    step(40);
    EXPECT_FALSE(anim->is_playing()) << "a clip that does not loop stops at its end";
    EXPECT_FLOAT_EQ(rot_z("a/bone"), 90);
    // The second object logs under its own label, so its ping is not counted here.
    EXPECT_EQ(count(log(), "a:ping"), 1);

    // The start is given in seconds, unlike the animator's normalised one: 0.25 s is the peak of
    // 10 degrees, from which one frame goes down to about 9.33.
    anim->play("kyv", 0.25);
    step(1);
    EXPECT_NEAR(rot_z("a/bone"), 10 - 10 * (1.0 / 60) / 0.25, 1e-3) << "played from 0.25 s";
    // Stopping leaves the bone where it was and does not return it to its rest pose.
    anim->stop();
    float held = rot_z("a/bone");
    step(10);
    EXPECT_EQ(rot_z("a/bone"), held);
    EXPECT_FLOAT_EQ(anim->clip_length("kyv"), 0.5f);
}
