/*
 * Stores a run's input as text and reads it back. InputScript::load hands the file to parse, which
 * turns each line into events or a frame time filed under a frame number; at and dt_at then look
 * up one frame during playback. InputRecorder writes the same format, version 2: open writes the
 * header and screen size, frame adds the lines of one frame, and close adds the length that parse
 * requires as proof of a complete file. A change to the wording on one side needs the same change
 * on the other.
 */
#include "engine/input/input_script.hpp"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

// Null means the frame has no events. Otherwise the pointer leads into the script's own map, so it
// must not outlive the script.
const std::vector<InputEvent>* InputScript::at(long long frame) const {
    auto it = events.find(frame);
    return it == events.end() ? nullptr : &it->second;
}

std::optional<double> InputScript::dt_at(long long frame) const {
    auto it = dt.find(frame);
    if (it == dt.end()) return std::nullopt;
    return it->second;
}

namespace {

// An unknown word returns false and leaves p as it was.
bool parse_phase(const std::string& s, InputEvent::Phase& p) {
    if (s == "began") p = InputEvent::Phase::began;
    else if (s == "moved") p = InputEvent::Phase::moved;
    else if (s == "stationary") p = InputEvent::Phase::stationary;
    else if (s == "ended") p = InputEvent::Phase::ended;
    else if (s == "cancelled") p = InputEvent::Phase::cancelled;
    else return false;
    return true;
}

// These words must match parse_phase, or recorded touches could not be read back.
const char* phase_name(InputEvent::Phase p) {
    switch (p) {
        case InputEvent::Phase::began: return "began";
        case InputEvent::Phase::moved: return "moved";
        case InputEvent::Phase::stationary: return "stationary";
        case InputEvent::Phase::ended: return "ended";
        case InputEvent::Phase::cancelled: return "cancelled";
    }
    return "?";
}

// A NaN fails both comparisons and so counts as out of range.
bool unit(float v) { return v >= 0.0f && v <= 1.0f; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Typed text is one token: bytes that would end it or start a comment are %XX.
std::string escape_text(const std::string& t) {
    std::string out;
    static const char* hex = "0123456789ABCDEF";
    // Read as unsigned so that UTF-8 bytes from 128 up do not look negative and get escaped; they
    // pass through as they are. A space (32) becomes "%20": 32 >> 4 is 2 and 32 & 15 is 0.
    for (unsigned char c : t) {
        if (c <= ' ' || c == '#' || c == '%' || c == 127) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// Undoes escape_text. On false, out may hold the part decoded so far.
bool unescape_text(const std::string& t, std::string& out) {
    out.clear();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            out += t[i];
            continue;
        }
        // Both digits must exist: in "%4" the index i + 2 equals the size 2, so it is refused.
        if (i + 2 >= t.size()) return false;
        int a = hex_digit(t[i + 1]), b = hex_digit(t[i + 2]);
        if (a < 0 || b < 0) return false;
        // "%23" gives 2 * 16 + 3 = 35, which is '#'. The loop's own step then moves past the last
        // digit.
        out += char(a * 16 + b);
        i += 2;
    }
    return true;
}

}  // namespace

// Any malformed line throws a runtime_error that starts with the label and line number, so a
// caller never gets half a script. A version 1 script without an "end" line is milder and only
// adds a warning.
InputScript InputScript::parse(const std::string& text, const std::string& label) {
    InputScript s;
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    bool header = false;
    // Always throws, so the code after a failed check can rely on the values being good.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(label + ":" + std::to_string(lineno) + ": " + why);
    };
    // Highest frame that any event or dt line has reached, -1 while there is none. It checks the
    // "end" line and supplies the length of version 1 scripts.
    long long last = -1;
    bool ended = false;
    while (std::getline(in, line)) {
        ++lineno;
        // Comments are cut before the line is split, quoted or not, which is why a '#' in typed
        // text has to be written as %23.
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream ls(line);
        std::string first;
        // Blank and comment-only lines are skipped but already counted, so error messages keep the
        // file's numbering.
        if (!(ls >> first)) continue;
        if (!header) {
            int v = 0;
            if (first != "rexdays-input" || !(ls >> v)) fail("expected the header \"rexdays-input 2\"");
            if (v != 1 && v != 2) fail("unsupported input script version " + std::to_string(v));
            s.version = v;
            header = true;
            continue;
        }
        if (ended && s.version >= 2) fail("nothing may follow the \"end FRAMES\" line");
        // Without a frame number this sets the script's starting size; "FRAME screen W H" further
        // down is an event that changes the size during the run.
        if (first == "screen") {
            if (!(ls >> s.screen_width >> s.screen_height) || s.screen_width <= 0 || s.screen_height <= 0)
                fail("expected \"screen WIDTH HEIGHT\"");
            continue;
        }
        if (first == "end") {
            long long n;
            if (!(ls >> n) || n < 0 || n > kMaxScriptFrames) fail("expected \"end FRAMES\" (0.." + std::to_string(kMaxScriptFrames) + ")");
            // An end equal to the last frame passes: "0-10 hold space" puts its release on frame
            // 10, and "end 10" is accepted.
            if (s.version >= 2 && n < last) fail("the end (" + std::to_string(n) + ") comes before the last event, frame " + std::to_string(last));
            s.length = n;
            ended = true;
            continue;
        }
        // to stays -1 for a single frame, which also lets it pass the upper limit check below.
        long long from = 0, to = -1;
        size_t dash = first.find('-');
        try {
            size_t used = 0;
            from = std::stoll(first.substr(0, dash), &used);
            // stoll stops at the first character it cannot use, so the count is compared to refuse
            // "12x". A leading dash, as in "-5", leaves an empty first part, which stoll itself
            // rejects.
            if (used != first.substr(0, dash).size()) throw std::invalid_argument("x");
            if (dash != std::string::npos) {
                to = std::stoll(first.substr(dash + 1), &used);
                if (used != first.substr(dash + 1).size()) throw std::invalid_argument("x");
            }
        } catch (const std::exception&) {
            fail("expected a frame number or a range FROM-TO, got \"" + first + "\"");
        }
        if (from < 0 || (dash != std::string::npos && to <= from)) fail("bad frame range \"" + first + "\"");
        // A press on the last allowed frame still puts its release one frame later, on
        // kMaxScriptFrames, which is also the largest length "end" accepts.
        if (from >= kMaxScriptFrames || to >= kMaxScriptFrames)
            fail("frame \"" + first + "\" is beyond " + std::to_string(kMaxScriptFrames - 1));
        std::string verb;
        if (!(ls >> verb)) fail("missing command after the frame");
        int pad = 0;
        std::string pad_verb;
        if (verb == "pad") {
            std::string w;
            if (!(ls >> w)) fail("expected \"pad [N] axis|down|up|press|hold|added|removed ...\"");
            // The pad number is optional: "pad 1 down a" names pad 1, while "pad down a" means pad
            // 0. A leading digit tells them apart.
            if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0]))) {
                try {
                    size_t used = 0;
                    pad = std::stoi(w, &used);
                    if (used != w.size() || pad < 0) throw std::invalid_argument("x");
                } catch (const std::exception&) {
                    fail("bad pad number \"" + w + "\"");
                }
                if (!(ls >> w)) fail("missing pad command after the pad number");
            }
            pad_verb = w;
        }
        bool holds = verb == "hold" || pad_verb == "hold";
        // True when exactly one of the two is present: a hold without a range, or a range without
        // a hold.
        if (holds != (dash != std::string::npos)) fail(holds ? "hold needs a range FROM-TO" : "only hold takes a range");
        // Events of one frame keep the order in which lines add them. A hold files its release as
        // soon as its line is read, so that release comes before events which later lines put on
        // the same frame. e is taken by value, so callers can change its type and add it again.
        auto add = [&](long long f, InputEvent e) {
            s.events[f].push_back(std::move(e));
            last = std::max(last, f);
        };
        InputEvent e;
        if (verb == "hold" || verb == "press" || verb == "down" || verb == "up") {
            if (!(ls >> e.key)) fail("missing key name");
            if (verb == "hold" || verb == "press") {
                // "10-20 hold right" goes down on frame 10 and up on 20, so the key is held on
                // frames 10 to 19. "5 press space" goes up on frame 6, giving one frame of
                // holding.
                long long end = verb == "hold" ? to : from + 1;
                e.type = InputEvent::Type::key_down;
                add(from, e);
                e.type = InputEvent::Type::key_up;
                add(end, e);
            } else {
                e.type = verb == "down" ? InputEvent::Type::key_down : InputEvent::Type::key_up;
                add(from, e);
            }
        } else if (verb == "mouse") {
            e.type = InputEvent::Type::mouse_move;
            if (!(ls >> e.x >> e.y) || !unit(e.x) || !unit(e.y)) fail("expected \"mouse X Y\" with X, Y in 0..1");
            add(from, e);
        } else if (verb == "button") {
            std::string state;
            if (!(ls >> e.key >> state >> e.x >> e.y) || (state != "down" && state != "up") || !unit(e.x) || !unit(e.y))
                fail("expected \"button left|right|middle down|up X Y\"");
            // Input would ignore the click of an unknown button, so a misspelt name is reported
            // here instead.
            if (e.key != "left" && e.key != "right" && e.key != "middle") fail("unknown mouse button \"" + e.key + "\"");
            e.type = state == "down" ? InputEvent::Type::mouse_down : InputEvent::Type::mouse_up;
            add(from, e);
        } else if (verb == "touch") {
            std::string phase;
            if (!(ls >> e.finger >> phase >> e.x >> e.y) || !parse_phase(phase, e.phase) || !unit(e.x) || !unit(e.y))
                fail("expected \"touch FINGER began|moved|stationary|ended|cancelled X Y\"");
            e.type = InputEvent::Type::touch;
            add(from, e);
        } else if (verb == "text") {
            std::string raw;
            if (!(ls >> raw) || !unescape_text(raw, e.key)) fail("expected \"text TEXT\" (%XX for a space, '#' or '%')");
            e.type = InputEvent::Type::text;
            add(from, e);
        } else if (verb == "pad") {
            // Pad events carry the pad's number in finger, the field touches use for their finger
            // id.
            e.finger = pad;
            if (pad_verb == "added" || pad_verb == "removed") {
                e.type = pad_verb == "added" ? InputEvent::Type::pad_added : InputEvent::Type::pad_removed;
                add(from, e);
            } else if (pad_verb == "axis") {
                if (!(ls >> e.key >> e.x) || e.x < -1.0f || e.x > 1.0f) fail("expected \"pad axis NAME VALUE\" with VALUE in -1..1");
                e.type = InputEvent::Type::pad_axis;
                add(from, e);
            } else if (pad_verb == "down" || pad_verb == "up" || pad_verb == "press" || pad_verb == "hold") {
                if (!(ls >> e.key)) fail("missing pad button name");
                if (pad_verb == "down" || pad_verb == "up") {
                    e.type = pad_verb == "down" ? InputEvent::Type::pad_down : InputEvent::Type::pad_up;
                    add(from, e);
                } else {
                    e.type = InputEvent::Type::pad_down;
                    add(from, e);
                    e.type = InputEvent::Type::pad_up;
                    // Same timing as for keys: a press is released on the next frame, a hold on
                    // the last frame of its range.
                    add(pad_verb == "hold" ? to : from + 1, e);
                }
            } else {
                fail("unknown pad command \"" + pad_verb + "\"");
            }
        } else if (verb == "dt") {
            double d;
            if (!(ls >> d) || d < 0 || d > 1) fail("expected \"dt SECONDS\" between 0 and 1");
            // A second dt line for the same frame replaces the first. It counts towards last
            // although it adds no event, so the end cannot come before it.
            s.dt[from] = d;
            last = std::max(last, from);
        } else if (verb == "quit") {
            e.type = InputEvent::Type::quit;
            // In a version 1 script this command and "setting" fail the version test and end up as
            // unknown commands.
            add(from, e);
        } else if (verb == "screen" && s.version >= 2) {
            int w = 0, h = 0;
            if (!(ls >> w >> h) || w < 16 || h < 16 || w > 16384 || h > 16384)
                fail("expected \"screen WIDTH HEIGHT\" (16..16384)");
            e.type = InputEvent::Type::screen;
            // Whole numbers up to 16384 fit a float exactly, so the size survives the trip through
            // x and y.
            e.x = float(w);
            e.y = float(h);
            add(from, e);
        } else if (verb == "setting" && s.version >= 2) {
            std::string v;
            if (!(ls >> e.key >> v)) fail("expected \"setting NAME VALUE\"");
            if (e.key != "touch_screen") fail("unknown setting \"" + e.key + "\" (known: touch_screen)");
            if (v != "on" && v != "off") fail("setting touch_screen takes on or off, got \"" + v + "\"");
            e.type = InputEvent::Type::setting;
            e.x = v == "on" ? 1.0f : 0.0f;
            add(from, e);
        } else {
            fail("unknown command \"" + verb + "\"");
        }
        std::string extra;
        // Anything left on the line is an error, so a stray word is not silently dropped.
        if (ls >> extra) fail("unexpected \"" + extra + "\" at the end of the line");
    }
    if (!header) throw std::runtime_error(label + ": empty input script (expected \"rexdays-input 2\")");
    if (!ended) {
        // A recording always ends with its length: without it the file was cut short.
        if (s.version >= 2)
            throw std::runtime_error(label + ": no \"end FRAMES\" line: the script is incomplete (cut short?)");
        s.warnings.push_back(label + ": no \"end FRAMES\" line: played up to its last event, frame " +
                             std::to_string(last) + "; the file may have been cut short");
    }
    // Frames count from 0, so a last event on frame 41 gives a length of 42; with no events at all
    // it is 0.
    if (s.version == 1 && s.length == 0) s.length = last + 1;
    return s;
}

