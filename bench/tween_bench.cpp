// What a frame of tweens costs next to writing the same values by hand: 2000
// objects moved, and 2000 components' colours faded through their registered
// field. Both sides run the same engine frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/tween/tween.hpp"
#include "support/fixture_components.hpp"

using namespace engine;

namespace {

constexpr int kObjects = 2000;

// The two vectors run in parallel: comps[i] sits on objs[i]. Both hold plain pointers, so they
// must not be used once eng is gone.
struct World {
    Engine eng;
    std::vector<Object*> objs;
    std::vector<fixture::test_refs*> comps;
    World() {
        for (int i = 0; i < kObjects; ++i) {
            Object* o = eng.create_object(std::string(1, 'o').append(std::to_string(i)));
            objs.push_back(o);
            comps.push_back(o->add_component<fixture::test_refs>());
        }
    }
};

void BM_MoveByHand(benchmark::State& st) {
    World w;
    float t = 0;
    for (auto _ : st) {
        // The frame runs first and the positions are written after it, all inside the timed loop,
        // so the figure covers the engine frame plus 2000 setter calls.
        w.eng.frame(Time::kFixedStep);
        t += 0.01f;
        for (Object* o : w.objs) o->set_position({t, 0, 0});
    }
}
BENCHMARK(BM_MoveByHand);

void BM_MoveByTween(benchmark::State& st) {
    World w;
    // The tweens are made before the timed loop, so their set-up is not measured. Without the yoyo
    // loop each would end after its one second and the remaining iterations would time frames with
    // nothing left to move.
    for (Object* o : w.objs) tween::move(*o, Vec3(10, 0, 0), 1).loop(tween::Loop::yoyo);
    for (auto _ : st) w.eng.frame(Time::kFixedStep);
}
BENCHMARK(BM_MoveByTween);

void BM_ColourByHand(benchmark::State& st) {
    World w;
    float t = 0;
    for (auto _ : st) {
        w.eng.frame(Time::kFixedStep);
        t += 0.01f;
        for (auto* c : w.comps) c->tint.a = t;
    }
}
BENCHMARK(BM_ColourByHand);

void BM_ColourByFieldTween(benchmark::State& st) {
    World w;
    for (auto* c : w.comps) tween::field(*c, "tint", Color(0, 0, 0, 0), 1).loop(tween::Loop::yoyo);
    for (auto _ : st) w.eng.frame(Time::kFixedStep);
}
BENCHMARK(BM_ColourByFieldTween);

}  // namespace

BENCHMARK_MAIN();
