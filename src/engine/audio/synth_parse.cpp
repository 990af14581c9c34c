// Reads sound and music descriptions. The grammar is in docs/formats/sounds.md
// ("Audio"); every mistake is reported with the file, the line and the reason.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/audio/synth.hpp"
#include "engine/audio/synth_desc.hpp"

namespace engine::synth {

// Turns the text of a description into the structs the renderer reads, and holds the note and
// curve arithmetic that goes with them. The text is first cut into statements of words. An Args
// cursor then walks one statement, checks ranges and throws on the first mistake. parse_sound and
// parse_music keep track of the block they are in and offer each statement to the shared voice or
// master handler before trying their own keywords. Parts, instruments and patterns can be referred
// to only after the line that declares them, so order in the text matters.
bool note_number(const std::string& s, int& midi) {
    if (s.size() < 2) return false;
    // Semitones above C, where an octave starts, which is why A and B hold the largest values.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char l = s[0];
    if (l < 'A' || l > 'G') return false;
    int n = base[l - 'A'];
    size_t i = 1;
    if (s[i] == '#') { ++n; ++i; }
    else if (s[i] == 'b') { --n; ++i; }
    // A letter with an accidental but no octave, such as "C#", ends here; `midi` is left untouched
    // on failure.
    if (i >= s.size()) return false;
    bool neg = false;
    if (s[i] == '-') { neg = true; ++i; }
    // The octave is exactly one digit after the optional minus, so "A10" and "A4x" are refused.
    if (i >= s.size() || i + 1 < s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    int octave = s[i] - '0';
    if (neg) octave = -octave;
    // Octave -1 starts at 0. "Bb2" gives n = 11 - 1 = 10 and (2 + 1) * 12 + 10 = 46. An accidental
    // may leave the octave: "Cb4" has n = -1 and gives 59, the same as "B3".
    midi = (octave + 1) * 12 + n;
    return true;
}

// Twelve semitones double the frequency: 57 gives 440 * 2^-1 = 220. The argument is a float, so
// fractions of a semitone work too.
float midi_to_hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Finds the segment `t` falls in and blends its two ends by the curve's shape. `points` must not
// be empty. With {880, 220} over 2 s, t = 0.5 gives f = 0.25: 715 for lin, about 622 for exp.
float Curve::at(float t, float gate) const {
    if (points.size() == 1) return points[0];
    float span = over >= 0 ? over : gate;
    // A span of zero jumps straight to the last point, which also keeps the division below away
    // from zero.
    if (span <= 0 || t >= span) return points.back();
    if (t <= 0) return points.front();
    float x = t / span * float(points.size() - 1);
    // The product above can round up to the last index, so the segment is capped to keep points[k
    // + 1] inside the vector.
    size_t k = std::min(size_t(x), points.size() - 2);
    float f = x - float(k);
    float a = points[k], b = points[k + 1];
    switch (shape) {
        case exp:
            // A ratio needs both ends above zero. The parser refuses other exp sweeps, but
            // scaled() with a zero or negative factor can still produce one, and that segment then
            // moves linearly.
            if (a > 0 && b > 0) return a * std::pow(b / a, f);
            return a + (b - a) * f;
        case smooth: f = f * f * (3 - 2 * f); return a + (b - a) * f;
        case lin: break;
    }
    return a + (b - a) * f;
}

// Multiplies the values only; duration and shape carry over to the copy, and the original is
// unchanged.
Curve Curve::scaled(float k) const {
    Curve c = *this;
    for (float& p : c.points) p *= k;
    return c;
}

namespace {

using Tokens = std::vector<std::string>;

// One statement with the line it came from. split() drops empty ones, so t[0], the keyword, exists
// in those it returns.
struct Statement {
    int line;
    Tokens t;
};

// Carries the source name so that errors from all stages share the "SOURCE:LINE: reason" form.
class Reader {
public:
    Reader(const std::string& source) : source_(source) {}
    [[noreturn]] void fail(int line, const std::string& why) const {
        throw std::runtime_error(source_ + ":" + std::to_string(line) + ": " + why);
    }
    const std::string& source() const { return source_; }

private:
    std::string source_;
};

// Cuts the text into lines, lines into statements at ';', and statements into words. Statements on
// the same line share its number, and blank or comment-only lines still count, so reported numbers
// match the text.
std::vector<Statement> split(const std::string& text) {
    std::vector<Statement> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // A comment starts at a '#' that begins a word ("C#4" is a note).
        for (size_t h = 0; h < line.size(); ++h)
            if (line[h] == '#' && (h == 0 || std::isspace(static_cast<unsigned char>(line[h - 1])))) {
                // The comment goes before the split at ';', so a semicolon inside a comment does
                // not start a new statement.
                line.resize(h);
                break;
            }
        std::stringstream parts(line);
        std::string stmt;
        while (std::getline(parts, stmt, ';')) {
            Tokens t;
            std::istringstream words(stmt);
            std::string w;
            while (words >> w) {
                // "880..220" reads as "880 .. 220".
                size_t p;
                // The leftmost ".." is taken first, so "0...5" becomes "0", "..", ".5". This
                // applies to rows of cells as well: rests need spaces between them, because ".."
                // is no cell to parse_cell.
                while ((p = w.find("..")) != std::string::npos) {
                    if (p > 0) t.push_back(w.substr(0, p));
                    t.push_back("..");
                    w = w.substr(p + 2);
                }
                if (!w.empty()) t.push_back(w);
            }
            if (!t.empty()) out.push_back({n, std::move(t)});
        }
    }
    return out;
}

// A cursor over the words of one statement. It holds references, so the Reader and the statement
// must outlive it. `i` starts at 1 because word 0 is the keyword; callers check more() before
// peek().
struct Args {
    const Reader& r;
    const Statement& s;
    size_t i = 1;

    const std::string& key() const { return s.t[0]; }
    bool more() const { return i < s.t.size(); }
    const std::string& peek() const { return s.t[i]; }
    [[noreturn]] void fail(const std::string& why) const { r.fail(s.line, "'" + key() + "': " + why); }
    // Returns a reference into the statement's own words, which stays valid while the cursor moves
    // on. `what` completes the error message "needs ...".
    const std::string& word(const char* what) {
        if (!more()) fail(std::string("needs ") + what);
        return s.t[i++];
    }
    // Tries a note name first, so "A4" reads as 440 wherever a number is expected, not just for
    // frequencies.
    float number(const char* what) {
        const std::string& w = word(what);
        int midi;
        if (note_number(w, midi)) return midi_to_hz(float(midi));
        char* end = nullptr;
        float v = std::strtof(w.c_str(), &end);
        // strtof stops at the first character it cannot use, so *end catches trailing text such as
        // "10Hz". The finite test refuses "inf", "nan" and values too large for a float.
        if (end == w.c_str() || *end || !std::isfinite(v)) fail(std::string("needs ") + what + ", got '" + w + "'");
        return v;
    }
    // Both bounds are inclusive.
    float number_in(const char* what, float lo, float hi) {
        float v = number(what);
        if (v < lo || v > hi) {
            std::ostringstream m;
            m << what << " must be within " << lo << " .. " << hi << ", got " << v;
            fail(m.str());
        }
        return v;
    }
    // Goes through the float reader, so "8.0" is accepted and "2.5" is refused. The range test
    // comes before the cast, which keeps the value within int.
    int integer(const char* what, int lo, int hi) {
        float v = number_in(what, float(lo), float(hi));
        if (v != std::floor(v)) fail(std::string(what) + " must be a whole number");
        return int(v);
    }
    // NUMBER [.. NUMBER]* [over SECONDS] [lin|exp|smooth]
    Curve curve(const char* what, float lo, float hi) {
        // Points come first, then the duration and shape in either order; if one is repeated, the
        // last one wins. The result has at least one point, as Curve::at needs.
        Curve c;
        c.points = {number_in(what, lo, hi)};
        while (more() && peek() == "..") {
            ++i;
            c.points.push_back(number_in(what, lo, hi));
        }
        while (more()) {
            if (peek() == "over") {
                ++i;
                c.over = number_in("a duration", 0, 600);
            } else if (peek() == "lin" || peek() == "exp" || peek() == "smooth") {
                const std::string& w = s.t[i++];
                c.shape = w == "lin" ? Curve::lin : w == "exp" ? Curve::exp : Curve::smooth;
                // The test can run here because all the points have been read by the time a shape
                // word is reached.
                if (c.shape == Curve::exp)
                    for (float p : c.points)
                        if (p <= 0) fail("an exp sweep needs values above 0");
            } else {
                // An unknown word is left for the caller. In "filter lowpass 200 .. 2000 over 1 q
                // 2" the curve stops at "q", which the filter then reads.
                break;
            }
        }
        return c;
    }
    // Called once a statement's arguments are read, so that surplus words become an error instead
    // of being silently ignored.
    void done() const {
        if (more()) fail("unexpected '" + peek() + "'");
    }
};

// Half of kRate, the highest frequency that sample rate can carry.
constexpr float kMaxHz = 24000;

// Leaves `out` unchanged when the name is unknown.
bool wave_named(const std::string& w, Wave& out) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::sine},   {"triangle", Wave::triangle}, {"square", Wave::square}, {"saw", Wave::saw},
        {"pulse", Wave::pulse}, {"noise", Wave::noise},       {"pink", Wave::pink},     {"brown", Wave::brown},
        {"metal", Wave::metal}, {"dust", Wave::dust}};
    auto it = waves.find(w);
    if (it == waves.end()) return false;
    out = it->second;
    return true;
}

