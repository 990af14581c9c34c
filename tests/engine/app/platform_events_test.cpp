// What the platform tells the game about its life, headless: the same
// handler the event pump calls, reached through --platform-event (the game
// binary) or an SDL event handed to it (an engine in the test).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "common/test_util.hpp"
#include "engine/app/platform_events.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/store/store_system.hpp"
#include "engine/render/render_fixture.hpp"

using testutil::TempDir;

namespace {

nlohmann::json read_dump(const TempDir& d, const std::string& name) {
    return nlohmann::json::parse(testutil::read_file(d.file(name)));
}

// An SDL event as the platform sends it, through the pump's translation.
void send(engine::Engine& e, engine::PlatformState& s, Uint32 type, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.adevice.which = which;
    auto pe = engine::platform_event_of(ev);
    ASSERT_TRUE(pe.has_value()) << "event " << type << " is no platform event";
    engine::handle_platform_event(e, s, *pe);
}

}  // namespace

// Coming back to a day in play finds it paused: the pause menu is open and
// the game's time stands still until the player resumes. In the first 2 s
// (when the pause key is still refused) as well as later; a game that stays
// in the foreground is not paused, and neither is a replay (it plays what
// was recorded).
TEST(PlatformEvents, ADayComesBackFromTheBackgroundPaused) {
    const std::string replay = std::string(REXDAYS_TEST_SCENES) + "/../replays/level001.txt";
    struct Case {
        const char* what;
        long long away_at;  // -1: never away
        bool paused;
        bool replay = false;
    } cases[] = {
        {"away at 3 s", 180, true},
        {"away in the first second", 30, true},
        {"never away", -1, false},
        {"away while a replay plays", 180, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        std::string args = "--headless --scene level001 --frames 400 --dump '" + d.file("d.json") + "'";
        if (c.replay) args += " --input '" + replay + "'";
        if (c.away_at >= 0)
            args += " --platform-event " + std::to_string(c.away_at) + ":background --platform-event " +
                    std::to_string(c.away_at) + ":foreground";
        auto r = testutil::run_game(args, d);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        auto j = read_dump(d, "d.json");
        EXPECT_EQ(j["frame"], 400);
        EXPECT_EQ(j["statics"]["_game"]["options_menu_prislo"], c.paused);
        if (c.away_at >= 0 && !c.replay) {
            // Game time stopped when the day was paused (scaled time no longer grows).
            EXPECT_LT(j["time"].get<double>(), double(c.away_at) / 60.0 + 0.1) << j["time"];
            std::string log = testutil::read_file(d.file("data/rexdays.log"));
            EXPECT_NE(log.find("halted: the window is away"), std::string::npos);
            EXPECT_NE(log.find("running again"), std::string::npos);
        }
    }
}

// The system ending the game: the loop stops before the next frame through
// the orderly quit (store committed, --dump written), exit code 0. A headless
// run sent to the background with nothing to bring it back ends rather than
// hangs.
TEST(PlatformEvents, TerminatingAndAStrandedHaltEndTheRunCleanly) {
    struct Case {
        const char* event;
        const char* log;
    } cases[] = {
        {"terminating", "the system is ending the game"},
        {"background", "nothing to bring the game back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        TempDir d;
        auto r = testutil::run_game("--headless --scene level001 --frames 100000 --platform-event 90:" +
                                        std::string(c.event) + " --dump '" + d.file("d.json") + "'",
                                    d);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_EQ(read_dump(d, "d.json")["frame"], 90);
        EXPECT_NE(testutil::read_file(d.file("data/rexdays.log")).find(c.log), std::string::npos);
    }
}

TEST(PlatformEvents, AnUnknownEventIsRefused) {
    TempDir d;
    auto r = testutil::run_game("--headless --frames 1 --platform-event 5:reboot", d);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("--platform-event needs FRAME:NAME"), std::string::npos) << r.output;
}

// Terminating commits the store at once: the system may end the process
// before the loop reaches its quit.
class PlatformStoreTest : public EngineTest {};
TEST_F(PlatformStoreTest, TerminatingCommitsTheStoreAtOnce) {
    engine::store().set_int("platform_test", 7);
    engine::PlatformState s;
    send(*eng, s, SDL_APP_TERMINATING);
    EXPECT_TRUE(s.terminating);
    engine::KeyValueStore fresh(dir.file("data"));
    EXPECT_EQ(fresh.get_int("platform_test", 0), 7);
}

// Pictures are built again from their sources: after memory ran short (the
// atlases dropped) and after the GL context was lost (everything made in it
// gone, a new context next frame), the same frame draws the same pixels,
// sprites and text alike.
class PlatformRenderTest : public RenderTest {
public:
    PlatformRenderTest() : RenderTest(320, 180) {}
};
TEST_F(PlatformRenderTest, PicturesComeBackAfterLowMemoryAndALostContext) {
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(testutil::fixture("ui_showcase.json"), &err)) << err;
    step(3);
    auto before = draw();
    ASSERT_FALSE(before.rgba.empty()) << "no offscreen GL here";
    for (Uint32 type : {Uint32(SDL_APP_LOWMEMORY), Uint32(SDL_RENDER_DEVICE_RESET)}) {
        SCOPED_TRACE(type);
        engine::PlatformState s;
        send(*eng, s, type);
        if (type == SDL_RENDER_DEVICE_RESET) EXPECT_FALSE(rs().has_gl());
        step(1);
        auto after = draw();
        EXPECT_TRUE(rs().has_gl());
        ASSERT_EQ(after.rgba.size(), before.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < after.rgba.size(); ++i) differ += after.rgba[i] != before.rgba[i];
        EXPECT_EQ(differ, 0u);
    }
}

// A pulled headset: the device closes, the mixer runs on unheard (no crash,
// no hang), and the default device opens again when one comes back, paused
// if the game is away. SDL's dummy driver stands in for the hardware.
class PlatformAudioTest : public EngineTest {};
TEST_F(PlatformAudioTest, TheMixerOutlivesTheDeviceAndReopensIt) {
    auto* a = eng->system<engine::AudioSystem>();
    ASSERT_NE(a, nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest's environment may not carry it
    if (!a->open_device()) GTEST_SKIP() << "no audio device here (SDL_AUDIODRIVER=dummy gives one)";
    engine::PlatformState s;
    const Uint32 id = a->device_id();
    SDL_PauseAudioDevice(id, 0);
    send(*eng, s, SDL_AUDIODEVICEREMOVED, id);
    EXPECT_FALSE(a->has_device());
    a->capture(true);
    step(10);  // mixed on the game thread now
    EXPECT_GT(a->captured().size(), 0u);
    send(*eng, s, SDL_AUDIODEVICEADDED);
    ASSERT_TRUE(a->has_device());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(a->device_id()), SDL_AUDIO_PLAYING);
    step(2);

    // Lost and back while the game is away: the new device waits for the game.
    send(*eng, s, SDL_APP_WILLENTERBACKGROUND);
    send(*eng, s, SDL_AUDIODEVICEREMOVED, a->device_id());
    send(*eng, s, SDL_AUDIODEVICEADDED);
    ASSERT_TRUE(a->has_device());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(a->device_id()), SDL_AUDIO_PAUSED);
    send(*eng, s, SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(a->device_id()), SDL_AUDIO_PLAYING);
}
