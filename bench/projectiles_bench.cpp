// 51 bullets (the ring cycling: one shot a frame, so the oldest flying bullet
// is fired anew) and 20 homing rockets in flight over 30 awake people, against
// the same frame without projectiles and against the bare physics step of the
// same world, in the same run. Also the physics cost of one flying bullet
// (its body and its swept trigger): the step with the ring flying against the
// step with it parked, per bullet.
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
#include "projectiles/detektor_raketa.hpp"
#include "projectiles/raketa_skript.hpp"
#include "projectiles/strela_skript.hpp"
#include "projectiles/vytvor_strely_skript.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The per-bullet and per-frame figures at the end divide by these counts, so the loops and the
// printout have to keep using the same constants.
constexpr int kPeople = 30;
constexpr int kRockets = 20;
// Untimed frames, 1.5 seconds of game time at 60 steps a second. With shooting on they fire 90
// bullets, more than the ring's 51, so the ring is already reusing bullets when timing starts.
constexpr int kSettleFrames = 90;
constexpr int kTimedFrames = 600;

// Writes the scene to the temporary folder on the first call and hands back the same path
// afterwards, so later rounds load the file without writing it again.
std::string scene_path() {
    static std::string path;
    if (!path.empty()) return path;
    path = (std::filesystem::temp_directory_path() / "rexdays_projectiles_bench.json").string();
    std::string objs = R"({"name": "Main Camera", "tag": "MainCamera", "position": [40, 10, -10], "components": [
        {"type": "Camera", "fields": {"orthographic_size": 30}}]},
      {"prefab": "level/zdroje"}, {"prefab": "level/bordel"}, {"prefab": "projectiles/strely"},
      {"name": "zem", "tag": "poda", "layer": "poda", "position": [400, -0.5], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1000, 1]}}]},
      {"name": "ciele", "position": [0, 0]},
      {"name": "drzak", "position": [2, 8], "components": [{"type": "SpriteRenderer"}],
       "children": [{"name": "hlaven1", "position": [0, 0]}, {"name": "hlaven2", "position": [0, 5]}]},
      {"prefab": "rex/kukatko", "position": [-30, 3]}, {"prefab": "rex/trex", "position": [-38, 0.02]})";
    // The people stand 0.8 apart in one row, from x = 20 for panko0 to x = 43.2 for panko29.
    for (int i = 0; i < kPeople; ++i)
        objs += R"(, {"prefab": "people/panko", "name": "panko)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(20 + i * 0.8) + R"(, 0.88], "components": [{"type": "nastav_panka_skript", "fields": )"
                R"({"automatika": "clovek", "typ_zbran": 0, "vzd_aktivny_zozadu": 100}}]})";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the path reaches load_scene_now.
    std::ofstream(path) << R"({"format": "rexdays-scene", "version": 1, "name": "projectiles_bench", "objects": [)"
                        << objs << "]}";
    return path;
}

// One loaded scene with the handles needed to shoot in it. The raw pointers refer to objects of
// eng, so they must not be used once eng has been reset.
struct World {
    std::unique_ptr<engine::Engine> eng;
    vytvor_strely_skript* spawner = nullptr;
    engine::Object *h1 = nullptr, *h2 = nullptr;
    std::vector<engine::Object*> ciele;  // one aim point each, spread over the sky
    int dalsi_ciel = 0;
    std::vector<engine::ObjRef> rakety;
    long frame = 0;

    // One shot a frame from alternate barrels, and the rockets kept at 20,
    // each homing on an aim point of its own.
    void shoot() {
        // Counted up before use, so the first shot leaves from h1 (1 % 2 is 1) and the second from
        // h2.
        ++frame;
        spawner->vypusti_strelu(frame % 2 ? *h1 : *h2, 11, false, 0, 0, 1);
        // References that test false are dropped first, so the loop below refills only the places
        // of rockets that are gone.
        std::erase_if(rakety, [](const engine::ObjRef& r) { return !r; });
        while (int(rakety.size()) < kRockets) {
            engine::Object* r = spawner->vypusti_raketu(*h1, 2, false, 0, 0, true);
            // Without this exit a refused rocket would leave the list short and the loop spinning.
            // The next shoot() tries again.
            if (!r) break;
            auto* rs = r->get_component<raketa_skript>();
            // Called before dr is read. A rocket whose dr is still empty gets no target, but it is
            // kept and counts towards the 20.
            rs->najdi_casti();
            // Aim points are dealt in turn and wrap round: the 21st rocket given a target gets
            // ciele[0] again.
            if (rs->dr) rs->dr->target = ciele[dalsi_ciel++ % ciele.size()];
            rakety.emplace_back(r);
        }
    }
};

