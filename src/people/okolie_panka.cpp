/*
 * Answers scene lookups from one static cache that fills as names are asked for. Both lookups go
 * through okolie(), which empties the cache if the engine or scene root has changed, then return
 * the remembered object or search again.
 */
#include "people/okolie_panka.hpp"

#include <string>
#include <unordered_map>

#include "engine/core/engine.hpp"
#include "level/_game.hpp"

namespace {

struct Zaznam {
    engine::ObjRef najdeny;
    int64_t hladane_v_snimke = -1;  // the frame of the last search that found nothing
};

struct Okolie {
    const engine::Engine* motor = nullptr;
    engine::ObjRef koren;  // the scene's root: a new scene (or engine) starts afresh
    std::unordered_map<std::string, Zaznam> mena;
    engine::Handle<::_game> hra;
    int64_t hra_hladana_v_snimke = -1;
};

Okolie& okolie() {
    static Okolie o;
    engine::Engine& e = engine::get();
    engine::Object* koren = &e.scene().root();
    // Tested at each lookup, so callers need no reset on a scene change; remembered misses are
    // dropped along with the finds.
    if (o.motor != &e || o.koren.get() != koren) {
        o = Okolie{};
        o.motor = &e;
        o.koren = koren;
    }
    return o;
}

int64_t snimka() { return engine::get().time().frame_count(); }

}  // namespace

namespace okolie_panka {

engine::Object* najdi(std::string_view meno) {
    Okolie& o = okolie();
    Zaznam& z = o.mena[std::string(meno)];
    if (engine::Object* n = z.najdeny.get(); n && !n->destroyed()) return n;
    // A miss in frame 120 answers null for the rest of frame 120; the first call in frame 121
    // searches again.
    if (z.hladane_v_snimke == snimka()) return nullptr;
    z.najdeny = engine::find_any(meno);
    z.hladane_v_snimke = z.najdeny ? -1 : snimka();
    return z.najdeny.get();
}

::_game* hra() {
    Okolie& o = okolie();
    if (::_game* g = o.hra.get(); g && !g->destroyed()) return g;
    if (o.hra_hladana_v_snimke == snimka()) return nullptr;
    o.hra = engine::get().find_component<::_game>(true);
    o.hra_hladana_v_snimke = o.hra ? -1 : snimka();
    return o.hra.get();
}

}  // namespace okolie_panka
