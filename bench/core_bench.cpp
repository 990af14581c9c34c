// The engine core's own overhead: one frame of a 2,000-object scene with three
// components each against a bare loop over the same components' callbacks, and
// loading that scene against bare JSON parsing of the same file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bench_ratio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"

namespace {

// A component with three tiny callbacks fills a generated scene, so that the time measured is
// mostly the engine's own. The scene is written to a temporary file once and shared by all four
// benchmarks. Two of them run the callbacks, through engine frames or through plain loops, and two
// read the file, through the scene loader or the JSON parser alone. The macro at the end pairs
// them up.
class bench_work : public engine::Component {
public:
    float value = 0;
    float rate = 1;
    void fixed_update() override { value += rate; }
    // The factor below 1 keeps value bounded however long the run: with rate 1 it levels off near
    // 499.
    void update() override { value *= 0.999f; }
    void late_update() override { value -= 0.5f; }
};
ENGINE_COMPONENT(bench_work, value, rate)

constexpr int kObjects = 2000;

std::string scene_text() {
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < kObjects; ++i) {
        // Rates cycle through 1, 2 and 3, so object 4 gets 2.
        nlohmann::json c = {{"type", "bench_work"}, {"fields", {{"rate", 1.0 + i % 3}}}};
        std::string name = "o";
        name += std::to_string(i);
        objs.push_back({{"name", name},
                        {"position", {i * 0.1, 0, 0}},
                        {"components", {c, c, c}}});
    }
    return nlohmann::json{{"format", "rexdays-scene"}, {"version", 1}, {"name", "bench"}, {"objects", objs}}.dump();
}

std::string scene_file() {
    // The static is filled on the first call; later calls, also those inside timed loops, cost
    // only a copy of the path.
    static std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / "rexdays-core-bench.json";
        std::ofstream(p) << scene_text();
        return p.string();
    }();
    return path;
}

engine::EngineConfig bare_config() {
    engine::EngineConfig cfg;
    cfg.start_systems = false;  // the core alone
    return cfg;
}

void BM_EngineFrame(benchmark::State& st) {
    engine::Engine e(bare_config());
    e.load_scene_now(scene_file());
    e.frame(engine::Time::kFixedStep);  // the first frame runs every start()
    for (auto _ : st) e.frame(engine::Time::kFixedStep);
}
BENCHMARK(BM_EngineFrame);

void BM_BareLoopSameCallbacks(benchmark::State& st) {
    engine::Engine e(bare_config());
    e.load_scene_now(scene_file());
    // Held as base pointers so that the loops call through the virtual functions.
    std::vector<engine::Component*> comps;
    for (auto* c : e.find_components<bench_work>()) comps.push_back(c);
    for (auto _ : st) {
        for (auto* c : comps) c->fixed_update();
        for (auto* c : comps) c->update();
        for (auto* c : comps) c->late_update();
        // Makes the compiler carry out the writes to value, which nothing here reads.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLoopSameCallbacks);

void BM_SceneLoad(benchmark::State& st) {
    engine::Engine e(bare_config());
    for (auto _ : st) e.load_scene_now(scene_file());
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

void BM_BareJsonParse(benchmark::State& st) {
    for (auto _ : st) {
        // Opening and reading the file is timed too, as the scene loader also starts from a path.
        std::ifstream in(scene_file());
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = nlohmann::json::parse(ss.str());
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_RATIO_MAIN({{"BM_EngineFrame", "BM_BareLoopSameCallbacks", 2.0}, {"BM_SceneLoad", "BM_BareJsonParse", 3.0}})
