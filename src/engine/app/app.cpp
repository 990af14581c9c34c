/*
 * Runs the desktop program from command line to exit code. run_app parses the options into one
 * shared AppOptions, prepares folders, log and SDL window, then builds the engine and steps it
 * frame by frame. On each pass of a windowed run, pump_events turns SDL's queue into InputEvents
 * for the input system and hands platform events to their handler, while a headless run skips the
 * pump and uses a fixed step. The window, the options, the open pads and the quit flag are
 * file-level state shared by these functions. Recording, window place, screenshot and dump are
 * finished while the engine still exists, and SDL is shut down after it.
 */
#include "engine/app/app.hpp"
#include "engine/app/platform_events.hpp"
#include "engine/app/window_place.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "engine/audio/audio_system.hpp"
#include "engine/core/debug_draw.hpp"
#include "engine/core/dump.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/input/input_system.hpp"
#include "engine/io/disk_cache.hpp"
#include "engine/render/screen.hpp"
#include "engine/store/store_system.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/app/web.hpp"
#endif

namespace engine {

namespace {
// Stays null in a headless run, so a null test on it is how the code below asks whether there is a
// window at all.
SDL_Window* g_window = nullptr;
AppOptions g_options;

// SIGTERM / SIGINT ask the game to quit; the main loop sees the flag in every
// state (also halted) and quits the normal way, so the store is flushed. A
// second one, while the first is still being served, ends the process at once.
volatile std::sig_atomic_t g_quit_signal = 0;
// Does no more than set a flag, restore the default action or raise again, because a handler may
// interrupt the program at any point. The flag is shared by both signals, so SIGINT followed by
// SIGTERM also counts as a second request and ends the process.
extern "C" void on_quit_signal(int sig) {
    if (g_quit_signal) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_quit_signal = 1;
}

// Makes the key names that input events carry: lower case, with underscores for spaces, so SDL's
// "Left Shift" becomes "left_shift". The cast matters because SDL names can hold UTF-8 bytes, and
// tolower is undefined for a negative char.
std::string key_name(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (auto& ch : n) ch = ch == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(ch)));
    return n;
}

// What --platform-event can say, as the SDL event the platform would send.
const std::map<std::string, Uint32>& platform_event_names() {
    // Both focus names map to the same SDL type; platform_sdl_event tells them apart by the window
    // sub-event. The keys also serve as the list of valid names in parse_args, and the help text
    // repeats them by hand, so a new name belongs in both places.
    static const std::map<std::string, Uint32> names = {
        {"background", SDL_APP_WILLENTERBACKGROUND}, {"foreground", SDL_APP_DIDENTERFOREGROUND},
        {"focus_lost", SDL_WINDOWEVENT},             {"focus_gained", SDL_WINDOWEVENT},
        {"terminating", SDL_APP_TERMINATING},        {"low_memory", SDL_APP_LOWMEMORY},
        {"audio_lost", SDL_AUDIODEVICEREMOVED},      {"audio_added", SDL_AUDIODEVICEADDED},
        {"gl_context_lost", SDL_RENDER_DEVICE_RESET},
    };
    return names;
}

// Builds the event from a name that parse_args has already checked; at() would throw for an
// unknown one. Fields not set here stay zero.
SDL_Event platform_sdl_event(const std::string& name) {
    SDL_Event ev{};
    ev.type = platform_event_names().at(name);
    if (name == "focus_lost" || name == "focus_gained") {
        ev.window.event = name == "focus_lost" ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
        if (g_window) ev.window.windowID = SDL_GetWindowID(g_window);
    } else if (name == "audio_lost") {
        // Names the device the audio system is using, so the event reads as the loss of that very
        // device; 0 when there is no audio system.
        ev.adevice.which = AudioSystem::current() ? AudioSystem::current()->device_id() : 0;
    }
    return ev;
}

// Returns null for a button the game has no name for, such as a side button, and the pump then
// drops the event.
const char* button_name(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return "left";
        case SDL_BUTTON_RIGHT: return "right";
        case SDL_BUTTON_MIDDLE: return "middle";
    }
    return nullptr;
}
}  // namespace

