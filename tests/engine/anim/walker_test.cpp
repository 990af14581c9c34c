// The walking cut-out figure (tests/scenes/anim_walker.json): it stands, then
// walks with its legs swinging, steps with footstep events, and its head is
// aimed by IK at a target that circles in front of it.
#include <cmath>

#include "anim_fixture.hpp"
#include "engine/core/dump.hpp"
#include "engine/core/math.hpp"

using namespace engine;

namespace {

// Finds an object by its full path, or returns null if the dump has none. The pointer refers into
// the dump, so the dump must outlive it.
const Json* object_in(const Json& dump, const std::string& path) {
    for (const Json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

Vec3 vec(const Json& j) { return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); }

// Degrees between the head's own x axis and the line from the head to its target.
float head_error(const Json& dump) {
    const Json* head = object_in(dump, "walker/hips/torso/neck/head");
    const Json* target = object_in(dump, "walker/head_ik");
    // A missing object yields an error far above any limit tested here, so it fails the check
    // instead of crashing.
    if (!head || !target) return 999;
    // World rotation is used, so the turns of the parents up to the walker count towards where the
    // head points.
    Vec3 axis = quat_from_euler(vec((*head)["world"]["rotation"])) * Vec3(1, 0, 0);
    Vec3 to = vec((*target)["world"]["position"]) - vec((*head)["world"]["position"]);
    return std::fabs(std::atan2(axis.x * to.y - axis.y * to.x, axis.x * to.x + axis.y * to.y)) * 57.29578f;
}

class Walker : public AnimTest {};

}  // namespace

TEST_F(Walker, WalksAndAimsItsHeadAtTheMovingTarget) {
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(testutil::fixture("anim_walker.json"), &err)) << err;
    Animator* a = animator("walker");
    // Starting values outside the range of wrap180, so the first sample replaces both.
    float leg_min = 360, leg_max = -360;
    Vec3 last_target(0);
    int target_moves = 0;
    for (int f = 1; f <= 180; ++f) {
        step(1);
        if (f == 20) {
            EXPECT_EQ(a->current_state(), "idle");
        }
        if (f == 40) {
            EXPECT_EQ(a->next_state(), "walk") << "cross-fading into the walk";
        }
        // Sampling waits until the fade is over, so the swing measured belongs to the walk alone.
        if (f >= 60) {
            EXPECT_EQ(a->current_state(), "walk");
            // Wrapped so that a leg passing through zero reads as -10 to 10, not as 350 to 10,
            // which would look like a huge swing.
            float leg = wrap180(rot_z("walker/hips/leg_front"));
            leg_min = std::min(leg_min, leg);
            leg_max = std::max(leg_max, leg);
        }
        // Gives 18 samples over the run, each from a fresh dump, as a dump only holds the state at
        // the moment it was taken.
        if (f % 10 == 0) {
            Json dump = dump_state(*eng);
            EXPECT_LT(head_error(dump), 2.0f) << "frame " << f;
            if (getenv("WALKER_TRACE")) std::printf("frame %d head error %.4f\n", f, head_error(dump));
            Vec3 t = vec((*object_in(dump, "walker/head_ik"))["world"]["position"]);
            // Counts samples at which the target has shifted since the last one; without this, a
            // head aimed at a motionless target would pass too.
            if (glm::length(t - last_target) > 0.05f) ++target_moves;
            last_target = t;
        }
    }
    EXPECT_GT(leg_max - leg_min, 40) << "the front leg swings through the walk";
    EXPECT_GE(target_moves, 15) << "the target kept moving";
    // The expected x works out to -3 + 3 = 0.
    EXPECT_NEAR(find("walker")->position().x, -3 + 1.2 * 2.5, 0.05);
    int steps = 0;
    // rfind at position 0 tests for a prefix, so events with any ending after "step_" are counted
    // together.
    for (auto& s : log()) steps += s.rfind("walker:ping:step_", 0) == 0;
    EXPECT_GE(steps, 4) << "footstep events every half cycle";
    EXPECT_LE(steps, 6);
}

TEST_F(Walker, TheDumpOfAHeadlessRunShowsTheHeadOnTarget) {
    testutil::TempDir out;
    std::string dump_file = out.file("walker.json");
    auto r = testutil::run_game("--headless --scene '" + testutil::fixture("anim_walker.json") +
                                    "' --frames 100 --dump '" + dump_file + "'",
                                out);
    // Stops here on a failed run, since the dump file might not exist to be parsed.
    ASSERT_EQ(r.exit_code, 0) << r.output;
    Json dump = Json::parse(testutil::read_file(dump_file));
    // The same limit as in the in-process test, this time on a dump written to disk by a separate
    // run of the game.
    EXPECT_LT(head_error(dump), 2.0f);
}
