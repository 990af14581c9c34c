// What the mixer actually plays when sources are driven the way the game
// drives them: layered one-shots, restarts, fades, pitch and the groups.
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "audio_test_util.hpp"
#include "common/test_util.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/tween/tween.hpp"

using engine::AudioSource;

namespace {

// Largest absolute sample in [from, to), with the end cut to the size of v. An empty range gives
// 0, the same as silence.
float peak(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

// Counts frames louder than 1e-4, about three steps of 16 bits, wherever they lie; they need not
// be contiguous.
size_t sounding_frames(const std::vector<float>& v) {
    return size_t(std::count_if(v.begin(), v.end(), [](float x) { return std::fabs(x) > 1e-4f; }));
}

// 5 ms at 48000 frames a second: 48000 * 0.005 = 240. The tests allow a voice this long to ramp,
// and expect the settled level after it.
constexpr size_t k5ms = 240;

}  // namespace

// Records one shot, then two started in the same frame, and compares them sample by sample. At
// volume 0.3 even two full-scale hits sum to no more than 0.6, which stays below full scale.
TEST_F(AudioTest, TwoOneShotsInOneFrameSumToTwiceOne) {
    load_source(R"({"clip": "hit01", "volume": 0.3})");
    AudioSource* s = source("s");
    s->play_one_shot();
    // 30 frames are half a second. The hit must have died away by then, or its tail would add to
    // the second recording.
    step(30);
    std::vector<float> once = heard();
    ASSERT_GT(peak(once), 0.05f) << "the hit was not heard";
    clear();
    s->play_one_shot();
    s->play_one_shot();
    step(30);
    std::vector<float> twice = heard();
    ASSERT_EQ(once.size(), twice.size());
    float worst = 0;
    for (size_t i = 0; i < once.size(); ++i) worst = std::max(worst, std::fabs(twice[i] - 2 * once[i]));
    // A shot that replaced the other would leave an error of about half the peak, far over this 1
    // %.
    EXPECT_LE(worst, 0.01f * peak(twice)) << "two layered shots must sum, not replace each other";
}

TEST_F(AudioTest, StopThenOneShotCutsThePreviousPlay) {
    // zahraj_shot_nanovo: stop the source, then play its clip once.
    load_source(R"({"clip": "test_dc"})");
    AudioSource* s = source("s");
    s->play_one_shot();
    step(6);
    clear();
    // The order matters: a stop after the new shot would end that one too.
    s->stop();
    s->play_one_shot();
    // 75 * 800 = 60000 frames, so the clip's 48000 fit with room to spare and the source has
    // finished by the last check.
    step(75);  // 1.25 s
    std::vector<float> v = heard();
    // After the old voice has ramped out only the new one sounds: 0.25, not 0.5.
    EXPECT_NEAR(peak(v, k5ms, 40000), 0.25f, 0.002f);
    // While the old voice ramps out under the new one, both may sound: 0.25 + 0.25.
    EXPECT_LE(peak(v, 0, k5ms), 0.5f + 0.002f);
    // And the new play runs its whole second from the restart.
    EXPECT_NEAR(double(sounding_frames(v)), 48000.0, 2.0);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioTest, FadeToZeroOverNoTimeIsSilentWithinFiveMilliseconds) {
    // hlasitost with time 0: a volume tween of no length.
    load_source(R"({"clip": "test_dc", "loop": true})");
    AudioSource* s = source("s");
    s->play();
    // Brings the loop to its steady level, so that the recording begins at 0.25 and holds only the
    // way down.
    step(3);
    clear();
    engine::tween::volume(*find("s"), 0, 0);
    step(2);
    std::vector<float> v = heard();
    EXPECT_EQ(s->volume, 0.0f);
    EXPECT_EQ(peak(v, k5ms), 0.0f);
    // The way down is a ramp, not a click.
    float jump = 0;
    for (size_t i = 1; i < k5ms; ++i) jump = std::max(jump, std::fabs(v[i] - v[i - 1]));
    // An even ramp over 240 frames moves about 0.001 a frame and passes the limit of 0.0025; a cut
    // in one frame would jump by 0.25.
    EXPECT_LT(jump, 0.25f / 100);
    EXPECT_TRUE(s->is_playing()) << "a silent loop still plays";
}

TEST_F(AudioTest, AVolumeTweenFadesSmoothly) {
    load_source(R"({"clip": "test_dc", "loop": true, "play_on_awake": true})");
    step(1);
    clear();
    // Half a second is 30 headless frames, so the level should be halved at frame 15 and gone by
    // frame 31, one frame of grace included.
    engine::tween::volume(*find("s"), 0, 0.5);
    step(40);
    std::vector<float> v = heard();
    EXPECT_NEAR(v[kFrame * 15], 0.125f, 0.01f) << "half way down at a quarter second";
    EXPECT_EQ(peak(v, kFrame * 31), 0.0f);
    float jump = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        jump = std::max(jump, std::fabs(v[i] - v[i - 1]));
        // The 1e-6 allows for rounding only; a ramp that overshot or started again from an old
        // level would rise by more.
        ASSERT_LE(v[i], v[i - 1] + 1e-6f) << "the fade went up at " << i;
    }
    // One tween step is 0.25 / 30, about 0.0083. Applied at once it would exceed the limit some
    // forty times; spread over a ramp it stays below.
    EXPECT_LT(jump, 0.0002f) << "each frame's step is spread over the ramp";
}