// The three values are all required. Feedback stops at 0.95, below 1, so the repeats die away.
void parse_echo(Args& a, EchoDesc& e) {
    e.time = a.number_in("a delay in seconds", 0.001f, 4);
    e.feedback = a.number_in("a feedback", 0, 0.95f);
    e.mix = a.number_in("a mix", 0, 1);
}

// Statements shared by the parts of a sound and the instruments of a piece.
bool voice_statement(Args& a, VoiceDesc& v) {
    // A false return means the keyword is not one of these and nothing was consumed, so the caller
    // can try its own keywords with the same cursor. After a true return the statement has been
    // read to its end.
    const std::string& k = a.key();
    if (k == "wave") {
        const std::string& w = a.word("a wave (sine, triangle, square, saw, pulse, noise, pink, brown, metal, dust)");
        if (!wave_named(w, v.wave)) a.fail("unknown wave '" + w + "'");
        // Only a pulse reads a width here; after another wave the extra words are refused by
        // done().
        if (v.wave == Wave::pulse && a.more()) v.width = a.curve("a pulse width", 0.01f, 0.99f);
    } else if (k == "freq") {
        v.freq = a.curve("a frequency in Hz or a note", 0.01f, kMaxHz);
    } else if (k == "pitch") {
        v.pitch = a.curve("semitones", -96, 96);
    } else if (k == "volume") {
        v.volume = a.curve("a volume", 0, 16);
    } else if (k == "unison") {
        v.unison = a.integer("a voice count", 1, 16);
        // Without a figure the detune goes back to 10 cents, even in a voice copied with 'like'
        // from one that had another value.
        v.detune = a.more() ? a.number_in("cents", 0, 1200) : 10;
    } else if (k == "vibrato") {
        v.vib_rate = a.number_in("a rate in Hz", 0, 100);
        v.vib_depth = a.number_in("a depth in semitones", 0, 24);
        if (a.more()) v.vib_delay = a.number_in("a delay in seconds", 0, 60);
    } else if (k == "fm") {
        v.fm_ratio = a.number_in("a ratio", 0.01f, 64);
        v.fm_index = a.curve("an index", 0, 100);
    } else if (k == "harmonics") {
        // The list replaces the old one, which matters for a voice made with 'like': its copied
        // partials must not mix with the new ones.
        v.harmonics.clear();
        while (a.more()) v.harmonics.push_back(a.number_in("a partial's level", 0, 16));
        if (v.harmonics.empty()) a.fail("needs the levels of the partials");
        if (v.harmonics.size() > 32) a.fail("at most 32 partials");
    } else if (k == "envelope") {
        v.attack = a.number_in("an attack in seconds", 0, 60);
        v.decay = a.number_in("a decay in seconds", 0, 60);
        v.sustain = a.number_in("a sustain level", 0, 1);
        v.release = a.number_in("a release in seconds", 0, 60);
    } else if (k == "filter") {
        // Filters add up instead of replacing each other, and those copied with 'like' count
        // towards the limit: a copy that has two can take one more. Formants work the same way.
        if (v.filters.size() >= 3) a.fail("at most 3 filters");
        FilterDesc f;
        const std::string& t = a.word("a filter type (lowpass, highpass, bandpass)");
        if (t == "lowpass") f.type = FilterType::lowpass;
        else if (t == "highpass") f.type = FilterType::highpass;
        else if (t == "bandpass") f.type = FilterType::bandpass;
        else a.fail("unknown filter '" + t + "'");
        f.cutoff = a.curve("a cutoff in Hz", 1, kMaxHz);
        if (a.more() && a.peek() == "q") {
            ++a.i;
            f.q = a.number_in("a resonance q", 0.1f, 40);
        }
        v.filters.push_back(f);
    } else if (k == "formant") {
        if (v.formants.size() >= 5) a.fail("at most 5 formants");
        FormantDesc f;
        f.freq = a.curve("a frequency in Hz", 1, kMaxHz);
        // "q" and "gain" may come in either order, and both may be left out, which keeps the
        // defaults of FormantDesc.
        while (a.more()) {
            const std::string& w = a.word("q or gain");
            if (w == "q") f.q = a.number_in("a resonance q", 0.5f, 40);
            else if (w == "gain") f.gain_db = a.number_in("decibels", -60, 24);
            else a.fail("expects 'q Q' or 'gain DB', got '" + w + "'");
        }
        v.formants.push_back(f);
    } else if (k == "drive") {
        v.drive = a.number_in("an amount", 0, 100);
    } else if (k == "tremolo") {
        v.trem_rate = a.number_in("a rate in Hz", 0, 200);
        v.trem_depth = a.number_in("a depth", 0, 1);
    } else if (k == "gain") {
        v.gain_db = a.number_in("decibels", -120, 48);
    } else if (k == "pan") {
        v.pan = a.number_in("a pan", -1, 1);
    } else if (k == "echo") {
        parse_echo(a, v.echo);
    } else {
        return false;
    }
    a.done();
    return true;
}