// Open game controllers by SDL instance id, with the pad number the game sees
// and the last axis values sent (axes move in steps of 1/100 so a recording
// stays small and replays the very values the live run used).
struct OpenPad {
    SDL_GameController* controller = nullptr;
    int number = 0;
    // Starts at zero, the rest position, so a first report of a stick at rest equals the stored
    // value and sends nothing.
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
};
// Keyed by instance id because that is what SDL's button, axis and removal events carry. Filled
// and emptied by pump_events, with close_pads clearing what is left at exit.
std::map<SDL_JoystickID, OpenPad> g_pads;

// Picks the smallest number no open pad holds, so a pad that is plugged in again fills the gap:
// with 0 and 2 open the next one becomes 1. The search ends because only finitely many pads are
// open.
int free_pad_number() {
    for (int n = 0;; ++n) {
        bool used = false;
        for (auto& [id, p] : g_pads) used = used || p.number == n;
        if (!used) return n;
    }
}

// Must run before SDL_Quit, since closing a controller needs SDL's controller subsystem to be
// still up.
void close_pads() {
    for (auto& [id, p] : g_pads) SDL_GameControllerClose(p.controller);
    g_pads.clear();
}

SDL_Window* app_window() { return g_window; }
const AppOptions& app_options() { return g_options; }

// Only the program name is filled in; the rest is fixed text, so defaults and limits quoted here
// have to be kept in step with parse_args by hand.
std::string usage(const std::string& program) {
    return "Usage: " + program + R"( [options]

Rex Days. Without options the game opens its menu in a window.

Options:
  --scene NAME        start in scene NAME (e.g. level001) or a scene file path
  --headless          no window and no audio device; every frame is exactly
                      1/60 s of game time and runs as fast as it can
  --frames N          stop after N frames (headless without it: run until the
                      game quits or the --input script ends)
  --input FILE        replay an input script (format: docs/formats/input-scripts.md);
                      in a window it plays at the script's own frame times,
                      paced to real time, and only a quit comes from the devices
  --record FILE       record this run's input as a script
  --dump FILE         at exit, write the scene's state as JSON with a state_hash
  --screenshot FILE   at exit, render the last frame to a PNG
  --data-dir DIR      where saved progress, settings and logs live
                      (default: the per-user folder of the system)
  --size WxH          window and screenshot size (default 1280x720)
  --touch             the mouse acts as a finger (plays the touch sticks)
  --audio-out FILE    also write what the mixer plays to a WAV file
  --debug-draw        start with debug shapes drawn over the scene (F3 toggles)
  --overlay           start with the performance overlay shown (F2 toggles)
  --frame-csv FILE    write every frame's time split, draw calls, objects,
                      bodies and heap to FILE (CSV), to find a slow frame later
  --cache-dir DIR     where rendered sounds and rasterised sprites are kept
                      between runs (default: the per-user cache folder,
                      $XDG_CACHE_HOME/rexdays or ~/.cache/rexdays)
  --no-cache          make every sound and sprite afresh; read and write
                      nothing in that cache
  --platform-event FRAME:NAME  (tests) before frame FRAME the platform says
                      NAME: background, foreground, focus_lost, focus_gained,
                      terminating, low_memory, audio_lost, audio_added,
                      gl_context_lost (repeatable)
  --interpolate on|off  draw moving bodies between physics steps (default: on
                      in a window, off headless); changes only the picture
  --help              this text
)";
}