// The clip has 9600 frames and is read pitch times as fast, so it sounds for 9600 / pitch frames:
// 3200 at pitch 3, 19200 at 0.5.
TEST_F(AudioTest, PitchScalesTheClipsLength) {
    struct Case {
        float pitch;
        double frames;
    } cases[] = {{1, 9600}, {2, 4800}, {3, 3200}, {0.5f, 19200}};
    load_source(R"({"clip": "test_dc_short"})");
    AudioSource* s = source("s");
    for (const Case& c : cases) {
        clear();
        s->pitch = c.pitch;
        s->play();
        // 40 frames mix 32000, more than the longest case needs, so each play ends before the next
        // one starts.
        step(40);
        EXPECT_NEAR(double(sounding_frames(heard())), c.frames, 2.0) << "pitch " << c.pitch;
    }
}

// Gains follow 10^(dB / 20), so -6 dB gives 0.5012 and a peak near 0.1253. The cases that pair a
// group with the other group's parameter expect a gain of 1.
TEST_F(AudioTest, GroupsFollowOnlyTheirOwnParameter) {
    struct Case {
        const char* output;
        const char* parameter;
        float db;
        float gain;
    } cases[] = {
        {"music", "music_volume", -80, 0},       {"effects", "sound_fx_volume", -80, 0},
        {"music", "music_volume", -6, 0.5012f},  {"effects", "sound_fx_volume", -4, 0.6310f},
        {"music", "sound_fx_volume", -80, 1},    {"effects", "music_volume", -80, 1},
        {"music", "music_volume", -120, 0},
    };
    for (const Case& c : cases) {
        load_source(std::string(R"({"clip": "test_dc", "loop": true, "output": ")") + c.output + "\"}");
        // Both parameters belong to the audio system, not to the scene, so a value from the
        // previous case has to be undone here.
        audio->set_parameter("music_volume", 0);
        audio->set_parameter("sound_fx_volume", 0);
        ASSERT_TRUE(audio->set_parameter(c.parameter, c.db));
        source("s")->play();
        // The level settles before the recording; otherwise the peak would catch the start of the
        // change instead of its end.
        step(2);
        clear();
        step(2);
        std::vector<float> v = heard();
        EXPECT_NEAR(peak(v), 0.25f * c.gain, 0.001f) << c.output << " with " << c.parameter << " at " << c.db;
        // The tolerance above would let a faint leak through, so silence is checked exactly.
        if (c.gain == 0) {
            EXPECT_EQ(peak(v), 0.0f);
        }
    }
    // Starts at a value no case sets, so a call that wrote nothing would show. The last case's
    // -120 is read back as it was given, even though anything from -80 down is silent.
    float db = 1;
    EXPECT_TRUE(audio->parameter("music_volume", db));
    EXPECT_EQ(db, -120);
    EXPECT_FALSE(audio->set_parameter("master_volume", 0));
}

