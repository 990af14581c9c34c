// Particle systems and trails advance headless, by the frame's time, with
// their own randomness.
#include "common/engine_fixture.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"

using engine::ParticleSystem;
using engine::TrailRenderer;

namespace {

// A printf template whose %s takes the JSON word true or false. Lifetime and speed have equal
// lower and upper ends, so each particle lives 0.5 s and moves at 2 units/s, which lets the tests
// compute exact distances.
const char* kBurst = R"([{"name": "iskry", "position": [1, 2, 0], "components": [{"type": "ParticleSystem", "fields": {
    "duration": 1, "looping": false, "emission_rate": 0, "bursts": [[0, 20, 20]], "start_lifetime": [0.5, 0.5],
    "start_speed": [2, 2], "shape": "circle", "simulation_space": "world", "play_on_awake": %s}}]}])";

// Fills in the template. snprintf never writes past the buffer, but it would cut longer text
// short, so kBurst has to stay under 1024 characters.
std::string burst(bool play_on_awake) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, kBurst, play_on_awake ? "true" : "false");
    return buf;
}

class Effects : public EngineTest {
public:
    // Looks the component up on each call, so it stays correct after a test loads a new scene. The
    // scene must contain an object "iskry" with a particle system, because the result is
    // dereferenced unchecked.
    ParticleSystem& ps() { return *find("iskry")->get_component<ParticleSystem>(); }
};

}  // namespace

TEST_F(Effects, BurstPlaysOnActivationAndFinishes) {
    load(burst(true));
    step();
    EXPECT_TRUE(ps().is_playing());
    EXPECT_EQ(ps().particle_count(), 20);
    step(20);  // 21/60 s: still alive, spreading at 2 units/s
    EXPECT_EQ(ps().particle_count(), 20);
    // World-space positions include the object's place, so (1, 2) is subtracted first. After 1 +
    // 20 frames each particle is 2 * 21 / 60 = 0.7 units from the centre.
    for (const auto& p : ps().particles()) EXPECT_NEAR(glm::length(engine::Vec2(p.pos) - engine::Vec2(1, 2)), 2.0f * 21 / 60, 1e-3);
    // 36 frames are 0.6 s, past the lifetime of 0.5 s but short of the duration of 1 s.
    step(15);  // past 0.5 s: all gone, but the one-second cycle is still running
    EXPECT_EQ(ps().particle_count(), 0);
    EXPECT_TRUE(ps().is_playing());
    // 66 frames make 1.1 s, which is past the duration.
    step(30);  // past its duration a one-shot system stops playing
    EXPECT_FALSE(ps().is_playing());
}

TEST_F(Effects, PlayStopClearAndRepeatedPlay) {
    load(R"([{"name": "iskry", "components": [{"type": "ParticleSystem", "fields": {
        "emission_rate": 60, "start_lifetime": [1, 1], "play_on_awake": false}}]}])");
    step(5);
    EXPECT_FALSE(ps().is_playing());
    EXPECT_EQ(ps().particle_count(), 0);
    ps().play();
    // At 60 particles a second each frame of 1/60 s emits about one, so 30 frames give 30, give or
    // take one for rounding.
    step(30);
    int n = ps().particle_count();
    EXPECT_NEAR(n, 30, 1);
    ps().play();  // already playing: nothing restarts, nothing doubles
    step(1);
    EXPECT_NEAR(ps().particle_count(), n + 1, 1);
    ps().stop();  // live particles finish; no new ones
    int at_stop = ps().particle_count();
    step(10);
    // Playing and emitting are separate states: after stop() the system counts as playing until
    // its last particle dies.
    EXPECT_TRUE(ps().is_playing());
    EXPECT_FALSE(ps().is_emitting());
    EXPECT_LE(ps().particle_count(), at_stop);
    EXPECT_GT(ps().particle_count(), 0);
    // With the ten steps before it this makes 70 frames, or about 1.17 s since stop(), longer than
    // the lifetime of 1 s.
    step(60);
    EXPECT_EQ(ps().particle_count(), 0);
    EXPECT_FALSE(ps().is_playing());
    ps().play();
    step(10);
    ps().clear();
    EXPECT_EQ(ps().particle_count(), 0);
    // Unlike stop(), clear() removes the live particles and leaves the system playing.
    EXPECT_TRUE(ps().is_playing());
    // Deactivation clears; activation plays again only with play_on_awake.
    find("iskry")->set_active(false);
    // The system was playing when it was switched off, so staying silent now shows that activation
    // does not resume it.
    find("iskry")->set_active(true);
    step();
    EXPECT_FALSE(ps().is_playing());
}