// Reads the arguments left to right, so a later option overrides an earlier one of the same name.
// On false, error holds the message and o may be partly filled, so the caller should not go on
// with it.
bool parse_args(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it. An argument that begins with "--" counts as
        // a missing value, so "--dump --headless" is reported instead of writing a file called
        // "--headless". A single dash passes, which lets "--frames -5" reach the clearer number
        // message.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            if (out.empty()) {
                error = a + " needs a non-empty value";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--touch") o.touch = true;
        else if (a == "--debug-draw") o.debug_draw = true;
        else if (a == "--overlay") o.overlay = true;
        else if (a == "--no-cache") o.no_cache = true;
        else if (a == "--frame-csv") { if (!value(o.frame_csv)) return false; }
        else if (a == "--cache-dir") { if (!value(o.cache_dir)) return false; }
        else if (a == "--scene") { if (!value(o.scene)) return false; }
        else if (a == "--input") { if (!value(o.input)) return false; }
        else if (a == "--record") { if (!value(o.record)) return false; }
        else if (a == "--dump") { if (!value(o.dump)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--data-dir") { if (!value(o.data_dir)) return false; }
        else if (a == "--audio-out") { if (!value(o.audio_out)) return false; }
        else if (a == "--platform-event") {
            std::string v;
            if (!value(v)) return false;
            auto colon = v.find(':');
            char* end = nullptr;
            long long n = colon == std::string::npos ? -1 : std::strtoll(v.c_str(), &end, 10);
            std::string name = colon == std::string::npos ? "" : v.substr(colon + 1);
            // With no colon n is -1, so the first test already refuses and end, still null, is
            // never compared. Otherwise the number must stop exactly at the colon:
            // "120:background" gives 120 with end at offset 3, while "12x:background" stops at
            // offset 2 and is refused.
            if (n < 0 || end != v.c_str() + colon || !platform_event_names().count(name)) {
                error = "--platform-event needs FRAME:NAME (NAME one of" + [] {
                    std::string all;
                    for (auto& [k, t] : platform_event_names()) all += " " + k;
                    return all;
                }() + "), got '" + v + "'";
                return false;
            }
            o.platform_events.emplace_back(n, name);
        }
        else if (a == "--interpolate") {
            std::string v;
            if (!value(v)) return false;
            if (v != "on" && v != "off") {
                error = "--interpolate needs on or off, got '" + v + "'";
                return false;
            }
            o.interpolate = v == "on" ? 1 : 0;
        }
        else if (a == "--frames") {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would otherwise refuse a good number.
            errno = 0;
            long long n = std::strtoll(v.c_str(), &end, 10);
            // strtoll by itself accepts leading spaces and a sign, so the first character is
            // checked separately; "-0" would otherwise pass as 0. A leftover character, as in
            // "10x", leaves *end non-zero. v[0] exists because value() refuses empty text.
            if (*end || n < 0 || v[0] == '-' || v[0] == '+' || std::isspace(static_cast<unsigned char>(v[0]))) {
                error = "--frames needs a whole number of frames, got '" + v + "'";
                return false;
            }
            // An overflowing number is consumed to its end and clamped, so it passes the syntax
            // check above and is caught here.
            if (errno == ERANGE || n > kMaxScriptFrames) {
                error = "--frames " + v + " is out of range (at most " + std::to_string(kMaxScriptFrames) + ")";
                return false;
            }
            o.frames = n;
        } else if (a == "--size") {
            std::string v;
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The fourth conversion is there to catch trailing text: "1280x720" fills three fields
            // and is accepted, "1280x720p" fills four and is refused, "1280x" fills only two.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT (16..16384), got '" + v + "'";
                return false;
            }
            o.width = w;
            o.height = h;
            // Lets window placement tell an explicit "--size 1280x720" from the same default
            // numbers.
            o.size_given = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // The main loop walks this list with a single index, so it must be in frame order. The sort is
    // stable so that events of the same frame keep their command line order: 30:background before
    // 30:foreground stays that way.
    std::stable_sort(o.platform_events.begin(), o.platform_events.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    return true;
}

namespace {

// Returns true when the window was closed (the quit is also queued as input).
bool pump_events(Engine& e, InputSystem* in, bool touch_mode, PlatformState& platform) {
    bool quit = false;
    SDL_Event ev;
    int w = 1, h = 1;
    if (g_window) SDL_GetWindowSize(g_window, &w, &h);
    // Pointer positions reach the game as fractions of the window, so x 640 in a window 1280 wide
    // is 0.5. The max avoids dividing by a zero size and the clamp holds positions outside the
    // window to its edge.
    auto nx = [&](int x) { return std::clamp(float(x) / float(std::max(w, 1)), 0.0f, 1.0f); };
    auto ny = [&](int y) { return std::clamp(float(y) / float(std::max(h, 1)), 0.0f, 1.0f); };
    bool mouse_finger_down = false;
    while (SDL_PollEvent(&ev)) {
        // Runs in addition to the switch, not instead of it, so one SDL event can both change the
        // platform state and become game input.
        if (auto pe = platform_event_of(ev)) handle_platform_event(e, platform, *pe);
        InputEvent ie;
        switch (ev.type) {
            case SDL_QUIT:
                ie.type = InputEvent::Type::quit;
                in->push_live(ie);
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The picture fits the window at once; the game's screen
                    // changes through the input (recorded, and replaced by a
                    // replayed script's own screen).
                    e.mutable_config().output_width = ev.window.data1;
                    e.mutable_config().output_height = ev.window.data2;
                    ie.type = InputEvent::Type::screen;
                    // The game's screen is held to at least 16 pixels a side, the same minimum as
                    // --size, while the output size above takes the window's real numbers.
                    ie.x = float(std::max(ev.window.data1, 16));
                    ie.y = float(std::max(ev.window.data2, 16));
                    in->push_live(ie);
                }
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a held key gives one key_down and later one key_up.
                if (ev.key.repeat) break;
                ie.type = InputEvent::Type::key_down;
                ie.key = key_name(ev.key.keysym.sym);
                in->push_live(ie);
                break;
            case SDL_KEYUP:
                ie.type = InputEvent::Type::key_up;
                ie.key = key_name(ev.key.keysym.sym);
                in->push_live(ie);
                break;
            case SDL_MOUSEMOTION:
                // Skips mouse events that SDL makes out of touches; the finger events below
                // already report them, and a touch would count twice.
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                if (touch_mode) {
                    // As a finger, the mouse exists only while its left button is held, so plain
                    // hovering sends nothing.
                    if (!(ev.motion.state & SDL_BUTTON_LMASK)) break;
                    ie.type = InputEvent::Type::touch;
                    ie.phase = InputEvent::Phase::moved;
                    ie.finger = 0;
                } else {
                    ie.type = InputEvent::Type::mouse_move;
                }
                ie.x = nx(ev.motion.x);
                ie.y = ny(ev.motion.y);
                in->push_live(ie);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                const char* b = button_name(ev.button.button);
                if (!b) break;
                ie.x = nx(ev.button.x);
                ie.y = ny(ev.button.y);
                if (touch_mode) {
                    // Other buttons have no meaning for a finger. The left one starts and ends
                    // finger 0, the same id the motion case moves.
                    if (ev.button.button != SDL_BUTTON_LEFT) break;
                    ie.type = InputEvent::Type::touch;
                    ie.finger = 0;
                    ie.phase = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Phase::began : InputEvent::Phase::ended;
                    mouse_finger_down = ev.type == SDL_MOUSEBUTTONDOWN;
                } else {
                    ie.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::mouse_down : InputEvent::Type::mouse_up;
                    ie.key = b;
                }
                in->push_live(ie);
                break;
            }
            case SDL_TEXTINPUT:
                ie.type = InputEvent::Type::text;
                // Carries the typed text itself in the key field, where key events carry a key
                // name.
                ie.key = ev.text.text;
                in->push_live(ie);
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // For an added device, which is a device index; in the other controller events it
                // is the instance id. That is why the id is looked up from the opened controller
                // before g_pads is used.
                SDL_GameController* gc = SDL_GameControllerOpen(ev.cdevice.which);
                if (!gc) break;
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
                if (g_pads.count(id)) {
                    // Opening the same controller again only raises SDL's reference count, so this
                    // close gives back the extra reference and the pad in g_pads stays open.
                    SDL_GameControllerClose(gc);  // already open (SDL reports pads present at start twice)
                    break;
                }
                OpenPad p;
                p.controller = gc;
                p.number = free_pad_number();
                g_pads[id] = p;
                log::info(std::string("gamepad connected: ") + (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?"));
                ie.type = InputEvent::Type::pad_added;
                // Pad events reuse the finger field for the pad number.
                ie.finger = p.number;
                in->push_live(ie);
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = g_pads.find(ev.cdevice.which);
                if (it == g_pads.end()) break;
                ie.type = InputEvent::Type::pad_removed;
                // The number has to be read before the entry is erased. Once it is gone,
                // free_pad_number can hand the number to the next pad.
                ie.finger = it->second.number;
                SDL_GameControllerClose(it->second.controller);
                g_pads.erase(it);
                in->push_live(ie);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                auto it = g_pads.find(ev.caxis.which);
                // The axis number is an index into OpenPad::axes, so it is checked against the
                // array's size before use.
                if (it == g_pads.end() || ev.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
                // SDL's range is -32768 to 32767, so the lowest value comes out just below -1 and
                // is clamped. A raw 16384 gives 0.50002, which the rounding below turns into 0.5.
                float v = std::clamp(float(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
                v = std::round(v * 100.0f) / 100.0f;
                // Jitter smaller than one step rounds to the value already sent and is dropped,
                // which keeps the event stream and any recording short.
                if (v == it->second.axes[ev.caxis.axis]) break;
                it->second.axes[ev.caxis.axis] = v;
                const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(ev.caxis.axis));
                if (!name) break;
                ie.type = InputEvent::Type::pad_axis;
                ie.key = name;
                ie.x = v;
                ie.finger = it->second.number;
                in->push_live(ie);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                auto it = g_pads.find(ev.cbutton.which);
                if (it == g_pads.end()) break;
                const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(ev.cbutton.button));
                if (!name) break;
                ie.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::pad_down : InputEvent::Type::pad_up;
                ie.key = name;
                ie.finger = it->second.number;
                in->push_live(ie);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // One is added to the masked id below so that a real finger is never 0, the id the
                // mouse uses in touch mode. The mask leaves 30 bits, so the sum still fits an int.
                ie.type = InputEvent::Type::touch;
                // Finger ids of SDL are large; the low bits are unique per touch.
                ie.finger = int(ev.tfinger.fingerId & 0x3fffffff) + 1;
                ie.x = std::clamp(ev.tfinger.x, 0.0f, 1.0f);
                ie.y = std::clamp(ev.tfinger.y, 0.0f, 1.0f);
                ie.phase = ev.type == SDL_FINGERDOWN ? InputEvent::Phase::began
                         : ev.type == SDL_FINGERUP   ? InputEvent::Phase::ended
                                                     : InputEvent::Phase::moved;
                in->push_live(ie);
                break;
        }
    }
    (void)mouse_finger_down;
    return quit;
}

// Binary mode writes line ends as given on every system, so equal text gives equal files.
bool write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << text;
    return bool(out);
}

}  // namespace

// Returns the process exit code: 0 for a normal run or --help, 2 for bad arguments, an unreadable
// script or an unwritable data folder or recording, and 1 when the video system, window, scene or
// dump fails.
int run_app(int argc, char** argv, const std::string& default_scene) {
    AppOptions& o = g_options;
    std::string err;
    if (!parse_args(argc, argv, o, err)) {
        std::fprintf(stderr, "rexdays: %s\n", err.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usage(argv[0]).c_str(), stdout);
        return 0;
    }
    disk_cache::set_enabled(!o.no_cache);

    std::shared_ptr<InputScript> script;
    if (!o.input.empty()) {
        // The script is loaded before any window opens, so a bad file ends the run with a plain
        // message and code 2.
        try {
            script = std::make_shared<InputScript>(InputScript::load(o.input));
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "rexdays: %s\n", ex.what());
            return 2;
        }
    }

    if (!o.cache_dir.empty()) disk_cache::set_folder(o.cache_dir);
    if (o.data_dir.empty()) {
        // SDL allocates this string and the caller must release it with SDL_free, so it is copied
        // first. When SDL can give no folder, one under the system's temporary folder is used.
        if (char* p = SDL_GetPrefPath("rexdays", "rexdays")) {
            o.data_dir = p;
            SDL_free(p);
        } else {
            o.data_dir = (std::filesystem::temp_directory_path() / "rexdays").string();
        }
    }
    std::error_code ec;
    // A folder that already exists is not an error; with ec passed, a failure is reported below
    // instead of thrown.
    std::filesystem::create_directories(o.data_dir, ec);
    if (ec) {
        std::fprintf(stderr, "rexdays: --data-dir %s: %s\n", o.data_dir.c_str(), ec.message().c_str());
        return 2;
    }
    // The script was read before the log file was open, which is why its warnings were kept and
    // are logged only now.
    log::open_file(o.data_dir);
    if (script)
        for (const auto& w : script->warnings) log::warning(w);
    if (o.debug_draw) debug_draw::set_enabled(true);
    // Cleared before the handlers are installed, so a flag left by an earlier call cannot end this
    // run at once.
    g_quit_signal = 0;
    std::signal(SIGTERM, on_quit_signal);
    std::signal(SIGINT, on_quit_signal);

    // SDL must not turn touches into mouse events or the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours, in every mode
    if (!o.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "rexdays: cannot start the video system: %s\n", SDL_GetError());
            return 1;
        }
        // SDL reads these attributes when it creates an OpenGL window, so they have to be set
        // before SDL_CreateWindow. They ask for an OpenGL ES 3.0 context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // Created hidden because its remembered place is in the store, which opens only with the
        // engine; shown at once, it could be seen jumping there.
        g_window = SDL_CreateWindow("Rex Days", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!g_window) {
            std::fprintf(stderr, "rexdays: cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        // Typed text only while a text field has the keyboard (it starts it).
        SDL_StopTextInput();
    }

    EngineConfig cfg;
    cfg.headless = o.headless;
    // The screen size is what the game sees, the output size is what is drawn. A script recorded
    // at 800x600 keeps that screen for the game even when the window is 1280x720.
    cfg.screen_width = script ? script->screen_width : o.width;
    cfg.screen_height = script ? script->screen_height : o.height;
    cfg.output_width = o.width;
    cfg.output_height = o.height;
    cfg.data_dir = o.data_dir;
    cfg.touch = o.touch;
    cfg.interpolate = o.interpolate;
#ifdef __EMSCRIPTEN__
    // In a browser the page's animation frames run the loop (web_main.cpp).
    return run_web_loop(cfg, script, o.scene.empty() ? default_scene : o.scene,
                        [platform = PlatformState{}](Engine& e, InputSystem* in, bool touch, bool& halted) mutable {
                            // The PlatformState lives inside the lambda from one call to the next,
                            // while the halted flag belongs to the caller. It is copied in before
                            // the pump and back afterwards, so both sides agree whichever of them
                            // changed it.
                            platform.halted = halted;
                            const bool closed = pump_events(e, in, touch, platform);
                            halted = platform.halted;
                            return closed || platform.terminating;
                        });
#endif
    int code = 0;
    {
        // The inner block makes the engine, and whatever it destroys with it, go away before the
        // window is destroyed and SDL shuts down.
        Engine e(cfg);
        auto* in = e.system<InputSystem>();
        if (script) in->set_script(script);
        auto* saved = e.system<StoreSystem>();
        if (g_window && saved) {
            // Shown where it was last time (the store is open only now).
            place_window(g_window, saved->store(), o.size_given);
            int w = 0, h = 0;
            SDL_GetWindowSize(g_window, &w, &h);
            // The placed window can differ from the requested size. No resize event has been
            // pumped yet, so the new size is passed on here the same way pump_events does it.
            if (w != o.width || h != o.height) {
                e.mutable_config().output_width = w;
                e.mutable_config().output_height = h;
                InputEvent ie;
                ie.type = InputEvent::Type::screen;
                ie.x = float(std::max(w, 16));
                ie.y = float(std::max(h, 16));
                in->push_live(ie);
            }
        } else if (g_window) {
            SDL_ShowWindow(g_window);
        }
        // A failure only sets code; the tests of code below then skip the scene and the loop, and
        // the run still goes through the common shutdown.
        if (!o.record.empty() && !in->record(o.record, cfg.screen_width, cfg.screen_height)) {
            std::fprintf(stderr, "rexdays: --record %s: cannot write the file\n", o.record.c_str());
            code = 2;
        }
        std::string scene = o.scene.empty() ? default_scene : o.scene;
        std::string why;
        if (code == 0 && !e.load_scene_now(scene, &why)) {
            std::fprintf(stderr, "rexdays: cannot load scene '%s': %s\n", scene.c_str(), why.c_str());
            code = 1;
        }
        if (code == 0) {
            PlatformState platform;
            bool quit_queued = false;
            size_t next_hook = 0;  // --platform-event, in frame order
            auto last = std::chrono::steady_clock::now();
            auto due = last;  // when a replayed frame may start (window: paced to real time)
            while (!e.quit_requested()) {
                long long f = e.time().frame_count();
                // Checked before the frame runs, so --frames 0 loads the scene and writes its
                // outputs without playing a frame.
                if (o.frames >= 0 && f >= o.frames) break;
                // Only a headless run ends with its script. In a window the game plays on, and an
                // explicit --frames decides alone.
                if (o.headless && script && o.frames < 0 && in->script_finished(f)) break;
                double dt = Time::kFixedStep;
                bool closed = false;
                // Tests' platform events: in a window they go through SDL's
                // queue and the pump like the platform's own; headless
                // (no event pump) straight to the same handler. A halted run
                // counts no frames to wait for: its next event is due.
                auto send_hook = [&] {
                    SDL_Event ev = platform_sdl_event(o.platform_events[next_hook++].second);
                    if (!o.headless) SDL_PushEvent(&ev);
                    else if (auto pe = platform_event_of(ev)) handle_platform_event(e, platform, *pe);
                };
                const size_t hooks = o.platform_events.size();
                while (next_hook < hooks && o.platform_events[next_hook].first <= f) send_hook();
                // Sends at most one event per pass while halted, so its effect is seen before the
                // next. If it wakes the game, the remaining events wait for their own frames
                // again.
                if (platform.halted && next_hook < hooks) send_hook();
                if (!o.headless) {
                    closed = pump_events(e, in, o.touch, platform);
                    auto now = std::chrono::steady_clock::now();
                    dt = std::chrono::duration<double>(now - last).count();
                    // Updated on halted passes too, so the first frame after a long halt measures
                    // just the last pass and not the whole pause.
                    last = now;
                    // A stall (a slow start, a dragged window) counts as at
                    // most a second: the engine cuts such a frame to its step
                    // cap anyway, and a recording keeps the same capped time
                    // that the run played, which its script can hold.
                    dt = std::clamp(dt, 0.0, 1.0);
                }
                // Leaves without queuing a quit for the game, but still passes through the
                // recording, window and quit steps after the loop.
                if (platform.terminating) break;
                // The flag stays set once raised, so quit_queued keeps a new quit from being
                // pushed every frame until the engine reacts.
                if (g_quit_signal && !quit_queued) {
                    InputEvent q;
                    q.type = InputEvent::Type::quit;
                    in->push_live(q);
                    quit_queued = true;
                }
                // A halted loop runs no frame that would hear the quit: it quits from here.
                if (platform.halted && (closed || g_quit_signal)) break;
                // Headless has no event pump, so once the listed events are used up nothing in
                // this loop can clear halted, and it would wait until a signal came.
                if (platform.halted && o.headless && next_hook == o.platform_events.size()) {
                    log::warning("halted headless with nothing to bring the game back: ending the run");
                    break;
                }
                if (platform.halted) {
                    // Looks for events about 20 times a second while halted, instead of spinning a
                    // processor core.
                    SDL_Delay(50);
                    continue;
                }
                // Receives the measured time, so it has to come before a script replaces dt with
                // its own step.
                if (!o.headless) in->set_live_dt(dt);
                // A replay takes its steps from the script (1/60 s where it
                // gives none), in a window too, so it plays the same there.
                if (script) dt = in->scripted_dt(f).value_or(Time::kFixedStep);
                if (!o.headless && script) {
                    auto now = std::chrono::steady_clock::now();
                    // A small delay is made up by running frames without sleeping: 100 ms behind
                    // is about six steps of 1/60 s. Beyond 250 ms the debt is dropped, or the
                    // replay would rush through everything it missed.
                    if (now - due > std::chrono::milliseconds(250)) due = now;  // fell behind, or was halted
                    if (due > now) std::this_thread::sleep_until(due);
                    due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
                }
                e.frame(dt);
                // Without a renderer nothing here waits for the display, so this holds the loop to
                // roughly 60 passes a second.
                if (!o.headless && e.system("render") == nullptr) SDL_Delay(16);
                // A last stop for a headless run with neither script nor --frames whose game never
                // quits: ten million steps of 1/60 s are about 46 hours of game time.
                if (o.headless && !script && o.frames < 0 && f > 10'000'000) break;
            }
            in->finish_recording(e.time().frame_count());
            // The window's place is read while the window exists and stored before the engine is
            // told to quit, while the store is still there to take it.
            if (g_window && saved) remember_window(g_window, saved->store());
            e.application_quit();
            if (!o.screenshot.empty()) {
                bool done = false;
                for (const char* n : {"render"})
                    if (System* s = e.system(n)) done = s->screenshot(e, o.screenshot);
                // A missing screenshot only warns and leaves the exit code alone, unlike a failed
                // --dump, which makes it 1.
                if (!done) log::warning("no renderer in this build: screenshot " + o.screenshot + " not written");
            }
            if (!o.dump.empty()) {
                if (!write_text(o.dump, dump_with_hash(e).dump(1) + "\n")) {
                    std::fprintf(stderr, "rexdays: --dump %s: cannot write the file\n", o.dump.c_str());
                    code = 1;
                }
            }
        }
    }
    close_pads();
    if (g_window) SDL_DestroyWindow(g_window);
    // Cleared so that app_window() does not hand out a pointer to the destroyed window.
    g_window = nullptr;
    SDL_Quit();
    log::close_file();
    return code;
}

}  // namespace engine