// Builds a new engine and scene for each measurement, so no round inherits bullets or positions
// from the one before. A scene that fails to load ends the whole process, so callers need no
// check.
World load() {
    engine::log::set_stderr_level(engine::log::Level::error);
    engine::EngineConfig cfg;
    cfg.headless = true;
    World w;
    w.eng = std::make_unique<engine::Engine>(cfg);
    std::string err;
    if (!w.eng->load_scene_now(scene_path(), &err)) {
        std::fprintf(stderr, "projectiles_bench: %s\n", err.c_str());
        std::exit(1);
    }
    // These lookups depend on the object names in the scene text above; renaming the holder or a
    // barrel there must be matched here.
    w.spawner = w.eng->find("strely")->get_component<vytvor_strely_skript>();
    w.h1 = w.eng->find("drzak/hlaven1");
    w.h2 = w.eng->find("drzak/hlaven2");
    engine::Object* ciele = w.eng->find("ciele");
    for (int i = 0; i < kRockets; ++i) {
        engine::Object* c = w.eng->create_object("mieritko", ciele);
        // Two rows of ten, x from 12 to 66 at y = 14 and y = 22. Point 13, for instance, lies at
        // (30, 22).
        c->set_position({12.f + 6.f * float(i % 10), 14.f + 8.f * float(i / 10), 0});
        w.ciele.push_back(c);
    }
    return w;
}

// Both variants load, settle and step alike and differ only in shoot(). It is called inside the
// timed loop too, so the cost of firing counts as part of the projectiles' cost.
void frame_run(benchmark::State& state, bool strely) {
    for (auto _ : state) {
        state.PauseTiming();
        World w = load();
        for (int i = 0; i < kSettleFrames; ++i) {
            if (strely) w.shoot();
            w.eng->frame(kStep);
        }
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) {
            if (strely) w.shoot();
            w.eng->frame(kStep);
        }
        state.PauseTiming();
        // The engine is destroyed here, while timing is paused; left to w's destructor, that work
        // would fall after ResumeTiming and be measured.
        w.eng.reset();
        state.ResumeTiming();
    }
}
void with_projectiles(benchmark::State& s) { frame_run(s, true); }
void without_projectiles(benchmark::State& s) { frame_run(s, false); }

// The physics step alone: people pushed along, no game code; with the ring
// flying (bullets moved by hand every step) or parked.
void physics_run(benchmark::State& state, bool strely) {
    for (auto _ : state) {
        state.PauseTiming();
        World w = load();
        w.eng->frame(kStep);
        std::vector<engine::Rigidbody2D*> ludia;
        // With the controllers disabled the people's bodies stay in the world and are driven by
        // push() alone.
        for (auto* p : w.eng->find_components<panko_controller>(true)) {
            p->set_enabled(false);
            ludia.push_back(p->rb.get());
        }
        std::vector<engine::Rigidbody2D*> gulky;
        if (strely) {
            for (int i = 0; i < 51; ++i) w.spawner->vypusti_strelu(i % 2 ? *w.h1 : *w.h2, 11, false, 0, 0, 1);
            for (auto& r : w.spawner->strely_list) {
                auto* s = r->get_component<strela_skript>();
                s->set_enabled(false);  // moved here, not by its script
                gulky.push_back(s->rb.get());
            }
            w.eng->frame(kStep);
        }
        auto* physics = w.eng->system<engine::PhysicsSystem>();
        int n = 0;
        // Runs before each step, in the timed loop as well, so the time of setting these
        // velocities is part of both physics figures. The people keep their vertical speed, which
        // leaves falling to the physics.
        auto push = [&] {
            for (auto* b : ludia) b->set_velocity({5.0f, b->velocity().y});
            // Each bullet crosses the same 60 units at 60 units/s again and again.
            for (size_t i = 0; i < gulky.size(); ++i) {
                // A bullet moves one unit a step and goes back to x = 2 every 60 steps. Bullet 1
                // does so at n = 53, since 53 + 7 is 60. The factor 7 shares no divisor with 60,
                // so the 51 bullets have different phases and at most one is put back in a step.
                float x = float((n + int(i) * 7) % 60);
                if (x == 0) gulky[i]->set_position({2, 8.f + float(i % 10)});
                gulky[i]->set_velocity({60, 0});
            }
            ++n;
        };
        // n carries on from 30 into the timed loop, whose 600 steps are ten whole cycles: each
        // bullet is put back exactly ten times while measured.
        for (int i = 0; i < 30; ++i) {
            push();
            physics->physics_step(*w.eng, kStep);
        }
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) {
            push();
            physics->physics_step(*w.eng, kStep);
        }
        state.PauseTiming();
        w.eng.reset();
        state.ResumeTiming();
    }
}
void bare_physics(benchmark::State& s) { physics_run(s, false); }
void bare_physics_with_bullets(benchmark::State& s) { physics_run(s, true); }

