// Game code in late_update sees this frame's animated pose: the animators run
// before late update (the rex aims its head there from the pose just drawn).
#include "common/engine_fixture.hpp"
#include "support/anim_fixtures.hpp"

using namespace engine;

namespace {
class LateUpdatePose : public EngineTest {};
}  // namespace

TEST_F(LateUpdatePose, LateUpdateSeesThisFramesAnimatedPose) {
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(testutil::fixture("late_update_pose.json"), &err)) << err;
    auto* probe = find("probe")->get_component<fixture::test_pose_probe>();
    ASSERT_NE(probe, nullptr);
    for (int frame = 1; frame <= 30; ++frame) {
        step(1);
        SCOPED_TRACE(frame);
        ASSERT_EQ(probe->reads, frame);
        // The slide is 1 unit a second from the level's start: read after this
        // frame's animation, x is this frame's time, not the frame before's.
        EXPECT_NEAR(probe->seen_x, probe->seen_at, 1e-4f);
        EXPECT_NEAR(probe->seen_at, frame / 60.0f, 1e-6f);
    }
    EXPECT_NEAR(find("slider")->local_position().x, 0.5f, 1e-4f);
}