TEST_F(AudioTest, PitchReachesThePlayingLoopButNotAStartedOneShot) {
    // The ramp rises one kRampStep a frame, so the step between output
    // frames, counted in kRampSteps, is the playing pitch.
    auto slope = [&] {
        std::vector<float> v = heard();
        std::vector<float> d;
        for (size_t i = 1; i < v.size(); ++i)
            if (v[i] > v[i - 1]) d.push_back(v[i] - v[i - 1]);
        // The median passes over the few odd steps where the saw wraps round. It needs at least
        // one rising frame in the recording, as d must not be empty.
        std::nth_element(d.begin(), d.begin() + long(d.size() / 2), d.end());
        return d[d.size() / 2] / audiotest::kRampStep;
    };
    load_source(R"({"clip": "test_ramp", "loop": true})");
    AudioSource* s = source("s");
    s->play();
    step(2);
    s->pitch = 2;
    // One frame for the new pitch to reach the voice, left out of the recording.
    step(1);
    clear();
    step(2);
    EXPECT_FLOAT_EQ(slope(), 2.0f) << "the loop keeps its old pitch";
    s->stop();

    load_source(R"({"clip": "test_ramp"})");
    s = source("s");
    s->play_one_shot();
    // Set before anything is mixed, so the shot must have taken its pitch at the call and not at
    // its first block.
    s->pitch = 2;
    clear();
    step(1);
    std::vector<float> v = heard();
    // At pitch 2 the 400-frame clip would last only 200 frames. More than 300 also puts frames 199
    // and 200 well inside it.
    ASSERT_GT(sounding_frames(v), 300u);
    EXPECT_FLOAT_EQ((v[200] - v[199]) / audiotest::kRampStep, 1.0f) << "a one-shot keeps the pitch it started with";
}

// The tween lasts 1.5 s, or 90 frames, and falls 2 / 90, about 0.022, in each. The tolerance of
// 0.05 is thus a little over two frames' worth.
TEST_F(AudioTest, AWhistleTweenedDownFallsInPitchEveryFrame) {
    // A falling bomb: its looping whistle's pitch follows a tween from 2.5 to 0.5.
    load_source(R"({"clip": "test_ramp", "loop": true, "pitch": 2.5, "play_on_awake": true})");
    engine::tween::field(*find("s"), "AudioSource", "pitch", 0.5f, 1.5);
    step(90);
    std::vector<float> v = heard();
    ASSERT_GT(peak(v), 0.1f);
    auto pitch_at = [&](size_t frame) {
        // The pitch is read from two neighbouring samples, starting 100 into the frame and moving
        // on while the saw is not rising on both sides. At pitch 2.5 it wraps every 160 output
        // frames, so a fixed position could land on a drop.
        size_t i = frame * kFrame + 100;
        while (i + 2 < v.size() && (v[i] <= v[i - 1] || v[i + 1] <= v[i])) ++i;  // off the saw's drop
        return (v[i + 1] - v[i]) / audiotest::kRampStep;
    };
    EXPECT_NEAR(pitch_at(1), 2.5, 0.05);
    EXPECT_NEAR(pitch_at(45), 1.5, 0.05);
    EXPECT_NEAR(pitch_at(89), 0.5, 0.05);
    // Six frames apart the pitch differs by about 0.13, well clear of rounding.
    for (size_t f = 2; f + 6 < 90; f += 6) EXPECT_GT(pitch_at(f), pitch_at(f + 6)) << "frame " << f;
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectStopsItsVoices) {
    // The first pass deactivates the object, the second destroys it.
    for (int destroy = 0; destroy < 2; ++destroy) {
        load_source(R"({"clip": "test_dc", "loop": true, "play_on_awake": true})");
        AudioSource* s = source("s");
        step(1);
        EXPECT_TRUE(s->is_playing()) << "play_on_awake";
        // Lays a one-shot over the loop, so that both kinds of voice have to end.
        s->play_one_shot();
        if (destroy) eng->destroy(find("s"));
        else find("s")->set_active(false);
        step(1);
        clear();
        step(2);
        EXPECT_EQ(peak(heard()), 0.0f) << (destroy ? "destroyed" : "deactivated");
        // Silence alone could also come from voices running on at zero volume, so the count is
        // checked too.
        EXPECT_EQ(audio->mixer().voices_playing(), 0);
        // After the destroying pass s points at an object that is gone, so it is used only in the
        // other one.
        if (!destroy) {
            find("s")->set_active(true);  // and comes back playing
            step(2);
            EXPECT_TRUE(s->is_playing());
        }
    }
}

