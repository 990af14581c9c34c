/*
 * Turns stored key codes into the name maps given to the engine's input. priradena gives a slot's
 * key from the store or its default; prirad and obnov_predvolene change the store, commit, then
 * call aplikuj, which rebuilds both maps from the whole slot table. No binding is cached here, so
 * the maps lag behind a store change until aplikuj runs.
 */
#include "menus/klavesy.hpp"

#include <algorithm>
#include <cctype>

#include "engine/input/input.hpp"
#include "engine/store/store_system.hpp"
#include "menus/player_prefs.hpp"

namespace klavesy {

// Built once, so a slot's address stays valid and identifies it: prirad compares addresses, so its
// argument must come from this table and not be a copy.
const std::vector<Miesto>& miesta() {
    static const std::vector<Miesto> m = {
        {"left", "MOVE LEFT", "a", "a", false},
        {"left2", "MOVE LEFT", "left", "left", false},
        {"right", "MOVE RIGHT", "d", "d", false},
        {"right2", "MOVE RIGHT", "right", "right", false},
        {"up", "JUMP", "w", "w", false},
        {"up2", "JUMP", "up", "up", false},
        {"down", "CROUCH", "s", "s", false},
        {"down2", "CROUCH", "down", "down", false},
        {"pause", "PAUSE", "escape", "escape", false},
        {"pause2", "PAUSE", "p", "p", false},
        {"go_on", "CONTINUE", "space", "space", false},
        {"restart", "RESTART", "r", "r", false},
        {"full_screen", "FULL SCREEN", "f", "f", false},
        {"pad_pause", "PAUSE", "escape", "start", true},
        {"pad_go_on", "CONTINUE", "space", "a", true},
        {"pad_restart", "RESTART", "r", "back", true},
    };
    return m;
}

const Miesto* miesto(std::string_view id) {
    for (const auto& m : miesta())
        if (id == m.id) return &m;
    return nullptr;
}

std::string kluc_ulozenia(const Miesto& m) { return std::string("bind_") + m.id; }

namespace {
bool vyhradena(const std::string& k) { return k.empty() || k == "return" || k == "backspace" || k == "f3"; }

std::string z_kodu(const Miesto& m, int kod) {
    return m.pad ? engine::Input::pad_button_from_code(kod) : engine::Input::key_from_code(kod);
}
int na_kod(const Miesto& m, const std::string& k) {
    return m.pad ? engine::Input::pad_button_code(k) : engine::Input::key_code(k);
}
}  // namespace

std::string priradena(const Miesto& m) {
    if (auto v = player_prefs::volba(kluc_ulozenia(m))) {
        std::string k = z_kodu(m, *v);
        if (!vyhradena(k)) return k;
    }
    return m.predvolena;
}

bool prirad(const Miesto& m, const std::string& fyzicka) {
    if (vyhradena(fyzicka) || na_kod(m, fyzicka) < 0) return false;
    // Read before any write, since the swap hands this key to the slot that held the new one: with
    // the defaults, binding "left" to "d" gives "right" the "a".
    const std::string stara = priradena(m);
    auto& s = engine::store();
    // The pad comparison matters because "a" names both a key and a pad button.
    for (const auto& ine : miesta())
        if (&ine != &m && ine.pad == m.pad && priradena(ine) == fyzicka) s.set_int(kluc_ulozenia(ine), na_kod(ine, stara));
    s.set_int(kluc_ulozenia(m), na_kod(m, fyzicka));
    s.commit();
    aplikuj();
    return true;
}

void obnov_predvolene() {
    auto& s = engine::store();
    for (const auto& m : miesta()) s.delete_key(kluc_ulozenia(m));
    s.commit();
    aplikuj();
}

void aplikuj() {
    engine::Input::NameMap klavesnica, pad;
    // A slot's default key bound elsewhere reads as nothing, unless some slot
    // took it; a key bound to a slot reads as the slot's name.
    for (const auto& m : miesta())
        if (!m.pad && priradena(m) != m.predvolena) klavesnica[m.predvolena] = "";
    // Runs after the blanking so that real bindings win. After a swap of "a" and "d" both are
    // first blanked, then "d" reads as "a" and "a" as "d".
    for (const auto& m : miesta()) (m.pad ? pad : klavesnica)[priradena(m)] = m.cita_sa;
    // Keys that read as themselves need no entry, so the default bindings give an empty keyboard
    // map.
    for (auto it = klavesnica.begin(); it != klavesnica.end();)
        it = it->first == it->second ? klavesnica.erase(it) : std::next(it);
    auto& in = engine::input();
    if (in.key_map() != klavesnica) in.set_key_map(std::move(klavesnica));
    if (in.pad_map() != pad) in.set_pad_map(std::move(pad));
}

std::string ukaz(const std::string& fyzicka) {
    std::string t = fyzicka;
    for (auto& c : t) c = c == '_' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

}  // namespace klavesy
