// Days 1-3 played headless from their winning scripts (tests/replays/): game
// seconds per wall second (the real-time factor, counter "rtf") and the
// process's peak memory ("peak_MB"), against the same day left alone for as
// many frames in the same run (the rex standing in its start, nobody woken),
// the bare cost of the day's scene.
#include <benchmark/benchmark.h>

#include "bench_ratio.hpp"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"

namespace {

std::string scene(const std::string& day) { return std::string(REXDAYS_SOURCE_ASSETS) + "/scenes/" + day + ".json"; }
std::string replay(const std::string& day) {
    return std::string(REXDAYS_SOURCE_ASSETS) + "/../tests/replays/" + day + ".txt";
}

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Plays `day` for as long as its script lasts, with the script or without.
void play(benchmark::State& state, const std::string& day, bool with_script) {
    engine::log::set_stderr_level(engine::log::Level::error);
    auto script = std::make_shared<engine::InputScript>(engine::InputScript::load(replay(day)));
    double game = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Registry::instance().reset_statics();
        engine::input().reset();
        engine::EngineConfig cfg;
        cfg.headless = true;
        auto eng = std::make_unique<engine::Engine>(cfg);
        std::string err;
        if (!eng->load_scene_now(scene(day), &err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        if (with_script) eng->system<engine::InputSystem>()->set_script(script);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (long long f = 0; f < script->length; ++f) eng->frame(engine::Time::kFixedStep);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += double(script->length) * engine::Time::kFixedStep;
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    state.counters["rtf"] = wall > 0 ? game / wall : 0;
    state.counters["peak_MB"] = peak_mb();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<benchratio::Pair> pairs;
    for (const char* day : {"level001", "level002", "level003"}) {
        std::string d = day;
        benchmark::RegisterBenchmark((d + "_at_rest").c_str(), [d](benchmark::State& s) { play(s, d, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((d + "_played").c_str(), [d](benchmark::State& s) { play(s, d, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        // Playing wakes everybody, runs the mouth and the ragdolls: a few times the resting cost.
        pairs.push_back({d + "_played/iterations:1", d + "_at_rest/iterations:1", 4.0});
    }
    return benchratio::run(argc, argv, pairs);
}