TEST_F(AudioTest, PlayRestartsAndOneShotsKeepTheSourcePlaying) {
    load_source(R"({"clip": "test_dc_short"})");
    AudioSource* s = source("s");
    EXPECT_FALSE(s->is_playing());
    s->play();
    EXPECT_TRUE(s->is_playing()) << "playing from the call on, before anything was mixed";
    // 9 * 800 = 7200 of the clip's 9600 frames. If the old play went on, its last 2400 would
    // overlap the new one and raise the peak to 0.5.
    step(9);  // 0.15 s of the 0.2 s clip
    clear();
    s->play();  // starts again from the beginning
    step(20);
    std::vector<float> v = heard();
    EXPECT_NEAR(peak(v, k5ms), 0.25f, 0.002f) << "the restart replaces the running play";
    EXPECT_NEAR(double(sounding_frames(v)), 9600.0, 2.0);
    EXPECT_FALSE(s->is_playing()) << "the clip ran out";
    s->play_one_shot();
    EXPECT_TRUE(s->is_playing()) << "a one-shot counts as playing";
}

TEST_F(AudioTest, ListenerVolumeScalesEverything) {
    load_source(R"({"clip": "test_dc", "loop": true, "output": "music", "play_on_awake": true})");
    // This volume is global rather than a field of the source, so it is set back to 1 below; the
    // tests that follow would otherwise hear nothing.
    engine::set_listener_volume(0);  // the game pauses
    step(1);
    clear();
    step(2);
    EXPECT_EQ(peak(heard()), 0.0f);
    EXPECT_EQ(engine::listener_volume(), 0.0f);
    engine::set_listener_volume(1);
    step(1);
    clear();
    step(1);
    EXPECT_NEAR(peak(heard()), 0.25f, 0.001f);
}

TEST_F(AudioTest, AMissingClipLogsOnceAndStaysSilent) {
    // On before the scene loads, so that messages from loading and from playing are both caught.
    // Two sources share the missing clip, and one message must do for both.
    engine::log::capture(true);
    load(R"([{"name": "a", "components": [{"type": "AudioSource", "fields": {"clip": "no_such_sound"}}]},
             {"name": "b", "components": [{"type": "AudioSource", "fields": {"clip": "no_such_sound", "output": "musik"}}]}])");
    source("a")->play();
    source("b")->play_one_shot();
    step(2);
    std::string log = engine::log::captured();
    engine::log::capture(false);
    EXPECT_EQ(peak(heard()), 0.0f);
    EXPECT_FALSE(source("a")->is_playing());
    size_t first = log.find("no sound 'no_such_sound'");
    EXPECT_NE(first, std::string::npos) << log;
    // Relies on the check above: had nothing been found, first + 1 would wrap round to 0 and this
    // search would pass as well.
    EXPECT_EQ(log.find("no sound 'no_such_sound'", first + 1), std::string::npos) << "logged twice:\n" << log;
    EXPECT_NE(log.find("output 'musik'"), std::string::npos) << log;
}

