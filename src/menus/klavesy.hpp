#pragma once
// The player's controls: which key (or pad button) does each thing the game
// reads. Every slot is one key name the game's code reads ("a" and "left"
// both move left, "escape" and "p" both pause); binding a slot to another
// physical key makes that key read as the slot's name. A key already bound
// to another slot swaps with it, so two slots never share a key. Stored in
// the settings as "bind_<slot>" = the key's code (Input::key_code) or the
// pad button's code; a missing key, another kind of value or a code that is
// no key is no choice, so the slot keeps its default.
#include <string>
#include <string_view>
#include <vector>

namespace klavesy {

struct Miesto {
    const char* id;        // store key suffix, and the row's name on the controls panel
    const char* popis;     // what the slot does, as the panel shows it
    const char* cita_sa;   // the key name the game reads for it
    const char* predvolena;  // the default physical key / pad button
    bool pad;
};

const std::vector<Miesto>& miesta();
const Miesto* miesto(std::string_view id);
std::string kluc_ulozenia(const Miesto& m);

// The physical key / pad button bound to the slot now.
std::string priradena(const Miesto& m);
// Binds the slot to `fyzicka` (a clash swaps the two slots), stores, commits
// and applies. False for a key that cannot be bound (return, backspace,
// F3: the text field and the debug view need them).
bool prirad(const Miesto& m, const std::string& fyzicka);
// Back to the defaults: the stored bindings are deleted.
void obnov_predvolene();
// Gives the stored bindings to the engine's input.
void aplikuj();
// The name a key shows on the panel ("SPACE", "LEFT", "START").
std::string ukaz(const std::string& fyzicka);

}  // namespace klavesy