// Same contract as voice_statement: false with nothing consumed for a foreign keyword. "gain" and
// "echo" exist in both, so the caller's current block decides which meaning applies.
bool master_statement(Args& a, MasterDesc& m) {
    const std::string& k = a.key();
    if (k == "gain") {
        m.gain_db = a.number_in("decibels", -120, 48);
    } else if (k == "normalize") {
        m.normalize_db = a.number_in("a peak in dBFS", -60, 0);
    } else if (k == "reverb") {
        m.reverb_size = a.number_in("a room size", 0, 1);
        m.reverb_mix = a.number_in("a mix", 0, 1);
    } else if (k == "echo") {
        parse_echo(a, m.echo);
    } else if (k == "seed") {
        m.seed = uint32_t(a.integer("a seed", 0, 1 << 30));
    } else {
        return false;
    }
    a.done();
    return true;
}

// Also guarantees that `st` is not empty, which the parsers rely on when they start at statement 1
// and call st.back().
void check_header(const Reader& r, const std::vector<Statement>& st, const char* kind, int version) {
    std::string want = std::string("rexdays-") + kind;
    if (st.empty() || st[0].t[0] != want)
        r.fail(st.empty() ? 1 : st[0].line, "the first line must be '" + want + " " + std::to_string(version) + "'");
    if (st[0].t.size() != 2) r.fail(st[0].line, "the header needs one version number");
    char* end = nullptr;
    long v = std::strtol(st[0].t[1].c_str(), &end, 10);
    // A word with no digits leaves `end` at its start, so *end catches that as well as trailing
    // text. Versions from 1 up to the supported one pass.
    if (*end || v < 1) r.fail(st[0].line, "bad version '" + st[0].t[1] + "'");
    if (v > version)
        r.fail(st[0].line, "version " + std::to_string(v) + " is newer than this game reads (" +
                                   std::to_string(version) + ")");
}