// ---- the mixer on its own ------------------------------------------------

namespace {

engine::AudioClipPtr dc(float v, size_t frames = 48000) {
    return audiotest::make_clip("dc", frames, [v](size_t) { return v; });
}

// Mixes one block of interleaved stereo and returns the left sample of its last frame, by which
// time ramps at the block's start are over. Each call moves the mixer on by that many frames.
float mix_level(engine::Mixer& m, size_t frames = 1024) {
    std::vector<float> out(frames * 2);
    m.mix(out.data(), frames);
    return out[2 * (frames - 1)];
}

}  // namespace

// Each level is twice the one before, so the sum tells which voices sound. The first four give
// 0.15; with 0.16 added and 0.01 stolen it is 0.30, whereas stealing 0.02 instead would give 0.29.
TEST(Mixer, TheOldestOneShotIsStolenAtTheLimitAndLoopsAreNot) {
    engine::Mixer m(engine::Mixer::kRate, 4);
    engine::VoiceParams shot;
    shot.one_shot = true;
    std::vector<engine::VoiceId> ids;
    for (float v : {0.01f, 0.02f, 0.04f, 0.08f}) ids.push_back(m.play(dc(v), shot));
    EXPECT_NEAR(mix_level(m), 0.15f, 0.001f);
    engine::VoiceId fifth = m.play(dc(0.16f), shot);
    ASSERT_TRUE(fifth);
    EXPECT_FALSE(m.playing(ids[0])) << "the oldest one-shot makes room";
    EXPECT_TRUE(m.playing(ids[1]));
    EXPECT_NEAR(mix_level(m), 0.30f, 0.001f);
    EXPECT_EQ(m.voices_playing(), 4);

    engine::Mixer loops(engine::Mixer::kRate, 2);
    engine::VoiceParams loop;
    loop.loop = true;
    auto a = loops.play(dc(0.1f), loop), b = loops.play(dc(0.1f), loop);
    // A refused play returns an id that tests false, and the voices already running are left
    // alone.
    EXPECT_FALSE(loops.play(dc(0.1f), loop)) << "nothing to steal: the new voice is refused";
    EXPECT_TRUE(loops.playing(a));
    EXPECT_TRUE(loops.playing(b));
}

// At -79.9 dB the formula still holds, about 1.01e-4. At -80 it would give 1e-4, but the gain is
// cut to exactly 0, and the tolerance of 1e-6 tells the two apart.
TEST(Mixer, DecibelsBelowMinusEightyAreSilence) {
    struct Case {
        float db, gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-79.9f, 1.0116e-4f}, {-80, 0}, {-200, 0}};
    for (auto c : cases) EXPECT_NEAR(engine::Mixer::db_to_gain(c.db), c.gain, 1e-6f) << c.db;
}

