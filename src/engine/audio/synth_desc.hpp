#pragma once
// Internal to the synthesiser: the parsed form of sound and music
// descriptions. synth_parse.cpp reads the text into these, synth.cpp renders.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::synth {

// A value that may move during a voice: one point is a constant; several are
// spread evenly over `over` seconds (the gate length when negative) and the
// last one holds after that.
struct Curve {
    enum Shape : uint8_t { lin, exp, smooth };
    std::vector<float> points{0.0f};
    float over = -1;
    Shape shape = lin;

    Curve() = default;
    Curve(float v) : points{v} {}
    bool constant() const { return points.size() == 1; }
    float at(float t, float gate) const;
    Curve scaled(float k) const;
};

enum class Wave : uint8_t { sine, triangle, square, saw, pulse, noise, pink, brown, metal, dust };
enum class FilterType : uint8_t { lowpass, highpass, bandpass };

struct FilterDesc {
    FilterType type = FilterType::lowpass;
    Curve cutoff{1000.0f};
    float q = 0.707f;
};

// One resonance of a parallel bank (a vowel's formants): the voice passes
// through the sum of the bands, each with unity gain at its peak times `gain`.
struct FormantDesc {
    Curve freq{800.0f};
    float q = 5.0f;
    float gain_db = 0;
};

struct EchoDesc {
    float time = 0, feedback = 0, mix = 0;
    bool on() const { return time > 0 && mix > 0; }
};

// A part of a sound or an instrument of a piece of music.
struct VoiceDesc {
    std::string name;
    int line = 0;
    Wave wave = Wave::sine;
    Curve width{0.5f};        // pulse width
    Curve freq{440.0f};       // Hz (the note's own for a tuned instrument)
    Curve pitch{0.0f};        // semitones added to freq
    Curve volume{1.0f};       // a linear gain over time
    int unison = 1;
    float detune = 0;         // cents, spread over the unison voices
    float vib_rate = 0, vib_depth = 0, vib_delay = 0;
    float fm_ratio = 0;
    Curve fm_index{0.0f};
    std::vector<float> harmonics;
    float attack = 0.002f, decay = 0.1f, sustain = 1.0f, release = 0.05f;
    std::vector<FormantDesc> formants;  // before the filters
    std::vector<FilterDesc> filters;
    float drive = 0;
    float trem_rate = 0, trem_depth = 0;
    float gain_db = 0;
    float pan = 0;
    EchoDesc echo;
    // A part of a sound.
    float at = 0, length = 0.1f;
    int repeat = 1;
    float spread = 0, every = 0;
    float jitter_semitones = 0, jitter_db = 0;
    // An instrument.
    bool drum = false;
    float gate = 1.0f;
    float transpose = 0;
    std::vector<int> layers;  // instruments that sound with every note of this one
};

struct MasterDesc {
    float gain_db = 0;
    std::optional<float> normalize_db;  // peak-normalised to this dBFS
    // Levelled to this loudness (a piece of music over its whole length, an
    // effect over its loudest 400 ms), its true peak held at kPeakCeiling.
    std::optional<float> loudness_lufs;
    float reverb_size = 0, reverb_mix = 0;
    EchoDesc echo;
    uint32_t seed = 1;
};

struct SoundDesc {
    float length = -1;  // seconds; < 0 = until the last part has died away
    float fade_out = 0;
    bool loop = false;  // what rings past `length` is added to the start
    MasterDesc master;
    std::vector<VoiceDesc> parts;
};

struct Cell {
    enum Kind : uint8_t { rest, hold, note, hit };
    Kind kind = rest;
    int midi = 0;
    float velocity = 1;
};

struct Row {
    int instrument = 0;
    int line = 0;
    std::vector<Cell> cells;
};

struct Pattern {
    std::string name;
    int line = 0;
    int steps = 0;
    std::vector<Row> rows;
};

struct SongEntry {
    int pattern = 0;
    int transpose = 0;
};

struct MusicDesc {
    float tempo = 120;
    int steps_per_beat = 4;
    int pattern_length = 0;  // steps; 0 = one bar of four beats
    float swing = 0;
    bool loop = true;
    MasterDesc master;
    std::vector<VoiceDesc> instruments;
    std::vector<Pattern> patterns;
    std::vector<SongEntry> song;
    double step_seconds() const { return 60.0 / tempo / steps_per_beat; }
};

// Throw std::runtime_error "SOURCE:LINE: reason".
SoundDesc parse_sound(const std::string& text, const std::string& source);
MusicDesc parse_music(const std::string& text, const std::string& source);
// "sound", "music" or "" from the header line.
std::string description_kind(const std::string& text);

}  // namespace engine::synth