// The pointer leads into the vector and is valid only until the vector grows.
const VoiceDesc* find_voice(const std::vector<VoiceDesc>& vs, const std::string& name) {
    for (auto& v : vs)
        if (v.name == name) return &v;
    return nullptr;
}

// Builds a new voice, blank or copied from an earlier one, and returns it by value; the caller
// appends it after the copy is complete, so growing the vector cannot disturb it.
VoiceDesc open_voice(Args& a, const std::vector<VoiceDesc>& existing, const char* what) {
    VoiceDesc v;
    const std::string& name = a.word("a name");
    if (find_voice(existing, name)) a.fail(std::string("a second ") + what + " named '" + name + "'");
    if (a.more()) {
        if (a.word("'like'") != "like") a.fail("expects 'like OTHER' after the name");
        const std::string& other = a.word("the name to copy");
        const VoiceDesc* o = find_voice(existing, other);
        if (!o) a.fail(std::string("no ") + what + " named '" + other + "' before this line");
        // Copies all the fields, including a part's timing and an instrument's layers. The layer
        // indices remain right because they point at instruments declared earlier still.
        v = *o;
    }
    a.done();
    // Set after the copy, which would otherwise overwrite them with the other voice's name and
    // line.
    v.name = name;
    v.line = a.s.line;
    return v;
}

}  // namespace

