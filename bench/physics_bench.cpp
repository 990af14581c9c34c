// The physics layer against bare Box2D, stepping the same world in the same
// run: a ground and 800 boxes stacked in 40 columns of 20, sleeping off so
// every step does the full work. The figure is the ratio of the two
// (budget: the engine layer at most 1.2 times bare Box2D).
#include <benchmark/benchmark.h>

#include "bench_ratio.hpp"
#include <box2d/box2d.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_system.hpp"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 20;
constexpr float kBox = 0.5f;
constexpr float kStep = 1.0f / 60.0f;
// The boxes fall and settle first: the first steps are the expensive ones
// and would skew the figure.
constexpr int kSettleSteps = 120;
constexpr int kTimedSteps = 600;

engine::Vec2 box_position(int column, int row) {
    return {-0.5f * kColumns * 0.75f + 0.75f * float(column), 0.3f + 0.55f * float(row)};
}

void bare_box2d(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto owned = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        b2World& world = *owned;
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2PolygonShape gs;
        gs.SetAsBox(40, 0.5f);
        world.CreateBody(&gd)->CreateFixture(&gs, 0);
        b2PolygonShape bs;
        bs.SetAsBox(kBox * 0.5f, kBox * 0.5f);
        b2FixtureDef fd;
        fd.shape = &bs;
        fd.density = 1.0f / (kBox * kBox);  // mass 1, as the Rigidbody2D default
        fd.friction = 0.4f;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.allowSleep = false;
                engine::Vec2 p = box_position(c, r);
                bd.position.Set(p.x, p.y);
                bd.angularDamping = 0.05f;
                world.CreateBody(&bd)->CreateFixture(&fd);
            }
        for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
        state.ResumeTiming();
        for (int i = 0; i < kTimedSteps; ++i) world.Step(kStep, 8, 3);
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTimedSteps);
}

void engine_layer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig cfg;
        cfg.headless = true;
        auto owned = std::make_unique<engine::Engine>(cfg);
        engine::Engine& eng = *owned;
        engine::Object* ground = eng.create_object("ground");
        ground->set_position(engine::Vec3(0, -0.5f, 0));
        ground->add_component<engine::BoxCollider2D>()->size = {80, 1};
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                engine::Object* o = eng.create_object("box");
                engine::Vec2 p = box_position(c, r);
                o->set_position(engine::Vec3(p.x, p.y, 0));
                auto* rb = o->add_component<engine::Rigidbody2D>();
                rb->can_sleep = false;
                o->add_component<engine::BoxCollider2D>()->size = {kBox, kBox};
            }
        auto* physics = eng.system<engine::PhysicsSystem>();
        for (int i = 0; i < kSettleSteps; ++i) physics->physics_step(eng, kStep);
        state.ResumeTiming();
        for (int i = 0; i < kTimedSteps; ++i) physics->physics_step(eng, kStep);
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTimedSteps);
}

// Rounds alternate between the two so that a busy machine slows both alike;
// the figure compares the best round of each.
constexpr int kRounds = 5;

}  // namespace

int main(int argc, char** argv) {
    return benchratio::run_rounds(argc, argv, kRounds, "bare_box2d", bare_box2d, "engine_layer", engine_layer,
                                  "engine layer / bare Box2D", 1.2);
}
