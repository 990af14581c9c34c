// A frame of the rex's sandbox (tests/scenes/rex_sandbox.json) with the rex
// running to the right, against the bare physics step of the same world in
// the same run (the rex's body pushed along at the same speed, no game code,
// animation, IK or tweens). The figure is what a whole headless frame with
// the rex costs over physics alone.
#include <benchmark/benchmark.h>

#include "bench_ratio.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_system.hpp"
#include "rex/dino_controller.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The rex gets going first (scene start, the first contacts, the run's
// cross-fades): those frames are not what a level spends its time on.
constexpr int kSettleFrames = 60;
constexpr int kTimedFrames = 600;

std::string sandbox() { return std::string(REXDAYS_SOURCE_ASSETS) + "/../tests/scenes/rex_sandbox.json"; }

std::unique_ptr<engine::Engine> load() {
    engine::log::set_stderr_level(engine::log::Level::error);
    engine::EngineConfig cfg;
    cfg.headless = true;
    auto eng = std::make_unique<engine::Engine>(cfg);
    std::string err;
    if (!eng->load_scene_now(sandbox(), &err)) {
        std::fprintf(stderr, "rex_bench: %s\n", err.c_str());
        std::exit(1);
    }
    return eng;
}

void whole_frame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = load();
        auto script = std::make_shared<engine::InputScript>(engine::InputScript::parse(
            "rexdays-input 1\nscreen 1280 720\n0 mouse 0.8 0.45\n0-2000 hold right\nend 2000\n", "bench"));
        eng->system<engine::InputSystem>()->set_script(script);
        for (int i = 0; i < kSettleFrames; ++i) eng->frame(kStep);
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) eng->frame(kStep);
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTimedFrames);
}

void bare_physics(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = load();
        eng->frame(kStep);  // built, started
        auto* dc = eng->find_any("trex")->get_component<dino_controller>();
        dc->set_enabled(false);
        auto* physics = eng->system<engine::PhysicsSystem>();
        auto push = [&] {
            engine::Vec2 v = dc->rb->velocity();
            dc->rb->set_velocity({8.2f, v.y});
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
    state.SetItemsProcessed(state.iterations() * kTimedFrames);
}

constexpr int kRounds = 5;
constexpr double kBudget = 4.0;

}  // namespace

int main(int argc, char** argv) {
    return benchratio::run_rounds(argc, argv, kRounds, "bare_physics", bare_physics, "rex_frame", whole_frame,
                                  "sandbox frame with the rex / bare physics step", kBudget);
}
