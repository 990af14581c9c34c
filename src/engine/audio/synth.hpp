#pragma once
// The sound synthesiser: turns the text descriptions under assets/sounds/
// (NAME.sound for effects, NAME.music for pieces of music; the format is in
// docs/formats/sounds.md) into PCM clips. Rendering is deterministic:
// the same text always gives the same samples.
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine::synth {

constexpr int kRate = 48000;
constexpr int kSoundVersion = 1;
constexpr int kMusicVersion = 1;
// The version of what the synthesiser makes of a description. Rendered clips
// are cached on disk under it: raise it with any change that alters the
// samples of an unchanged description (tests/engine/audio/synth_test.cpp
// holds digests of a few renders that catch a change made without it).
constexpr int kSynthVersion = 2;
// The highest true peak a levelled clip may have (dBTP): room for the
// mixer's sum and for a player's converter.
constexpr double kPeakCeiling = -1.0;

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
