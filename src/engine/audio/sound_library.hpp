#pragma once
// Sounds by name. A name is a path under assets/sounds/ without its extension
// ("potlesk1", "music/melodia2_1"); the file is NAME.sound (an effect to
// synthesise), NAME.music (a piece of music to synthesise) or NAME.wav.
// Each is rendered or decoded once per run of the program and then shared;
// a name that failed is remembered too, so its error is logged only once.
// A synthesised sound is also kept on the per-user disk cache
// (engine/io/disk_cache.hpp, shelf "sounds"), keyed by its description's
// text and the synthesiser's version, so a machine renders it only once.
// Safe to call from any thread; two threads asking for one name render it once.
// A sound is made by whoever needs it first: a caller of load_sound() that
// finds it still queued for the background makes it itself.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/threads.hpp"

namespace engine {

// The clip, or null with `error` set ("assets/sounds/x.sound:3: ...").
AudioClipPtr load_sound(const std::string& name, std::string* error = nullptr);
// The file a name resolves to, or "" when there is none.
std::string sound_file(const std::string& name);
// Every sound name under assets/sounds/, sorted.
std::vector<std::string> sound_names();
// Makes a clip built at run time playable by name; it hides a file of the
// same name from then on.
void add_sound(const std::string& name, AudioClipPtr clip);
// Renders these sounds on several threads and returns when all are ready
// (a scene's clips before it plays).
void preload_sounds(const std::vector<std::string>& names);

// Without threads (engine/core/threads.hpp) every sound is made where it is
// asked for, and these background calls do nothing.
// Has these sounds made on background threads, in this order; `first` puts
// them before whatever is waiting already. Returns at once.
void render_in_background(const std::vector<std::string>& names, bool first = false);
// The clip when it is ready; otherwise null with `pending` set, and the sound
// is moved to the front of the background queue. Never waits (without
// threads it makes the sound here and never leaves it pending).
AudioClipPtr sound_if_ready(const std::string& name, bool* pending, std::string* error = nullptr);
// Drops what is still waiting and waits for the sounds in progress.
void stop_background_rendering();
// Forgets every clip held in memory (tests that rewrite sound files); the
// disk cache stays.
void clear_sound_cache();
// How many descriptions this run has synthesised (not read from the disk cache).
size_t sounds_rendered();

}  // namespace engine
