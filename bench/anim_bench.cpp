// The animation subsystem's overhead: a frame of 100 twelve-bone figures run
// by animators (two looping states, cross-fading every half second) against
// the same engine frame plus hand-written code that turns the same bones by
// the same keys.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bench_ratio.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"

namespace {

// Both benchmarks write the clips, the controller and a scene as JSON into one temporary folder
// and load that scene into a fresh engine. The scenes differ only in whether each figure carries
// an Animator. One benchmark then flips a controller parameter as it steps frames; the other sets
// the bones' rotations itself after each frame. The macro at the end compares their times.
constexpr int kFigures = 100;
constexpr int kBones = 12;

std::filesystem::path folder() {
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "rexdays-anim-bench";
        std::filesystem::create_directories(d / "anims");
        return d;
    }();
    return dir;
}

// GCC 12 warns (-Wrestrict, wrongly) about "x" + std::to_string(i).
std::string named(char prefix, int i) {
    std::string s(1, prefix);
    s += std::to_string(i);
    return s;
}

// A bone is addressed by its whole chain from the root, in the curves and in find_any alike:
// bone_path(2) gives b0/b1/b2.
std::string bone_path(int b) {
    std::string p;
    for (int i = 0; i <= b; ++i) {
        if (i) p += '/';
        p += 'b';
        p += std::to_string(i);
    }
    return p;
}

void write_files() {
    for (int c = 0; c < 2; ++c) {
        nlohmann::json curves = nlohmann::json::array();
        // Bone 3 peaks at 13 in clip p0 and at 18 in p1, so a cross-fade has two different poses
        // to blend.
        for (int b = 0; b < kBones; ++b)
            curves.push_back({{"path", bone_path(b)}, {"property", "rotation.z"},
                              {"keys", {{0, 0}, {0.5, 10 + b + c * 5}, {1, 0}}}});
        std::ofstream(folder() / "anims" / (named('p', c) + ".json"))
            << nlohmann::json{{"format", "rexdays-clip"}, {"version", 1}, {"loop", true}, {"curves", curves}}.dump();
    }
    std::ofstream(folder() / "anims" / "figure.controller.json") << R"({"format": "rexdays-controller", "version": 1,
      "parameters": {"other": "bool"}, "layers": [{"states": [
        {"name": "a", "clip": "./p0", "transitions": [{"to": "b", "conditions": ["other"], "duration": 0.2}]},
        {"name": "b", "clip": "./p1", "transitions": [{"to": "a", "conditions": ["!other"], "duration": 0.2}]}]}]})";
}

std::string scene_file(bool animated) {
    write_files();
    nlohmann::json objs = nlohmann::json::array();
    for (int f = 0; f < kFigures; ++f) {
        nlohmann::json bone = nlohmann::json::object();
        // Built from the tip inwards, since a bone must hold its finished child: after the last
        // pass bone is b0 with the whole chain below it.
        for (int b = kBones - 1; b >= 0; --b) {
            nlohmann::json o = {{"name", named('b', b)}, {"position", {0.3, 0}}};
            if (!bone.empty()) o["children"] = {bone};
            bone = o;
        }
        nlohmann::json fig = {{"name", named('f', f)}, {"children", {bone}}};
        if (animated) fig["components"] = {{{"type", "Animator"}, {"fields", {{"controller", "./anims/figure"}}}}};
        objs.push_back(fig);
    }
    auto path = folder() / (animated ? "animated.json" : "bare.json");
    std::ofstream(path) << nlohmann::json{{"format", "rexdays-scene"}, {"version", 1}, {"name", "bench"}, {"objects", objs}}.dump();
    return path.string();
}

void BM_AnimatorFrame(benchmark::State& st) {
    engine::Engine e;
    e.load_scene_now(scene_file(true));
    auto animators = e.find_components<engine::Animator>();
    // Without this check a failed load would be timed as a nearly bare frame.
    if (animators.size() != size_t(kFigures) || animators[0]->current_state() != "a") {
        st.SkipWithError("the figures' animators did not load");
        return;
    }
    int frame = 0;
    for (auto _ : st) {
        // Frame 30 sets the parameter true and starts a to b; frame 60 sets it false and starts
        // the way back.
        if (++frame % 30 == 0)
            for (auto* a : animators) a->set_bool("other", (frame / 30) % 2);
        e.frame(engine::Time::kFixedStep);
    }
}
BENCHMARK(BM_AnimatorFrame);

// Straight lines through the clips' keys, repeating every second: with peak 10, t = 0.25 and t =
// 0.75 both give 5.
float sample(float t, float peak) {
    t = std::fmod(t, 1.0f);
    return t < 0.5f ? peak * t / 0.5f : peak * (1 - t) / 0.5f;
}

void BM_BareFrameAndSameTurns(benchmark::State& st) {
    engine::Engine e;
    e.load_scene_now(scene_file(false));
    std::vector<std::vector<engine::Object*>> bones(kFigures);
    for (int f = 0; f < kFigures; ++f)
        for (int b = 0; b < kBones; ++b) bones[size_t(f)].push_back(e.find_any(named('f', f) + "/" + bone_path(b)));
    for (auto _ : st) {
        e.frame(engine::Time::kFixedStep);
        float t = float(e.time().time());
        for (auto& fig : bones)
            for (int b = 0; b < kBones; ++b) fig[size_t(b)]->set_local_euler({0, 0, sample(t, 10.0f + float(b))});
    }
}
BENCHMARK(BM_BareFrameAndSameTurns);

}  // namespace

// The times are looked up by these exact names and a pair not found is passed over, so renaming a
// benchmark means renaming it here.
BENCH_RATIO_MAIN({{"BM_AnimatorFrame", "BM_BareFrameAndSameTurns", 3.0}})
