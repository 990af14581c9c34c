// A frame of 60 fleeing people (the real person rig, behaviour, animator and
// limb recorders) with the rex behind them, against the bare physics step of
// the same world in the same run (every person's body pushed along at a
// running speed, no game code, animation, IK or tweens).
#include <benchmark/benchmark.h>

#include "bench_ratio.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_system.hpp"
#include "people/panko_controller.hpp"

namespace {

// Each iteration of either benchmark loads a fresh engine from the same generated scene, lets it
// settle untimed and then times the same number of steps. One runs whole engine frames; the other
// runs a single frame to get the world started and from then on calls only the physics step. The
// main function alternates the two for a few rounds and compares the best times.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kPeople = 60;
// The crowd wakes, turns and gets going first.
constexpr int kSettleFrames = 60;
constexpr int kTimedFrames = 600;

std::string scene_path() {
    static std::string path;
    if (!path.empty()) return path;
    path = (std::filesystem::temp_directory_path() / "rexdays_people_bench.json").string();
    // The ground is 1000 wide around x = 400, so it reaches from -100 to 900 with its top at 0,
    // leaving the crowd ample room to run.
    std::string objs = R"({"name": "Main Camera", "tag": "MainCamera", "position": [60, 2, -10], "components": [
        {"type": "Camera", "fields": {"orthographic_size": 60}}]},
      {"name": "zem", "tag": "poda", "layer": "poda", "position": [400, -0.5], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1000, 1]}}]},
      {"prefab": "rex/kukatko", "position": [8, 3]}, {"prefab": "rex/trex", "position": [0, 0.02]})";
    // The people stand 0.6 apart in front of the rex at 0: the first at x = 4, the last at 39.4.
    for (int i = 0; i < kPeople; ++i)
        objs += R"(, {"prefab": "people/panko", "name": "panko)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(4 + i * 0.6) + R"(, 0.88], "components": [{"type": "nastav_panka_skript", "fields": )"
                R"({"automatika": "clovek", "typ_zbran": 0, "vzd_aktivny_zozadu": 100}}]})";
    std::ofstream(path) << R"({"format": "rexdays-scene", "version": 1, "name": "people_bench", "objects": [)" << objs
                        << "]}";
    return path;
}

std::unique_ptr<engine::Engine> load() {
    engine::log::set_stderr_level(engine::log::Level::error);
    engine::EngineConfig cfg;
    cfg.headless = true;
    auto eng = std::make_unique<engine::Engine>(cfg);
    std::string err;
    if (!eng->load_scene_now(scene_path(), &err)) {
        std::fprintf(stderr, "people_bench: %s\n", err.c_str());
        std::exit(1);
    }
    return eng;
}

void whole_frame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = load();
        for (int i = 0; i < kSettleFrames; ++i) eng->frame(kStep);
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) eng->frame(kStep);
        state.PauseTiming();
        // Destroyed by hand while the timer is paused; left to the end of the loop body, the
        // teardown would be timed.
        eng.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTimedFrames);
}

void bare_physics(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = load();
        // The bodies are collected only after this frame.
        eng->frame(kStep);  // built, started
        std::vector<engine::Rigidbody2D*> bodies;
        for (auto* p : eng->find_components<panko_controller>(true)) {
            p->set_enabled(false);
            bodies.push_back(p->rb.get());
        }
        auto* physics = eng->system<engine::PhysicsSystem>();
        auto push = [&] {
            // Set again before every step, or contacts would slow the people down. The vertical
            // speed is kept so that gravity and the ground still act on it.
            for (auto* b : bodies) b->set_velocity({5.0f, b->velocity().y});
        };
        for (int i = 0; i < kSettleFrames; ++i) {
            push();
            physics->physics_step(*eng, kStep);
        }
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) {
            push();
            physics->physics_step(*eng, kStep);
        }
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    // One item is one step, so the reported items per second are steps per second.
    state.SetItemsProcessed(state.iterations() * kTimedFrames);
}

constexpr int kRounds = 3;
constexpr double kBudget = 8.0;

}  // namespace

int main(int argc, char** argv) {
    // Results are sorted by prefix: a name beginning with bare_physics counts as the baseline and
    // any other as the engine, so the second name must not begin with the first. A ratio over the
    // budget makes the program exit with 1.
    return benchratio::run_rounds(argc, argv, kRounds, "bare_physics", bare_physics, "people_frame", whole_frame,
                                  "frame of 60 fleeing people / bare physics step", kBudget);
}