// Looks at the first word alone and does not check the version; parse_sound and parse_music do
// that.
std::string description_kind(const std::string& text) {
    auto st = split(text);
    if (st.empty()) return "";
    if (st[0].t[0] == "rexdays-sound") return "sound";
    if (st[0].t[0] == "rexdays-music") return "music";
    return "";
}

SoundDesc parse_sound(const std::string& text, const std::string& source) {
    Reader r(source);
    auto st = split(text);
    check_header(r, st, "sound", kSoundVersion);
    SoundDesc d;
    // Null until the first part opens, and this selects the meaning of shared words: "length" is
    // the whole sound's before that, and a part's gate after it.
    VoiceDesc* part = nullptr;
    int loop_line = 0;
    for (size_t n = 1; n < st.size(); ++n) {
        Args a{r, st[n]};
        const std::string& k = a.key();
        if (k == "part") {
            d.parts.push_back(open_voice(a, d.parts, "part"));
            // Taken anew for each part, because push_back may move the earlier ones in memory.
            part = &d.parts.back();
            continue;
        }
        if (!part) {
            if (k == "length") {
                d.length = a.number_in("seconds", 0.001f, 120);
                a.done();
            } else if (k == "fade_out") {
                d.fade_out = a.number_in("seconds", 0, 120);
                a.done();
            } else if (k == "loop") {
                const std::string& w = a.word("yes or no");
                if (w != "yes" && w != "no") a.fail("expects yes or no, got '" + w + "'");
                d.loop = w == "yes";
                // Kept because the loop rules can be checked only at the end, when 'length' and
                // 'fade_out' may have followed, and the error should point at this line.
                loop_line = a.s.line;
                a.done();
            } else if (!master_statement(a, d.master)) {
                r.fail(a.s.line, "unknown statement '" + k + "' (before the first part)");
            }
            continue;
        }
        if (voice_statement(a, *part)) continue;
        if (k == "at") {
            part->at = a.number_in("a start in seconds", 0, 120);
        } else if (k == "length") {
            part->length = a.number_in("a gate length in seconds", 0, 120);
        } else if (k == "repeat") {
            part->repeat = a.integer("a count", 1, 2000);
            // "repeat 4 every 0.5" sets a fixed spacing, "repeat 4 2" a spread. Each form clears
            // the other, so a part copied with 'like' does not end up with both.
            if (a.more() && a.peek() == "every") {
                ++a.i;
                part->every = a.number_in("a spacing in seconds", 0.0005f, 60);
                part->spread = 0;
            } else {
                part->spread = a.number_in("a spread in seconds", 0, 120);
                part->every = 0;
            }
        } else if (k == "jitter") {
            part->jitter_semitones = a.number_in("semitones", 0, 48);
            part->jitter_db = a.more() ? a.number_in("decibels", 0, 60) : 0;
        } else {
            r.fail(a.s.line, "unknown statement '" + k + "' in part '" + part->name + "'");
        }
        a.done();
    }
    if (d.parts.empty()) r.fail(st.back().line, "a sound needs at least one part");
    // An unset length is -1, so this catches a missing one.
    if (d.loop && d.length <= 0) r.fail(loop_line, "'loop': a looping sound needs a 'length' (the loop's period)");
    if (d.loop && d.fade_out > 0) r.fail(loop_line, "'loop': a looping sound has no 'fade_out'");
    return d;
}

