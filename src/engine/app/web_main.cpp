// The browser's main loop: the page's animation frames (requestAnimationFrame)
// call one tick each; a tick reads the devices and runs one engine frame with
// the real time since the last one, so the engine's fixed step, accumulator
// and interpolation are those of the desktop. A replayed script plays one of
// its frames per tick (more with the page's ?speed=N), with the script's own
// steps. The engine lives as long as the page: a page has no end of the
// process, only pagehide, where the store is committed and synced.
#ifdef __EMSCRIPTEN__
#include "engine/app/web.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/app/app.hpp"
#include "engine/core/dump.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/store/store_system.hpp"

extern "C" void rexdays_web_link_sdl_helpers();  // web/library.js

namespace engine {

namespace {

struct WebLoop {
    Engine* engine = nullptr;
    InputSystem* input = nullptr;
    std::shared_ptr<InputScript> script;
    PumpEvents pump;
    bool halted = false;
    bool quit_queued = false;
    bool reported = false;
    bool stopped = false;
    bool drawn = false;
    double last_ms = 0;
    int speed = 1;
};

WebLoop* g_loop = nullptr;

// What a run ends in, for the page and its tests: Module.rexResult holds the
// frame count and the state hash, and the console says it too.
void report(WebLoop& l) {
    if (l.reported) return;
    l.reported = true;
    Engine& e = *l.engine;
    const auto dump = dump_with_hash(e);
    const std::string hash = dump.contains("state_hash") ? dump["state_hash"].dump() : "null";
    const long long frames = e.time().frame_count();
    const AppOptions& o = app_options();
    if (!o.dump.empty()) {
        std::ofstream out(o.dump, std::ios::binary);
        out << dump.dump(1) << "\n";
    }
    std::printf("rexdays: frame %lld state_hash %s\n", frames, hash.c_str());
    std::fflush(stdout);
    EM_ASM(
        {
            var r = {};
            r['frames'] = $0;
            r['hash'] = UTF8ToString($1);
            Module['rexResult'] = r;
        },
        double(frames), hash.c_str());
}

void stop(WebLoop& l) {
    if (l.stopped) return;
    l.stopped = true;
    Engine& e = *l.engine;
    l.input->finish_recording(e.time().frame_count());
    e.application_quit();
    report(l);
    EM_ASM({ Module['rexStoreSync'](); Module['rexQuit'] = true; });
    emscripten_cancel_main_loop();
}

void tick(void* arg) {
    WebLoop& l = *static_cast<WebLoop*>(arg);
    Engine& e = *l.engine;
    const AppOptions& o = app_options();
    const double now = emscripten_get_now();
    double dt = std::max(0.0, (now - l.last_ms) / 1000.0);
    l.last_ms = now;
    const bool was_halted = l.halted;
    const bool closed = l.pump(e, l.input, o.touch, l.halted);
    if (l.halted != was_halted) log::info(l.halted ? "halted: the page is away" : "running again");
    if (closed && !l.quit_queued) l.quit_queued = true;
    if (l.halted) {
        if (closed) stop(l);
        return;
    }
    const int runs = l.script && !l.input->script_finished(e.time().frame_count()) ? l.speed : 1;
    for (int i = 0; i < runs; ++i) {
        const long long f = e.time().frame_count();
        if (e.quit_requested() || (o.frames >= 0 && f >= o.frames)) {
            stop(l);
            return;
        }
        if (l.script && l.input->script_finished(f)) report(l);  // the devices play on
        if (!l.script || l.input->script_finished(f)) {
            l.input->set_live_dt(dt);
            e.frame(dt);
        } else {
            e.frame(l.input->scripted_dt(f).value_or(Time::kFixedStep));
        }
    }
    EM_ASM({ Module['rexFrame'] = $0; }, double(e.time().frame_count()));
    if (!l.drawn) {
        l.drawn = true;
        EM_ASM({ Module['rexFirstFrame'] = performance.now(); });
    }
    if (e.quit_requested()) stop(l);
}

}  // namespace

int run_web_loop(const EngineConfig& cfg, std::shared_ptr<InputScript> script, const std::string& scene,
                 PumpEvents pump) {
    const AppOptions& o = app_options();
    rexdays_web_link_sdl_helpers();
    auto* l = new WebLoop();
    g_loop = l;
    l->engine = new Engine(cfg);
    l->input = l->engine->system<InputSystem>();
    l->script = script;
    l->pump = std::move(pump);
    l->speed = std::clamp(EM_ASM_INT({
                              var s = new URLSearchParams(location.search).get('speed');
                              return s ? parseInt(s, 10) || 1 : 1;
                          }),
                          1, 64);
    if (script) l->input->set_script(script);
    if (!o.record.empty() && !l->input->record(o.record, cfg.screen_width, cfg.screen_height)) {
        std::fprintf(stderr, "rexdays: --record %s: cannot write the file\n", o.record.c_str());
        return 2;
    }
    std::string why;
    if (!l->engine->load_scene_now(scene, &why)) {
        std::fprintf(stderr, "rexdays: cannot load scene '%s': %s\n", scene.c_str(), why.c_str());
        return 1;
    }
    l->last_ms = emscripten_get_now();
    EM_ASM({ if (Module['onGameStarted']) Module['onGameStarted'](); });
    emscripten_set_main_loop_arg(tick, l, 0, 1);
    return 0;  // not reached: the browser runs the loop
}

}  // namespace engine

// The page goes to the background or away (visibilitychange, pagehide): what
// the store holds is committed and synced to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void rexdays_web_pagehide() {
    if (!engine::g_loop || !engine::g_loop->engine) return;
    engine::store().commit();
    EM_ASM({ Module['rexStoreSync'](); });
}
#endif