TEST_F(Effects, LocalParticlesMoveWithTheirObjectWorldOnesStay) {
    for (const char* space : {"local", "world"}) {
        load(std::string(R"([{"name": "iskry", "components": [{"type": "ParticleSystem", "fields": {
            "looping": false, "emission_rate": 0, "bursts": [[0, 1, 1]], "start_speed": [0, 0], "start_lifetime": [5, 5],
            "simulation_space": ")") + space + R"("}}]}])");
        step();
        // The single particle has no speed and was born at the origin, so any later change in its
        // world position comes from the object's move.
        find("iskry")->set_position({3, 0, 0});
        step();
        ASSERT_EQ(ps().particle_count(), 1);
        engine::Vec3 p = ps().particles()[0].pos;
        // A particle's pos is in its simulation space. A local one has to go through the object's
        // transform, giving x = 3, while a world one is already final and stays at 0.
        engine::Vec3 world = std::string(space) == "local" ? find("iskry")->transform_point(p) : p;
        EXPECT_NEAR(world.x, std::string(space) == "local" ? 3.0f : 0.0f, 1e-4) << space;
    }
}

TEST_F(Effects, RandomnessIsTheEffectsOwnAndRepeats) {
    auto positions = [&] {
        load(burst(true));
        step(10);
        std::vector<float> xs;
        for (const auto& p : ps().particles()) xs.push_back(p.pos.x);
        return xs;
    };
    engine::rng().init(7);
    auto a = positions();
    // The first number drawn after the effect has run. It can equal the first number after a fresh
    // init(7) only if the particles left the game's generator alone.
    uint32_t after = engine::rng().next_u32();
    engine::rng().init(7);
    uint32_t untouched = engine::rng().next_u32();
    EXPECT_EQ(after, untouched) << "particles drew from the game's generator";
    auto b = positions();
    // The game's generator has moved on one draw since the first run's seeding, yet the positions
    // match exactly: the effect's randomness starts over with each load.
    EXPECT_EQ(a, b);
    ASSERT_EQ(a.size(), 20u);
    // Guards against a trivial match in which all particles sit in the same place.
    EXPECT_NE(a.front(), a.back());
}

TEST_F(Effects, GravityPullsDownTheScreenWhateverTheTurn) {
    load(R"([{"name": "iskry", "rotation": [0, 0, 90], "components": [{"type": "ParticleSystem", "fields": {
        "looping": false, "emission_rate": 0, "bursts": [[0, 1, 1]], "start_speed": [0, 0], "start_lifetime": [5, 5],
        "gravity": 1}}]}])");
    step(31);
    // With the object turned by 90 degrees, a pull along its own down axis would carry the
    // particle to world +x. So x must stay 0 while y drops.
    engine::Vec3 w = find("iskry")->transform_point(ps().particles()[0].pos);
    EXPECT_NEAR(w.x, 0, 1e-3);
    EXPECT_LT(w.y, -1.0f);  // about 9.81 * 0.5^2 / 2
}

TEST_F(Effects, TrailFollowsAndStartsAfreshOnTeleportAndActivation) {
    load(R"([{"name": "strela", "components": [{"type": "TrailRenderer", "fields": {"time": 1, "min_vertex_distance": 0.1}}]}])");
    auto& t = *find("strela")->get_component<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        find("strela")->set_position({0.2f * float(i), 0, 0});
        // Each move of 0.2 is over the minimum vertex distance of 0.1, so each step adds one
        // point.
        step();
    }
    EXPECT_EQ(t.point_count(), 10);
    step(70);  // a second without moving: the old points expire
    EXPECT_LE(t.point_count(), 1);
    // Starts at x = 2, only 0.2 past the last position of 1.8, so this counts as normal movement
    // and not as a jump.
    for (int i = 0; i < 5; ++i) {
        find("strela")->set_position({2 + 0.2f * float(i), 0, 0});
        step();
    }
    EXPECT_GE(t.point_count(), 5);
    find("strela")->set_position({50, 0, 0});  // a reused bullet sent back to its gun
    step();
    // The jump from 2.8 to 50 must not be joined by a long streak: the old points go and only the
    // new position is left.
    EXPECT_EQ(t.point_count(), 1);
    find("strela")->set_active(false);
    find("strela")->set_position({51, 0, 0});
    find("strela")->set_active(true);
    // No step has run since activation, so the trail is empty and not even the new position has
    // been recorded.
    EXPECT_EQ(t.point_count(), 0);
}