namespace {

// Reads one word of a row. `w` is kept whole for the error message while `s` loses its accents.
Cell parse_cell(Args& a, const std::string& w, bool drum) {
    Cell c;
    std::string s = w;
    // Rests and holds are matched before accents are stripped, so "-!" is refused.
    if (s == ".") return c;
    if (s == "-") {
        c.kind = Cell::hold;
        return c;
    }
    // Accents multiply: "C4!!" has velocity 1.4 * 1.4 = 1.96 and "x?" has 0.55. They are removed
    // from the end, leaving the bare note or hit.
    while (!s.empty() && (s.back() == '!' || s.back() == '?')) {
        c.velocity *= s.back() == '!' ? 1.4f : 0.55f;
        s.pop_back();
    }
    if (s == "x") {
        c.kind = Cell::hit;
        return c;
    }
    if (note_number(s, c.midi)) {
        c.kind = Cell::note;
        return c;
    }
    a.fail("'" + w + "' is not a note (C4, F#3, Bb2), " + (drum ? "a hit (x), " : "") + "a rest (.) or a hold (-)");
}

}  // namespace

// The words that set up a whole piece; parse_music uses this to explain a misplaced one instead of
// taking it for an instrument's name.
bool music_setting(const std::string& k) {
    for (const char* g : {"tempo", "steps_per_beat", "pattern_length", "swing", "loop", "gain", "normalize", "reverb",
                          "echo", "seed"})
        if (k == g) return true;
    return false;
}