TEST(Mixer, KeepsMixingWhileTheGameThreadIssuesCommands) {
    // The device's thread mixes while the game starts, retunes and stops
    // voices; nothing may tear, leak or wait.
    engine::Mixer m(engine::Mixer::kRate, 16);
    auto clip = dc(0.01f, 2000);
    std::atomic<bool> done{false};
    std::atomic<long> blocks{0};
    std::thread mixer([&] {
        std::vector<float> out(512 * 2);
        while (!done) {
            m.mix(out.data(), 512);
            // Sixteen voices at 0.01 add up to only 0.16, so a sample beyond 1 means broken data
            // and not a loud mix.
            for (float s : out) ASSERT_LE(std::fabs(s), 1.0f);
            ++blocks;
        }
    });
    engine::VoiceParams p;
    p.one_shot = true;
    std::vector<engine::VoiceId> ids;
    for (int i = 0; i < 5000; ++i) {
        p.pitch = 0.5f + float(i % 7) * 0.4f;
        ids.push_back(m.play(clip, p));
        // Stops a voice from half way back in the list. With 16 voices at most, nearly all of
        // these ended or were stolen long ago, so the mixer must accept ids that are no longer in
        // use.
        if (i % 3 == 0 && !ids.empty()) m.stop(ids[size_t(i) / 2]);
        if (i % 5 == 0) m.set_pitch(ids.back(), 2.5f);
        // Runs from 0 down to -89 dB and so crosses the point where the group falls silent.
        if (i % 11 == 0) m.set_group_db(engine::AudioGroup::effects, float(-(i % 90)));
    }
    while (blocks < 50) std::this_thread::yield();
    done = true;
    // The thread uses m and the counters by reference, so it has to end before they go out of
    // scope.
    mixer.join();
    EXPECT_LE(m.voices_playing(), 16);
}

// A player at a window never waits for a sound: music asked for before its
// clip is made counts as playing at once, is heard once the clip is ready,
// and fades in; the game's own fields do not move meanwhile.
TEST_F(AudioTest, AtAWindowMusicStillBeingMadeStartsWhenReadyAndFadesIn) {
    testutil::TempDir dir;
    const std::string saved = engine::assets_dir();
    // A piece that takes a while to make (and is in no cache: its seed is new).
    std::random_device rd;
    // The random seed changes the text, so no earlier run can have left this piece in the disk
    // cache.
    dir.write("assets/sounds/slow.music",
              "rexdays-music 1\ntempo 120\nloudness -16\nreverb 0.8 0.3\nseed " + std::to_string(rd() % 100000 + 7) +
                  "\ninstrument pad\n  wave saw\n  unison 7 20\n  envelope 0.001 0 1 0.05\npattern p\n  pad C3 E3 G3 C4\n"
                  "song p*40\n");
    engine::set_assets_dir(dir.file("assets"));
    engine::clear_sound_cache();
    // Chooses the behaviour of a run at a window: play() returns at once even though the clip is
    // not there yet.
    audio->set_waits_for_sounds(false);
    load_source(R"({"clip": "slow", "loop": true, "output": "music", "volume": 0.8})");
    auto* s = source("s");
    s->play();
    EXPECT_TRUE(s->is_playing()) << "asked to play: it counts as playing";
    s->play_one_shot();  // dropped: its clip is not ready
    step(2);
    EXPECT_EQ(peak(heard()), 0.0f) << "nothing is heard before the clip is ready";
    // Wait (in real time) for the background to finish it.
    for (int i = 0; i < 3000 && peak(heard()) == 0.0f; ++i) {
        // Up to 3000 rounds of 10 ms, so at least 30 s before giving up. The step in each round
        // lets the engine pick up the finished clip and mix it.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        step(1);
    }
    ASSERT_GT(peak(heard()), 0.0f) << "the clip never became ready";
    EXPECT_TRUE(s->is_playing());
    clear();
    step(6);
    const float early = peak(heard());
    // 120 frames are two seconds; the six frames recorded on either side of them last 0.1 s each.
    step(120);  // past the fade-in
    clear();
    step(6);
    const float later = peak(heard());
    EXPECT_LT(early, later * 0.5f) << "it fades in";
    EXPECT_GT(later, 0.05f);
    EXPECT_FLOAT_EQ(s->volume, 0.8f) << "the fade is heard only";
    // Background work stops first, while its assets folder is still the one in use. Clearing the
    // sounds last keeps this test's clip out of the tests that follow.
    engine::stop_background_rendering();
    engine::set_assets_dir(saved);
    engine::clear_sound_cache();
}
