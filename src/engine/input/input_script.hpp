#pragma once
// Input scripts: recorded or hand-written input, replayed frame-exactly
// (docs/formats/input-scripts.md).
//
//   rexdays-input 2
//   screen 1280 720            the screen the script starts on
//   # a comment
//   60-300 hold right          key held from frame 60 up to (not including) 300
//   120 press space            down at 120, up at 121
//   130 down p | 131 up p      single key edges
//   100 mouse 0.5 0.25         pointer at normalised x, y (0..1, y down)
//   100 button left down 0.5 0.25 | 110 button left up 0.5 0.25
//   100 touch 1 began 0.2 0.8  finger 1: began | moved | stationary | ended | cancelled
//   120 text 32                typed text; %XX escapes a space, '#', '%' or a control byte
//   100 pad axis leftx -1      gamepad axis (SDL's names; value -1..1, triggers 0..1)
//   100 pad down start | 101 pad up start | 102 pad press a | 60-90 pad hold dpright
//   100 pad 1 added | 400 pad 1 removed   a pad number may follow "pad" (default 0)
//   5 dt 0.0166667             that frame's time step (recorded from a window)
//   240 screen 1024 600        the game's screen is resized from this frame on
//   0 setting touch_screen on  a setting that alters play, from this frame on
//                              (touch_screen: what screen::has_touch_screen says)
//   500 quit                   the game is asked to quit
//   end 600                    the script lasts 600 frames
// Frames count from 0; a frame's events apply at the start of that frame, a
// screen or setting change before the frame's input. Frames are below
// kMaxScriptFrames.
//
// Version 2 requires the `end` line, and as the last line: the recorder
// writes it when the run ends, so a file without it was cut short and is
// refused. Version 1 (no screen or setting events) still plays as it always
// did: without an `end` it lasts up to its last event, with a warning.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.hpp"

namespace engine {

// Frame numbers of scripts and --frames stay below this (over 500 years of play).
constexpr long long kMaxScriptFrames = 1'000'000'000'000LL;

struct InputScript {
    int version = 1;
    int screen_width = 1280;
    int screen_height = 720;
    std::map<long long, std::vector<InputEvent>> events;
    std::map<long long, double> dt;
    long long length = 0;  // frames
    std::vector<std::string> warnings;  // worth telling the player (a version 1 file without an end)

    const std::vector<InputEvent>* at(long long frame) const;
    std::optional<double> dt_at(long long frame) const;

    // Throws std::runtime_error("file:line: reason").
    static InputScript parse(const std::string& text, const std::string& label);
    static InputScript load(const std::string& path);
};

// Writes a run's input as it happens.
class InputRecorder {
public:
    bool open(const std::string& path, int screen_w, int screen_h);
    void frame(long long frame, const std::vector<InputEvent>& events, std::optional<double> dt);
    void close(long long frames);
    bool is_open() const { return out_ != nullptr; }
    ~InputRecorder() { close(-1); }

private:
    FILE* out_ = nullptr;
};

}  // namespace engine