MusicDesc parse_music(const std::string& text, const std::string& source) {
    Reader r(source);
    auto st = split(text);
    check_header(r, st, "music", kMusicVersion);
    MusicDesc d;
    // The block the current line belongs to. `seen_block` stays true once an instrument or pattern
    // has opened, so going back to `global` after a song line does not reopen the settings.
    enum { global, instrument, pattern } ctx = global;
    bool seen_block = false;
    for (size_t n = 1; n < st.size(); ++n) {
        Args a{r, st[n]};
        const std::string& k = a.key();
        if (k == "instrument") {
            d.instruments.push_back(open_voice(a, d.instruments, "instrument"));
            ctx = instrument;
            seen_block = true;
            continue;
        }
        if (k == "pattern") {
            Pattern p;
            p.name = a.word("a name");
            p.line = a.s.line;
            // Left at 0 when not given, and filled in after the whole text is read.
            if (a.more()) p.steps = a.integer("a length in steps", 1, 4096);
            a.done();
            for (auto& q : d.patterns)
                if (q.name == p.name) a.fail("a second pattern named '" + p.name + "'");
            d.patterns.push_back(std::move(p));
            ctx = pattern;
            seen_block = true;
            continue;
        }
        if (k == "song") {
            if (!a.more()) a.fail("needs pattern names");
            // Song lines append, so a long song can be spread over several of them.
            while (a.more()) {
                std::string w = a.word("a pattern");
                int times = 1, transpose = 0;
                // The repeat is taken off first and must end the word: "verse+5*2" is two plays,
                // five semitones up, while "verse*2+5" fails because "+5" is left after the
                // number.
                if (auto p = w.find('*'); p != std::string::npos) {
                    char* end = nullptr;
                    long t = std::strtol(w.c_str() + p + 1, &end, 10);
                    if (*end || t < 1 || t > 64) a.fail("bad repeat in '" + w + "' (NAME*2)");
                    times = int(t);
                    w.resize(p);
                }
                // The search starts at 1, so a leading sign belongs to the name. A sign further in
                // starts a transposition, so "verse-a" is refused.
                if (auto p = w.find_first_of("+-", 1); p != std::string::npos) {
                    char* end = nullptr;
                    long t = std::strtol(w.c_str() + p, &end, 10);
                    if (*end || t < -48 || t > 48) a.fail("bad transposition in '" + w + "' (NAME+5, NAME-2)");
                    transpose = int(t);
                    w.resize(p);
                }
                int idx = -1;
                for (size_t i = 0; i < d.patterns.size(); ++i)
                    if (d.patterns[i].name == w) idx = int(i);
                if (idx < 0) a.fail("no pattern named '" + w + "' before this line");
                // Repeats are written out as separate entries: "verse+5*2" adds {verse, 5} twice.
                for (int i = 0; i < times; ++i) d.song.push_back({idx, transpose});
            }
            ctx = global;
            continue;
        }
        // Inside a pattern all the settings are caught here, before the word is looked up as an
        // instrument. Inside an instrument "gain" and "echo" must pass, since they are voice
        // statements there.
        if (ctx != global && music_setting(k) && (ctx == pattern || k == "tempo" || k == "steps_per_beat" ||
                                                  k == "pattern_length" || k == "swing" || k == "loop" || k == "seed"))
            r.fail(a.s.line, "'" + k + "' belongs before the first instrument or pattern");
        if (ctx == global) {
            if (seen_block && k != "song") r.fail(a.s.line, "'" + k + "' belongs before the first instrument or pattern");
            if (k == "tempo") d.tempo = a.number_in("beats per minute", 20, 400);
            else if (k == "steps_per_beat") d.steps_per_beat = a.integer("a step count", 1, 16);
            else if (k == "pattern_length") d.pattern_length = a.integer("a length in steps", 1, 4096);
            else if (k == "swing") d.swing = a.number_in("a swing (0 .. 0.5 of a step)", 0, 0.5f);
            else if (k == "loop") d.loop = a.more() ? a.word("yes or no") == "yes" : true;
            else if (master_statement(a, d.master)) continue;
            else r.fail(a.s.line, "unknown statement '" + k + "'");
            a.done();
            continue;
        }
        if (ctx == instrument) {
            VoiceDesc& v = d.instruments.back();
            if (voice_statement(a, v)) continue;
            if (k == "drum") v.drum = true;
            else if (k == "gate") v.gate = a.number_in("a fraction of the note", 0.01f, 8);
            else if (k == "transpose") v.transpose = float(a.integer("semitones", -48, 48));
            else if (k == "layer") {
                const std::string& other = a.word("an instrument");
                int idx = -1;
                // The bound leaves out the instrument being defined, the last in the list. Layers
                // therefore always point to a lower index, and following them cannot go round in a
                // circle.
                for (size_t i = 0; i + 1 < d.instruments.size(); ++i)
                    if (d.instruments[i].name == other) idx = int(i);
                if (idx < 0) a.fail("no instrument named '" + other + "' before this one");
                v.layers.push_back(idx);
            }
            else r.fail(a.s.line, "unknown statement '" + k + "' in instrument '" + v.name + "'");
            a.done();
            continue;
        }
        // A row of a pattern: INSTRUMENT cells...
        Pattern& p = d.patterns.back();
        // In a pattern the keyword is an instrument's name. Words handled above, such as "song" or
        // "gain", cannot start a row even if an instrument has that name.
        int inst = -1;
        for (size_t i = 0; i < d.instruments.size(); ++i)
            if (d.instruments[i].name == k) inst = int(i);
        if (inst < 0) r.fail(a.s.line, "no instrument named '" + k + "' (rows of pattern '" + p.name + "' start with one)");
        Row row;
        row.instrument = inst;
        row.line = a.s.line;
        while (a.more()) {
            const std::string& w = a.word("cells");
            // Bar lines are for the reader's eye and take no step.
            if (w == "|") continue;
            row.cells.push_back(parse_cell(a, w, d.instruments[inst].drum));
        }
        // The remainder taken in the final check divides by the cell count, so it must not be
        // zero.
        if (row.cells.empty()) a.fail("a row needs cells");
        p.rows.push_back(std::move(row));
    }
    for (auto& p : d.patterns) {
        if (p.rows.empty()) r.fail(p.line, "pattern '" + p.name + "' has no rows");
        // The pattern's own length wins, then 'pattern_length', then one bar: 4 * 4 = 16 steps by
        // default.
        if (p.steps == 0) p.steps = d.pattern_length > 0 ? d.pattern_length : 4 * d.steps_per_beat;
        // In 16 steps a row of 8 cells gives each cell 2 steps. 6 cells do not fit, and neither do
        // 32, since 16 % 32 is 16.
        for (auto& row : p.rows)
            if (p.steps % int(row.cells.size()) != 0)
                r.fail(row.line, "a row of " + std::to_string(row.cells.size()) + " cells does not divide pattern '" +
                                     p.name + "' of " + std::to_string(p.steps) +
                                     " steps (each cell spans steps / cells; see pattern_length)");
    }
    if (d.song.empty()) r.fail(st.back().line, "a piece of music needs a 'song' line");
    return d;
}

}  // namespace engine::synth
