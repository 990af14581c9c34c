#pragma once
// The performance overlay ("debug_overlay"): F2 (or --overlay) shows, in the
// top left corner of a window, frames per second, the last frame's time split
// into input, logic, physics, animation, rendering and audio, draw calls, live
// objects and bodies, and the heap in use. --frame-csv FILE writes the same
// figures for every frame, one line each, so a slow frame can be found after
// a run (headless runs too).
//
// While either is on the engine profiles every frame (Engine::set_profiling).
// The overlay's text is a canvas under the persistent objects, made when
// first shown; it changes no game state, but a dump taken while it is shown
// lists it.
#include <cstdio>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/system.hpp"

namespace engine {

class Object;
class Text;

class DebugOverlay : public System {
public:
    const char* name() const override { return "debug_overlay"; }
    int order() const override { return 990; }  // before the render system draws

    void init(Engine& e) override;
    void shutdown(Engine& e) override;
    void input(Engine& e) override;
    void render(Engine& e) override;

    bool shown() const { return shown_; }
    void set_shown(Engine& e, bool on);
    // The CSV's first line.
    static const char* csv_header();

private:
    void write_row(Engine& e);
    bool shown_ = false;
    std::FILE* csv_ = nullptr;
    long long written_ = -1;  // the last frame written to the CSV
    Handle<Object> canvas_;
    Handle<Text> text_;
    double fps_ = 0;
    double fps_window_ms_ = 0;
    int fps_frames_ = 0;
};

}  // namespace engine
