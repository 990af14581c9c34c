// The sound player by name: what the mixer plays when the game names a sound
// under "gramec", and what happens when the name is not there.
#include <algorithm>

#include "engine/audio/audio_test_util.hpp"
#include "engine/core/log.hpp"
#include "level/PlaySound.hpp"

namespace {

// Largest absolute sample in [from, to), with the end clamped to the buffer. An empty range gives
// 0, so a result of 0 alone does not prove that samples were recorded.
float peak(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

// Passed as the start of a measurement, so the first 240 samples are left out of the peak.
constexpr size_t k5ms = 240;

class PlaySoundTest : public AudioTest {
public:
    void SetUp() override {
        AudioTest::SetUp();
        // Both sources use the same clip and differ only in looping; their object names are the
        // keys the tests pass to the player.
        load(R"([{"name": "auto", "components": [], "children": [{"name": "gramec", "components": [{"type": "PlaySound"}],
                   "children": [{"name": "rana", "components": [{"type": "AudioSource", "fields": {"clip": "test_dc"}}]},
                                {"name": "motor", "components": [{"type": "AudioSource",
                                                                  "fields": {"clip": "test_dc", "loop": true}}]}]}]}])");
        ps = find("auto/gramec")->get_component<PlaySound>();
        // A fatal failure here keeps the test body from running with a null player.
        ASSERT_NE(ps, nullptr);
    }
    PlaySound* ps = nullptr;
};

}  // namespace

TEST_F(PlaySoundTest, TwoShotsInOneFrameAreBothHeard) {
    ps->zahraj_shot("rana");
    ps->zahraj_shot("rana");
    step(20);
    // One shot peaks at 0.25, so two overlapping shots add up to 0.5; a second call that restarted
    // the first would give 0.25.
    EXPECT_NEAR(peak(heard(), k5ms), 0.5f, 0.003f);
    EXPECT_TRUE(ps->is_playing("rana"));
}

TEST_F(PlaySoundTest, ShotAnewCutsThePreviousPlayingShort) {
    ps->zahraj_shot("rana");
    step(12);
    clear();
    ps->zahraj_shot_nanovo("rana");
    step(30);
    // The first shot would still be sounding after 12 frames, so without the cut the peak would
    // reach 0.5.
    EXPECT_NEAR(peak(heard(), k5ms), 0.25f, 0.003f);
}

TEST_F(PlaySoundTest, PlayAndStopALoop) {
    ps->zahraj("motor");
    step(90);  // longer than the clip: the loop carries on
    EXPECT_TRUE(ps->is_playing("motor"));
    ps->zastav("motor");
    step(2);
    EXPECT_FALSE(ps->is_playing("motor"));
}

TEST_F(PlaySoundTest, AFadeOverNoTimeSetsTheVolumeAtOnce) {
    ps->zahraj("motor");
    ps->hlasitost("motor", 0.2f, 2);
    step(10);
    ps->hlasitost("motor", 0.8f, 0);
    auto* motor = find("auto/gramec/motor")->get_component<engine::AudioSource>();
    // Read before any step: the zero-length fade has to write the volume within the call.
    EXPECT_FLOAT_EQ(motor->volume, 0.8f);
    step(30);  // the earlier, slower fade no longer runs
    EXPECT_FLOAT_EQ(motor->volume, 0.8f);
    ps->hlasitost("motor", 0.4f, 0.5);
    step(15);
    // 15 frames are 0.25 s, half of the fade from 0.8 to 0.4, hence 0.6; 20 more pass its end at
    // frame 30.
    EXPECT_NEAR(motor->volume, 0.6f, 0.02f);
    step(20);
    EXPECT_FLOAT_EQ(motor->volume, 0.4f);
}

TEST_F(PlaySoundTest, ANewFadeReplacesOneStillRunning) {
    ps->zahraj("motor");
    auto* motor = find("auto/gramec/motor")->get_component<engine::AudioSource>();
    ps->hlasitost("motor", 0.0f, 2);  // a slow fade out...
    step(30);
    const float reached = motor->volume;
    EXPECT_NEAR(reached, 0.75f, 0.02f);
    ps->hlasitost("motor", 1.0f, 0.5);  // ...overtaken by a quick fade back in
    step(15);
    EXPECT_NEAR(motor->volume, reached + (1.0f - reached) * 0.5f, 0.03f);
    step(20);
    EXPECT_FLOAT_EQ(motor->volume, 1.0f);
    step(90);  // past the end of the slow fade: it no longer pulls the volume down
    EXPECT_FLOAT_EQ(motor->volume, 1.0f);
}

TEST_F(PlaySoundTest, AMissingSoundIsLoggedAndTheCallerCarriesOn) {
    engine::log::capture(true);
    ps->zahraj_shot("vybuch_big");
    ps->zahraj("vybuch_big");
    ps->hlasitost("vybuch_big", 0, 0);
    EXPECT_FALSE(ps->is_playing("vybuch_big"));
    step(5);
    EXPECT_EQ(peak(heard()), 0.0f);
    std::string log = engine::log::captured();
    engine::log::capture(false);
    EXPECT_NE(log.find("<color=red>PlaySound: no sound 'vybuch_big' under 'auto/gramec'</color>"), std::string::npos)
        << log;
}
