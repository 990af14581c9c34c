// What the UI costs a frame next to doing its work by hand: 500 buttons on 25
// panels of an overlay canvas, laid out twice (frame start and after late
// update), collected, and hit by a resting mouse. The bare side runs an
// engine without systems and, per button, places it and tests the pointer
// against its rectangle itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ratio.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

using namespace engine;

namespace {

constexpr int kPanels = 25, kButtons = 20;

struct World {
    Engine eng;
    std::vector<Object*> buttons;
    explicit World(bool systems) : eng([&] {
        EngineConfig c;
        c.start_systems = systems;
        return c;
    }()) {
        Object* canvas = eng.create_object("Canvas");
        canvas->add_component<Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            Object* panel = eng.create_object("panel" + std::to_string(p), canvas);
            auto* prt = panel->add_component<RectTransform>();
            prt->anchor_min = {float(p % 5) / 5, float(p / 5) / 5};
            prt->anchor_max = prt->anchor_min + Vec2(0.2f, 0.2f);
            prt->size_delta = {0, 0};
            for (int b = 0; b < kButtons; ++b) {
                Object* btn = eng.create_object("btn" + std::to_string(b), panel);
                auto* rt = btn->add_component<RectTransform>();
                rt->anchored_position = {float(b % 5) * 60 - 120, float(b / 5) * 40 - 60};
                rt->size_delta = {50, 30};
                btn->add_component<Image>();
                btn->add_component<Button>();
                buttons.push_back(btn);
            }
        }
        if (systems) {
            auto s = std::make_shared<InputScript>(InputScript::parse("rexdays-input 1\n0 mouse 0.5 0.5\n", "bench"));
            eng.system<InputSystem>()->set_script(s);
        }
    }
};

void BM_UiFrame(benchmark::State& st) {
    World w(true);
    for (auto _ : st) w.eng.frame(Time::kFixedStep);
}
BENCHMARK(BM_UiFrame);

void BM_BareUiWork(benchmark::State& st) {
    World w(false);
    Vec2 mouse{640, 360};
    int hits = 0;
    for (auto _ : st) {
        w.eng.frame(Time::kFixedStep);
        for (int pass = 0; pass < 2; ++pass)
            for (Object* b : w.buttons) {
                auto* rt = b->get_component<RectTransform>();
                b->set_local_position({rt->anchored_position.x, rt->anchored_position.y, 0});
            }
        for (Object* b : w.buttons) {
            Vec3 l = b->inverse_transform_point({mouse.x, mouse.y, 0});
            hits += l.x > -25 && l.x < 25 && l.y > -15 && l.y < 15;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BareUiWork);

}  // namespace

int main(int argc, char** argv) { return benchratio::run(argc, argv, {{"BM_UiFrame", "BM_BareUiWork", 2.0}}); }