constexpr int kRounds = 3;

}  // namespace

int main(int argc, char** argv) {
    struct Run { const char* name; void (*fn)(benchmark::State&); } runs[] = {
        {"frame_projectiles", with_projectiles}, {"frame_no_projectiles", without_projectiles},
        {"bare_physics", bare_physics}, {"bare_physics_51_bullets", bare_physics_with_bullets}};
    // Rounds are the outer loop, so the four variants take turns and a slow spell of the machine
    // is less likely to hit only one of them.
    for (int i = 0; i < kRounds; ++i)
        for (const Run& r : runs)
            benchmark::RegisterBenchmark((std::string(r.name) + "/round" + std::to_string(i)).c_str(), r.fn)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchratio::Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    // The shortest time over a benchmark's rounds. The slash in the prefix keeps "bare_physics"
    // from also matching "bare_physics_51_bullets". Zero means that nothing was recorded, for
    // example because a filter left the benchmark out.
    auto best = [&](const std::string& name) {
        double b = 0;
        for (auto& [n, times] : rep.real)
            if (n.rfind(name + "/", 0) == 0)
                for (double t : times)
                    if (b == 0 || t < b) b = t;
        return b;
    };
    const double a = best("frame_projectiles"), b = best("frame_no_projectiles"), c = best("bare_physics"),
                 d = best("bare_physics_51_bullets");
    // All four figures are needed below, three of them as divisor or difference, so a missing one
    // fails the run instead of printing a meaningless ratio.
    if (a <= 0 || b <= 0 || c <= 0 || d <= 0) return 1;
    // With a = 13 ms and b = 10 ms, added is 0.3, just at the budget. The second ratio divides by
    // the step without bullets.
    const double added = a / b - 1, vs_bare = a / c;
    // Times are in milliseconds (the benchmarks' unit).
    const double per_bullet_us = (d - c) / kTimedFrames / 51 * 1000;
    std::printf("projectiles add %.0f %% to the frame (budget 30 %%) %s\n", added * 100, added <= 0.3 ? "ok" : "OVER BUDGET");
    std::printf("frame with projectiles / bare physics step = %.2f (budget 8.0) %s\n", vs_bare,
                vs_bare <= 8 ? "ok" : "OVER BUDGET");
    // For information only, it does not affect the exit code. If the ring adds 30.6 ms over 600
    // steps, that is 0.051 ms a step, or 1 us for each of the 51 bullets.
    std::printf("physics of one flying bullet (body and swept trigger): %.2f us a step\n", per_bullet_us);
    std::printf("(best of %d rounds each; frames %.3f / %.3f ms, bare step %.3f / %.3f ms with the ring)\n", kRounds,
                a / kTimedFrames, b / kTimedFrames, c / kTimedFrames, d / kTimedFrames);
    return added <= 0.3 && vs_bare <= 8 ? 0 : 1;
}
