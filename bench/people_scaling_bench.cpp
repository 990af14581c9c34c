// How the people's cost grows with the crowd: the people sandbox
// (tests/scenes/people_sandbox.json) with its crowd repeated to 10, 50 and
// 200 people, against the same sandbox with nobody in it, in the same run.
// For each size: the first frame (every person starts and dresses), a frame
// of the crowd afterwards, and the heap each person holds. The line it is
// judged by: the first frame's cost per person at 200 over its cost per
// person at 10 (1.0 = growing linearly with the crowd), with the spread of
// that ratio over the rounds.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr int kSettleFrames = 30;  // the rex stands; the crowd plays its first animations
constexpr int kTimedFrames = 120;
constexpr double kBudget = 1.5;    // first-frame cost per person, 200 people over 10
const int kSizes[] = {0, 10, 50, 200};

std::string sandbox() { return std::string(REXDAYS_SOURCE_ASSETS) + "/../tests/scenes/people_sandbox.json"; }

// The sandbox with its crowd repeated (and shifted a little each time) to `n` people.
std::string scene_with(int n) {
    std::string path = (std::filesystem::temp_directory_path() / ("rexdays_people_" + std::to_string(n) + ".json")).string();
    Json d = Json::parse(std::ifstream(sandbox()));
    Json rest = Json::array(), crowd = Json::array();
    for (auto& o : d["objects"]) {
        const std::string prefab = o.value("prefab", "");
        (prefab.rfind("people/", 0) == 0 ? crowd : rest).push_back(o);
    }
    for (int i = 0; i < n && !crowd.empty(); ++i) {
        Json p = crowd[size_t(i) % crowd.size()];
        p["name"] = "panko" + std::to_string(1000 + i).substr(1);
        p["position"][0] = p["position"][0].get<double>() + 0.13 * double(i / int(crowd.size()));
        rest.push_back(p);
    }
    d["objects"] = rest;
    std::ofstream(path) << d.dump();
    return path;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
size_t heap() { return mallinfo2().uordblks; }

struct Run {
    double load_ms = 0, first_ms = 0, frame_ms = 0;
    double heap_mb = 0;  // in use after the first frame
};

Run play(const std::string& path) {
    engine::Registry::instance().reset_statics();
    engine::input().reset();
    malloc_trim(0);
    const size_t h0 = heap();
    Run r;
    engine::EngineConfig cfg;
    cfg.headless = true;
    auto eng = std::make_unique<engine::Engine>(cfg);
    std::string err;
    auto t0 = Clock::now();
    if (!eng->load_scene_now(path, &err)) {
        std::fprintf(stderr, "people_scaling_bench: %s\n", err.c_str());
        std::exit(1);
    }
    auto t1 = Clock::now();
    eng->frame(engine::Time::kFixedStep);
    auto t2 = Clock::now();
    r.load_ms = ms(t1 - t0);
    r.first_ms = ms(t2 - t1);
    r.heap_mb = double(heap() - h0) / (1024.0 * 1024.0);
    for (int i = 0; i < kSettleFrames; ++i) eng->frame(engine::Time::kFixedStep);
    auto t3 = Clock::now();
    for (int i = 0; i < kTimedFrames; ++i) eng->frame(engine::Time::kFixedStep);
    r.frame_ms = ms(Clock::now() - t3) / kTimedFrames;
    return r;
}

}  // namespace

int main() {
    engine::log::set_stderr_level(engine::log::Level::error);
    std::vector<std::string> scenes;
    for (int n : kSizes) scenes.push_back(scene_with(n));
    // best[size] over the rounds; ratios per round for the spread.
    std::vector<Run> best(std::size(kSizes));
    std::vector<double> ratios;
    // One round first to fill the caches every later load shares (parsed prefabs, sounds).
    for (const std::string& s : scenes) play(s);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Run> runs;
        for (const std::string& s : scenes) runs.push_back(play(s));
        for (size_t i = 0; i < runs.size(); ++i) {
            Run& b = best[i];
            if (round == 0) {
                b = runs[i];
                continue;
            }
            b.load_ms = std::min(b.load_ms, runs[i].load_ms);
            b.first_ms = std::min(b.first_ms, runs[i].first_ms);
            b.frame_ms = std::min(b.frame_ms, runs[i].frame_ms);
            b.heap_mb = std::min(b.heap_mb, runs[i].heap_mb);
        }
        auto per = [&](size_t i) { return (runs[i].first_ms - runs[0].first_ms) / kSizes[i]; };
        ratios.push_back(per(3) / per(1));
    }
    std::printf("%8s %10s %12s %10s %14s %12s\n", "people", "load ms", "first ms", "frame ms", "heap MB", "KB/person");
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const Run& r = best[i];
        const double per = kSizes[i] ? (r.heap_mb - best[0].heap_mb) * 1024.0 / kSizes[i] : 0;
        std::printf("%8d %10.1f %12.1f %10.3f %14.1f %12.1f\n", kSizes[i], r.load_ms, r.first_ms, r.frame_ms, r.heap_mb,
                    per);
    }
    const double lo = *std::min_element(ratios.begin(), ratios.end());
    const double hi = *std::max_element(ratios.begin(), ratios.end());
    auto per_best = [&](size_t i) { return (best[i].first_ms - best[0].first_ms) / kSizes[i]; };
    const double ratio = per_best(3) / per_best(1);
    std::printf("first frame per person, 200 people / 10 people = %.2f (best of %d rounds; rounds %.2f..%.2f; "
                "budget %.1f) %s\n",
                ratio, kRounds, lo, hi, kBudget, ratio <= kBudget ? "ok" : "OVER BUDGET");
    return ratio <= kBudget ? 0 : 1;
}
