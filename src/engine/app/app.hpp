#pragma once
// The program: command line, window and event pump, the main loop, and the
// headless runner (load a scene, replay input, step N frames, dump, screenshot).
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;

namespace engine {

struct AppOptions {
    std::string scene;          // --scene
    bool headless = false;      // --headless
    long long frames = -1;      // --frames
    std::string input;          // --input
    std::string record;         // --record
    std::string dump;           // --dump
    std::string screenshot;     // --screenshot
    std::string data_dir;       // --data-dir
    std::string audio_out;      // --audio-out
    int width = 1280, height = 720;  // --size
    bool size_given = false;
    bool touch = false;         // --touch
    int interpolate = -1;       // --interpolate on|off; -1 = by window
    bool debug_draw = false;    // --debug-draw
    bool overlay = false;       // --overlay
    std::string frame_csv;      // --frame-csv
    std::string cache_dir;      // --cache-dir
    bool no_cache = false;      // --no-cache
    std::vector<std::pair<long long, std::string>> platform_events;  // --platform-event FRAME:NAME
    bool help = false;
};

// Parses argv; false with `error` set on a bad argument.
bool parse_args(int argc, char** argv, AppOptions& o, std::string& error);
std::string usage(const std::string& program);

// Runs the game; returns the process exit code.
int run_app(int argc, char** argv, const std::string& default_scene);

// The window of a windowed run (null headless); the renderer draws into it.
SDL_Window* app_window();
// The run's options (for subsystems such as audio that read --audio-out).
const AppOptions& app_options();

}  // namespace engine