// The path doubles as the label, so parse errors name the file.
InputScript InputScript::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

// On failure out_ stays null, which turns later frame and close calls into no-ops. Both sizes must
// be above 0 or parse will refuse the file.
bool InputRecorder::open(const std::string& path, int w, int h) {
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) return false;
    std::fprintf(out_, "rexdays-input 2\nscreen %d %d\n", w, h);
    return true;
}

// Lines follow the order of events, and parse files them in line order, so a replayed frame
// applies them in the same sequence.
void InputRecorder::frame(long long f, const std::vector<InputEvent>& events, std::optional<double> dt) {
    if (!out_) return;
    if (dt) std::fprintf(out_, "%lld dt %.9g\n", f, *dt);
    for (const auto& e : events) {
        switch (e.type) {
            // The name is written unescaped and must be a single token; names from
            // Input::key_from_code have underscores instead of spaces for that reason.
            case InputEvent::Type::key_down: std::fprintf(out_, "%lld down %s\n", f, e.key.c_str()); break;
            case InputEvent::Type::key_up: std::fprintf(out_, "%lld up %s\n", f, e.key.c_str()); break;
            // Nine significant digits are enough to restore a float exactly, so the pointer lands
            // on the same spot in a replay.
            case InputEvent::Type::mouse_move: std::fprintf(out_, "%lld mouse %.9g %.9g\n", f, e.x, e.y); break;
            case InputEvent::Type::mouse_down:
            case InputEvent::Type::mouse_up:
                std::fprintf(out_, "%lld button %s %s %.9g %.9g\n", f, e.key.c_str(),
                             e.type == InputEvent::Type::mouse_down ? "down" : "up", e.x, e.y);
                break;
            case InputEvent::Type::touch:
                std::fprintf(out_, "%lld touch %d %s %.9g %.9g\n", f, e.finger, phase_name(e.phase), e.x, e.y);
                break;
            case InputEvent::Type::quit: std::fprintf(out_, "%lld quit\n", f); break;
            // Escaping keeps typed text in one token: "a b" is written as a%20b, since parse would
            // take the second word for stray input.
            case InputEvent::Type::text: std::fprintf(out_, "%lld text %s\n", f, escape_text(e.key).c_str()); break;
            case InputEvent::Type::pad_added: std::fprintf(out_, "%lld pad %d added\n", f, e.finger); break;
            case InputEvent::Type::pad_removed: std::fprintf(out_, "%lld pad %d removed\n", f, e.finger); break;
            case InputEvent::Type::pad_axis:
                std::fprintf(out_, "%lld pad %d axis %s %.9g\n", f, e.finger, e.key.c_str(), e.x);
                break;
            case InputEvent::Type::pad_down:
            case InputEvent::Type::pad_up:
                std::fprintf(out_, "%lld pad %d %s %s\n", f, e.finger, e.type == InputEvent::Type::pad_down ? "down" : "up",
                             e.key.c_str());
                break;
            case InputEvent::Type::screen:
                // Written as integers because parse reads whole numbers here, and accepts only 16
                // to 16384.
                std::fprintf(out_, "%lld screen %d %d\n", f, int(e.x), int(e.y));
                break;
            case InputEvent::Type::setting:
                std::fprintf(out_, "%lld setting %s %s\n", f, e.key.c_str(), e.x != 0 ? "on" : "off");
                break;
        }
    }
}

void InputRecorder::close(long long frames) {
    if (!out_) return;
    // A negative count leaves the "end" line out, and parse then refuses the file as incomplete.
    if (frames >= 0) std::fprintf(out_, "end %lld\n", frames);
    std::fclose(out_);
    // Makes a second close, or a frame after it, do nothing instead of using a closed file.
    out_ = nullptr;
}

}  // namespace engine
