#pragma once
// The sound synthesiser: turns the text descriptions under assets/sounds/
// (NAME.sound for effects, NAME.music for pieces of music; the format is in
// docs/ARCHITECTURE.md, "Audio") into PCM clips. Rendering is deterministic:
// the same text always gives the same samples.
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine::synth {

constexpr int kRate = 48000;
constexpr int kSoundVersion = 1;
constexpr int kMusicVersion = 1;

// Renders the text of a .sound or .music file (the header line tells which).
// `source` names the file in errors; `name` becomes the clip's name.
// Throws std::runtime_error "SOURCE:LINE: reason" on a malformed description.
AudioClipPtr render(const std::string& text, const std::string& source, const std::string& name);

// A note name ("A4", "C#3", "Bb2") as a MIDI note number (A4 = 69); false if
// the text is not a note name.
bool note_number(const std::string& text, int& midi);
float midi_to_hz(float midi);

// How many threads share a piece of rendering (and the preloading of many
// sounds): one per core; in a browser two, since every thread there is a
// worker started with the page, from a pool of fixed size.
unsigned worker_threads();

}  // namespace engine::synth
