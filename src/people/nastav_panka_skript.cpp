#include "people/nastav_panka_skript.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_set>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/anim/ik.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/_game.hpp"
#include "people/okolie_panka.hpp"
#include "people/target_skript.hpp"
#include "people/zbierac_hodnot_rag.hpp"

using engine::Component;
using engine::Object;
using engine::ObjRef;
using engine::SpriteRenderer;

int nastav_panka_skript::poradove_clovek = 0;
int nastav_panka_skript::poradove_policajt = 0;
int nastav_panka_skript::poradove_robos = 0;
// At 200 orders a person, -50 gives the base -50 * 200 = -10000, and the next person gets -49 *
// 200 = -9800.
int nastav_panka_skript::poradove_cislo_panka = -50;

namespace {

const std::string kKosti = "bones/hip_bone";
// Must stay below kKosti: constants in one source file are initialised from top to bottom, and
// this one is built from the other.
const std::string kTrup = kKosti + "/torso_bone";
// A shirt over the torso lies at base - 10 + 44 = base + 34. One over the lower arm would reach
// base + 60 + 44 = base + 104, which is inside the next person's band (it begins at base + 200 -
// 100), so kStrop holds it at base + 99.
constexpr int kPas = 200;        // sorting orders each person owns
constexpr int kOdev = 44;        // a covering piece lies this far above the piece it covers,
constexpr int kStrop = 99;       // but never above base + 99: the band runs from base - 100
constexpr int kZradloBase = -500;

// Types have to stay within 0 to 99: 7 gives "07", but 100 would give three digits, while
// nastav_obrazky cuts exactly two digits off the end of a clothing name.
std::string dve_cifry(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// The sizes are compared first because they are unsigned: for a name shorter than the ending the
// subtraction would wrap to a huge position and compare would throw.
bool konci_na(const std::string& s, const std::string& k) {
    return s.size() >= k.size() && s.compare(s.size() - k.size(), k.size(), k) == 0;
}

bool obsahuje(const std::string& s, const char* k) { return s.find(k) != std::string::npos; }

void cervena(const std::string& text) { engine::log::error("<color=red>" + text + "</color>"); }

// The behaviour sits on the same person, but rigs without one (the rex's food
// display, sandboxes) are assembled all the same, so it is reached by name.
Component* spravanie(Object& o) { return o.get_component("panko_controller"); }

// Reads a text field of a component known only by name, through its class's field table. A missing
// table, a missing field or a value that is not text gives `inak`, so a renamed field shows up as
// the fallback and not as an error.
std::string citaj_text(Component& c, const char* pole, const std::string& inak) {
    const engine::FieldInfo* f = c.class_info() ? c.class_info()->field(pole) : nullptr;
    if (!f) return inak;
    engine::Json j = f->get(c);
    return j.is_string() ? j.get<std::string>() : inak;
}

// Counterpart of citaj_text: a null component or an unknown field is ignored without a message.
void zapis(Component* c, const char* pole, const engine::Json& v) {
    if (!c || !c->class_info()) return;
    if (const engine::FieldInfo* f = c->class_info()->field(pole)) f->set(*c, v, nullptr);
}

void ukaz(const ObjRef& r, bool on) {
    if (Object* o = r.get()) o->set_active(on);
}

// Null passes through, so the result of a lookup that found nothing can be handed straight in.
SpriteRenderer* sprite_na(Object* o) { return o ? o->get_component<SpriteRenderer>() : nullptr; }

// The path of `o` below `koren` ("bones/hip_bone"), or "" for `koren` itself.
std::string pod(const Object& o, const Object& koren) {
    std::string cesta;
    for (const Object* a = &o; a && a != &koren; a = a->parent()) cesta = cesta.empty() ? a->name() : a->name() + "/" + cesta;
    return cesta;
}

// A name that names a part a clothing group covers (shirt, trousers, shoes, cap).
bool v_skupine(const std::string& meno) {
    for (const char* k : {"torso", "arm", "hand", "leg", "hip", "foot", "head"})
        if (obsahuje(meno, k)) return true;
    return false;
}

// The 15 ragdoll part sprites: where each lies in a ragdoll (+ the body type),
// its field, and its order in the person's band (that of its living counterpart).
struct RagdollCast {
    const char* cesta;
    ObjRef nastav_panka_skript::*pole;
    int poradie;
};
const RagdollCast kRagdoll[] = {
    {"hip_ragdoll/hip_pref/hip", &nastav_panka_skript::hip_ragdoll, 0},
    {"torso_ragdoll/torso_pref/torso", &nastav_panka_skript::torso_ragdoll, -10},
    {"head_ragdoll/head_pref/head", &nastav_panka_skript::head_ragdoll, 10},
    {"arm_ragdoll/arm_pref/arm", &nastav_panka_skript::arm_ragdoll, 50},
    {"lowerarm_ragdoll/lowerarm_pref/lowerarm", &nastav_panka_skript::lowerarm_ragdoll, 60},
    {"hand_ragdoll/hand_pref/hand", &nastav_panka_skript::hand_ragdoll, 70},
    {"arm2_ragdoll/arm_pref/arm", &nastav_panka_skript::arm2_ragdoll, -80},
    {"lowerarm2_ragdoll/lowerarm_pref/lowerarm", &nastav_panka_skript::lowerarm2_ragdoll, -90},
    {"hand2_ragdoll/hand_pref/hand", &nastav_panka_skript::hand2_ragdoll, -100},
    {"leg_ragdoll/leg_pref/leg", &nastav_panka_skript::leg_ragdoll, -40},
    {"lowerleg_ragdoll/lowerleg_pref/lowerleg", &nastav_panka_skript::lowerleg_ragdoll, -30},
    {"foot_ragdoll/foot_pref/foot", &nastav_panka_skript::foot_ragdoll, -45},
    {"leg2_ragdoll/leg_pref/leg", &nastav_panka_skript::leg2_ragdoll, -70},
    {"lowerleg2_ragdoll/lowerleg_pref/lowerleg", &nastav_panka_skript::lowerleg2_ragdoll, -60},
    {"foot2_ragdoll/foot_pref/foot", &nastav_panka_skript::foot2_ragdoll, -75},
};

}  // namespace

// Decided from the object's name at each call, so renaming a copy changes how it is layered,
// dressed and trimmed.
bool nastav_panka_skript::je_zradlo() const { return obsahuje(go().name(), "zradlo"); }

Object* nastav_panka_skript::najdi(const std::string& path) const { return go().find(path); }

// A piece the rig lacks, or one without a sprite, is passed over silently, so a rig need not carry
// all the parts listed in nastav_hladiny.
void nastav_panka_skript::nastav_poradie(Object* o, int order) const {
    if (SpriteRenderer* r = sprite_na(o)) r->order = order;
}

// ---- created -----------------------------------------------------------------

void nastav_panka_skript::awake() {
    // Nothing is deactivated here; panko_controller raises the alpha of the bar's parts again when
    // the person's life changes.
    if (Object* lb = go().child("lifebar")) engine::set_alpha(*lb, 0);
    if (zmrznuty) typ_zbran = zbran_po_odmrznuti;
}

// ---- first active ----------------------------------------------------------------

void nastav_panka_skript::start() {
    // People placed above the top border are out of the rex's reach and never count.
    if (!je_zradlo()) {
        Object* hranica = okolie_panka::najdi("objekty/border_top");
        if (!hranica || go().position().y < hranica->position().y) ++_game::to_eat;
    }
    cislo_hladiny = poradove_cislo_panka * kPas;
    nastav_panka(true);
    ++poradove_cislo_panka;
    if (je_zradlo()) return;
    // A hidden person (a passenger) shows nothing until it is let out, and a
    // hidden or frozen one stays where it was put (in its vehicle, in its ice)
    // from the first physics step; its behaviour switches itself off when it starts.
    if (neviditelny) {
        if (Object* b = najdi("bones")) b->set_active(false);
        if (Object* i = najdi("iks")) i->set_active(false);
    }
    if (neviditelny || zmrznuty)
        if (auto* rb = go().get_component<engine::Rigidbody2D>()) rb->simulated = false;
}

// Can be repeated with other types only on a food display, which keeps its variants; for other
// people the first pass destroys the pieces that do not fit.
void nastav_panka_skript::nastav_panka(bool vratane_neaktivnych) {
    if (go().destroyed()) return;
    nastav_premenne();
    nastav_hladiny(vratane_neaktivnych);
    nastav_obrazky();
    nastav_ruky();
    if (je_zradlo()) go().set_active(false);
}

void nastav_panka_skript::nastav_premenne() {
    nastav_automatiku();
    nastav_stringy();
    if (!oblecene_) oblec();
    zena = typ > 4;
    const std::string& n = typ_string;
    const std::string z = kTrup + "/zbran/zbran" + typ_zbran_string;
    hip = najdi(kKosti + "/hip_pref/hip" + n);
    torso = najdi(kTrup + "/torso_pref/torso" + n);
    head = najdi(kTrup + "/head_bone/head_pref/head" + n);
    arm = najdi(kTrup + "/arm_bone/arm_pref/arm" + n);
    lowerarm = najdi(kTrup + "/arm_bone/lowerarm_bone/lowerarm_pref/lowerarm" + n);
    hand = najdi(kTrup + "/arm_bone/lowerarm_bone/hand_bone/hand_pref/hand" + n);
    arm2 = najdi(kTrup + "/arm2_bone/arm_pref/arm" + n);
    lowerarm2 = najdi(kTrup + "/arm2_bone/lowerarm2_bone/lowerarm_pref/lowerarm" + n);
    hand2 = najdi(kTrup + "/arm2_bone/lowerarm2_bone/hand2_bone/hand_pref/hand" + n);
    leg = najdi(kKosti + "/leg_bone/leg_pref/leg" + n);
    lowerleg = najdi(kKosti + "/leg_bone/lowerleg_bone/lowerleg_pref/lowerleg" + n);
    foot = najdi(kKosti + "/leg_bone/lowerleg_bone/foot_bone/foot_pref/foot" + n);
    leg2 = najdi(kKosti + "/leg2_bone/leg_pref/leg" + n);
    lowerleg2 = najdi(kKosti + "/leg2_bone/lowerleg2_bone/lowerleg_pref/lowerleg" + n);
    foot2 = najdi(kKosti + "/leg2_bone/lowerleg2_bone/foot2_bone/foot_pref/foot" + n);
    w_arm = najdi(z + "/w_arm_bone/arm_pref/arm" + n);
    w_lowerarm = najdi(z + "/w_arm_bone/w_lowerarm_bone/lowerarm_pref/lowerarm" + n);
    w_hand = najdi(z + "/w_arm_bone/w_lowerarm_bone/w_hand_bone/hand_pref/hand" + n);
    w_arm2 = najdi(z + "/w_arm2_bone/arm_pref/arm" + n);
    w_lowerarm2 = najdi(z + "/w_arm2_bone/w_lowerarm2_bone/lowerarm_pref/lowerarm" + n);
    w_hand2 = najdi(z + "/w_arm2_bone/w_lowerarm2_bone/w_hand2_bone/hand_pref/hand" + n);
    arm_bone = najdi(kTrup + "/arm_bone");
    arm2_bone = najdi(kTrup + "/arm2_bone");
    w_arm_bone = najdi(z + "/w_arm_bone");
    w_arm2_bone = najdi(z + "/w_arm2_bone");
    zbran = najdi(kTrup + "/zbran");
    // The template is the wardrobe's, shared; the part sprites are those of
    // the person's latest ragdoll copy (none until it first falls).
    ragdoll = vzor("ragdoll");
}

// Takes the next row of the chosen table into the six types. An empty table or a row that is too
// short is logged and leaves the hand-set types as they are.
void nastav_panka_skript::nastav_automatiku() {
    std::vector<std::vector<int>>* pole = nullptr;
    int* riadok = nullptr;
    if (automatika == "clovek") {
        pole = &pole_clovek;
        riadok = &poradove_clovek;
    } else if (automatika == "policajt") {
        pole = &pole_policajt;
        riadok = &poradove_policajt;
    } else if (automatika == "robos") {
        pole = &pole_robos;
        riadok = &poradove_robos;
    }
    if (!pole) return;
    // The counter moves on first, so a level whose counter stands at c starts at row c + 1.
    if (pole->empty()) {
        cervena(go().name() + ": tabulka " + automatika + " je prazdna");
    } else {
        ++*riadok;
        // Wraps past the end and also catches a counter seeded below zero. With the six rows of
        // pole_robos a counter at 5 becomes 6, which is greater than 5, so the person gets row 0:
        // body 1, cap 7, hair 1, shirt 10, trousers 5, shoes 1.
        if (*riadok > int(pole->size()) - 1 || *riadok < 0) *riadok = 0;
        const std::vector<int>& r = (*pole)[*riadok];
        if (r.size() < 6) {
            cervena(go().name() + ": riadok " + std::to_string(*riadok) + " tabulky " + automatika +
                    " nema 6 cisel");
        } else {
            typ = r[0];
            typ_ciapka = r[1];
            typ_vlasy = r[2];
            typ_kosela = r[3];
            typ_gate = r[4];
            typ_topanky = r[5];
        }
    }
    // No table has this name, so a later call changes nothing: dressing again neither draws
    // another row nor moves the shared counter.
    automatika = "hra je spustena";
}

// Has to run after any change of a type, because the lookups and the variant filter compare these
// strings and not the numbers.
void nastav_panka_skript::nastav_stringy() {
    typ_string = dve_cifry(typ);
    typ_vlasy_string = dve_cifry(typ_vlasy);
    typ_kosela_string = dve_cifry(typ_kosela);
    typ_gate_string = dve_cifry(typ_gate);
    typ_topanky_string = dve_cifry(typ_topanky);
    typ_ciapka_string = dve_cifry(typ_ciapka);
    typ_zbran_string = dve_cifry(typ_zbran);
    // An unarmed person keeps the first weapon variant in place; its arms are hidden.
    if (typ_zbran_string == "00") typ_zbran_string = "01";
}

void nastav_panka_skript::nastav_hladiny(bool vratane_neaktivnych) {
    if (go().destroyed()) return;
    Component* sp = spravanie(go());
    if (sp && !hladina_prvykrat_nastavena) {
        zapis(sp, "aktualna_hladina", pociatocna_hladina);
        hladina_prvykrat_nastavena = true;
    }
    const bool zradlo = je_zradlo();
    const std::string vrstva =
        zradlo ? "zradlo" : sp ? citaj_text(*sp, "aktualna_hladina", pociatocna_hladina) : pociatocna_hladina;
    for (SpriteRenderer* r : go().get_components_in_children<SpriteRenderer>(vratane_neaktivnych))
        r->sorting_layer = vrstva;
    if (zradlo) cislo_hladiny = kZradloBase;

    const int B = cislo_hladiny;
    nastav_poradie(hip.get(), B);
    nastav_poradie(torso.get(), B - 10);
    nastav_poradie(head.get(), B + 10);
    nastav_poradie(arm.get(), B + 50);
    nastav_poradie(lowerarm.get(), B + 60);
    nastav_poradie(hand.get(), B + 70);
    nastav_poradie(arm2.get(), B - 80);
    nastav_poradie(lowerarm2.get(), B - 90);
    nastav_poradie(hand2.get(), B - 100);
    nastav_poradie(leg.get(), B - 40);
    nastav_poradie(lowerleg.get(), B - 30);
    nastav_poradie(foot.get(), B - 45);
    nastav_poradie(leg2.get(), B - 70);
    nastav_poradie(lowerleg2.get(), B - 60);
    nastav_poradie(foot2.get(), B - 75);
    // The weapon arms and guns of every variant the person carries, not only the one
    // in hand (the food display carries them all; a variant a person is given later
    // is sorted into its band as it is copied in).
    if (Object* z = zbran.get())
        for (size_t i = 0; i < z->child_count(); ++i) zorad_zbran(*z->child(i));
    if (zradlo) return;

    for (const RagdollCast& c : kRagdoll) nastav_poradie((this->*c.pole).get(), B + c.poradie);
    zorad_lifebar();
}

void nastav_panka_skript::nastav_obrazky() {
    // Pieces that do not fit are taken away only after the whole pass, so
    // nothing the pass still reads (a sibling, a parent) is gone under it.
    std::vector<Object*> na_znicenie;
    prejdi_obrazky(go(), &na_znicenie);
    doplnok_po_zivom_ = cislo_doplnku;
    if (!je_zradlo()) prekresli_zbran();
    for (Object* o : na_znicenie) engine::get().destroy(o);
}

bool nastav_panka_skript::sedi(const Object& o) const {
    const std::string& meno = o.name();
    if (o.compare_tag("ud")) return konci_na(meno, typ_string);
    if (o.compare_tag("vlasy")) return konci_na(meno, typ_vlasy_string);
    if (!o.compare_tag("oblecenie")) return true;
    // Shirt, trousers, shoes, cap: a name that names several parts must fit each.
    bool sedi = true;
    auto skupina = [&](bool patri, const std::string& typ_skupiny) {
        if (patri && !konci_na(meno, typ_skupiny)) sedi = false;
    };
    skupina(obsahuje(meno, "torso") || obsahuje(meno, "arm") || obsahuje(meno, "hand"), typ_kosela_string);
    skupina(obsahuje(meno, "leg") || obsahuje(meno, "hip"), typ_gate_string);
    skupina(obsahuje(meno, "foot"), typ_topanky_string);
    skupina(obsahuje(meno, "head"), typ_ciapka_string);
    return sedi;
}

void nastav_panka_skript::prejdi_obrazky(Object& koren, std::vector<Object*>* na_znicenie) {
    const bool zradlo = je_zradlo();
    const int B = cislo_hladiny;
    std::unordered_set<const Object*> odobrane;
    auto odober = [&](Object& o) {
        o.set_active(false);
        odobrane.insert(&o);
        if (!zradlo && na_znicenie) na_znicenie->push_back(&o);
    };
    // What hangs on a piece that was taken off goes with it, and takes no place
    // in the accessory count of the pieces that stay.
    auto pod_odobranym = [&](const Object& o) {
        for (const Object* a = o.parent(); a && a != &koren; a = a->parent())
            if (odobrane.count(a)) return true;
        return false;
    };
    for (SpriteRenderer* r : koren.get_components_in_children<SpriteRenderer>(true)) {
        Object& o = r->go();
        if (!odobrane.empty() && pod_odobranym(o)) continue;
        const std::string& meno = o.name();
        if (o.compare_tag("ud")) {
            if (sedi(o))
                o.set_active(true);
            else
                odober(o);
        } else if (o.compare_tag("vlasy")) {
            if (sedi(o)) {
                o.set_active(true);
                if (!zradlo) r->order = B + 12;
            } else {
                odober(o);
            }
        } else if (o.compare_tag("oblecenie")) {
            if (v_skupine(meno)) {
                if (!sedi(o)) {
                    odober(o);
                    continue;
                }
                o.set_active(true);
            }
            if (zradlo) continue;
            if (!obsahuje(meno, "doplnok")) {
                // Over the body piece it covers: the sibling named after that part and the body type.
                if (meno.size() < 4) continue;
                const std::string cast = meno.substr(2, meno.size() - 4) + typ_string;
                SpriteRenderer* pod_nim = o.parent() ? sprite_na(o.parent()->child(cast)) : nullptr;
                if (!pod_nim) {
                    cervena(go().name() + ": oblecenie " + meno + " nema vedla seba " + cast);
                    continue;
                }
                r->order = std::min(pod_nim->order + kOdev, B + kStrop);
                cislo_doplnku = 1;
            } else {
                // Accessories stack on the piece they hang on: +1, +2, ...
                SpriteRenderer* rodic = sprite_na(o.parent());
                if (!rodic) {
                    cervena(go().name() + ": doplnok " + meno + " nevisi na sprite");
                    continue;
                }
                r->order = std::min(rodic->order + cislo_doplnku, B + kStrop);
                ++cislo_doplnku;
            }
        }
    }
}

void nastav_panka_skript::nastav_ruky() {
    zabezpec_zbran();
    const std::string z = kTrup + "/zbran/zbran" + typ_zbran_string;
    w_arm_bone = najdi(z + "/w_arm_bone");
    w_arm2_bone = najdi(z + "/w_arm2_bone");
    if (typ_zbran > 0) {
        ukaz(arm_bone, false);
        ukaz(arm2_bone, false);
        ukaz(w_arm_bone, true);
        ukaz(w_arm2_bone, true);
    }
    if ((typ_zbran == 0 || stratenec || zmrznuty) && arm_bone && arm2_bone) {
        ukaz(arm_bone, true);
        ukaz(arm2_bone, true);
        ukaz(w_arm_bone, false);
        ukaz(w_arm2_bone, false);
    }
}

void nastav_panka_skript::prekresli_zbran() {
    zabezpec_zbran();
    Object* z = zbran.get();
    if (!z) return;
    for (size_t i = 0; i < z->child_count(); ++i) {
        Object* v = z->child(i);
        if (v->destroyed()) continue;
        if (konci_na(v->name(), typ_zbran_string)) {
            v->set_active(true);
            nastav_poradie(v->find("w_arm_bone/w_lowerarm_bone/w_hand_bone/puska"), cislo_hladiny + 47);
        } else {
            v->set_active(false);
        }
    }
}

void nastav_panka_skript::odmrzni() {
    // Cleared before nastav_ruky, which would otherwise still choose the bare arms. Physics and
    // behaviour come back last, once the arms are right.
    zmrznuty = false;
    typ_zbran = zbran_po_odmrznuti;
    nastav_stringy();
    nastav_ruky();
    if (auto* rb = go().get_component<engine::Rigidbody2D>()) rb->simulated = true;
    if (Component* sp = spravanie(go())) sp->set_enabled(true);
}

// ---- copied from the wardrobe -------------------------------------------------------

Object* nastav_panka_skript::vzor(const std::string& cesta) const {
    Object* w = satnik.empty() ? nullptr : engine::get().resource(satnik);
    return w ? w->find(cesta) : nullptr;
}

void nastav_panka_skript::oblec() {
    oblecene_ = true;
    if (satnik.empty()) return;
    Object* w = engine::get().resource(satnik);
    Object* kosti = w ? w->child("bones") : nullptr;
    Object* moje = go().child("bones");
    if (!kosti || !moje) return;
    const bool zradlo = je_zradlo();
    const std::function<bool(const Object&)> ber = [this, zradlo](const Object& o) { return zradlo || sedi(o); };
    // The wardrobe and the rig share their bones, prefs and holder; what the
    // rig lacks is a variant piece (copied when it fits, with what hangs on it)
    // or a weapon variant (the one in hand; all of them for the food display).
    std::function<void(Object&, Object&)> prejdi = [&](Object& z, Object& m) {
        for (size_t i = 0; i < z.child_count(); ++i) {
            Object& zc = *z.child(i);
            if (Object* mc = m.child(zc.name())) {
                prejdi(zc, *mc);
            } else if (z.name() == "zbran") {
                if (zradlo || (typ_zbran != 0 && zc.name() == "zbran" + typ_zbran_string))
                    pripoj_ik(*engine::get().instantiate(zc, &m, ber));
            } else if (ber(zc)) {
                engine::get().instantiate(zc, &m, ber);
            }
        }
    };
    prejdi(*kosti, *moje);
    // Each limb's recorder measures its joint's rest angle on the shared template.
    for (zbierac_hodnot_rag* z : moje->get_components_in_children<zbierac_hodnot_rag>(true))
        if (Object* v = kosti->find(pod(z->go(), *moje)))
            if (auto* vz = v->get_component<zbierac_hodnot_rag>()) z->hj_zvierac = vz->hj_zvierac;
}

void nastav_panka_skript::zabezpec_zbran() {
    Object* z = zbran.get();
    if (!oblecene_ || satnik.empty() || !z || je_zradlo() || typ_zbran == 0) return;
    const std::string meno = "zbran" + typ_zbran_string;
    if (Object* v = z->child(meno); v && !v->destroyed()) return;
    Object* vz = vzor(pod(*z, go()) + "/" + meno);
    if (!vz) return;
    Object* v = engine::get().instantiate(*vz, z, [this](const Object& o) { return sedi(o); });
    // Waits hidden, as every variant but the one in hand did, until prekresli_zbran shows it.
    v->set_active(false);
    // Drawn and sorted as if the person had carried it from the start.
    const std::string vrstva = vrstva_tela();
    for (SpriteRenderer* r : v->get_components_in_children<SpriteRenderer>(true)) r->sorting_layer = vrstva;
    zorad_zbran(*v);
    const int d = cislo_doplnku;
    prejdi_obrazky(*v, nullptr);
    cislo_doplnku = d;
    pripoj_ik(*v);
}

void nastav_panka_skript::zorad_zbran(Object& v) const {
    const int B = cislo_hladiny;
    const std::string& n = typ_string;
    nastav_poradie(v.find("w_arm_bone/arm_pref/arm" + n), B + 50);
    nastav_poradie(v.find("w_arm_bone/w_lowerarm_bone/lowerarm_pref/lowerarm" + n), B + 60);
    nastav_poradie(v.find("w_arm_bone/w_lowerarm_bone/w_hand_bone/hand_pref/hand" + n), B + 70);
    nastav_poradie(v.find("w_arm2_bone/arm_pref/arm" + n), B - 80);
    nastav_poradie(v.find("w_arm2_bone/w_lowerarm2_bone/lowerarm_pref/lowerarm" + n), B - 90);
    nastav_poradie(v.find("w_arm2_bone/w_lowerarm2_bone/w_hand2_bone/hand_pref/hand" + n), B - 100);
    nastav_poradie(v.find("w_arm_bone/w_lowerarm_bone/w_hand_bone/puska"), B + 47);
}

// The weapon arms' solvers (switched off) reach with the hands of the first variant.
void nastav_panka_skript::pripoj_ik(Object& variant) const {
    if (variant.name() != "zbran01") return;
    const std::pair<const char*, const char*> ik[] = {{"iks/w_arm_ik", "w_arm_bone/w_lowerarm_bone/w_hand_bone"},
                                                      {"iks/w_arm2_ik", "w_arm2_bone/w_lowerarm2_bone/w_hand2_bone"}};
    for (const auto& [riesic, ruka] : ik)
        if (Object* o = najdi(riesic))
            if (auto* l = o->get_component<engine::LimbIK>()) l->effector = variant.find(ruka);
}

std::string nastav_panka_skript::vrstva_tela() const {
    if (SpriteRenderer* r = sprite_na(hip.get())) return r->sorting_layer;
    Component* sp = spravanie(const_cast<Object&>(go()));
    return sp ? citaj_text(*sp, "aktualna_hladina", pociatocna_hladina) : pociatocna_hladina;
}

Object* nastav_panka_skript::urob_ragdoll(const engine::Vec3& poloha, const engine::Vec3& natocenie, Object* rodic) {
    Object* w = satnik.empty() ? nullptr : engine::get().resource(satnik);
    Object* sablona = w ? w->child("ragdoll") : nullptr;
    if (!sablona) return nullptr;
    Object* kopia = engine::get().instantiate(*sablona, rodic, [this](const Object& o) { return sedi(o); });
    kopia->set_position(poloha);
    kopia->set_euler(natocenie);
    // Its bodies belong to this person and stand for its limbs, not the wardrobe's.
    for (target_skript* t : kopia->get_components_in_children<target_skript>(true)) {
        Object* k = t->koncatina.get();
        t->target = &go();
        t->koncatina = k ? go().find(pod(*k, *w)) : nullptr;
    }
    // On the layer the body is on now, in the person's band, as the template
    // under the person would have been.
    const std::string vrstva = vrstva_tela();
    for (SpriteRenderer* r : kopia->get_components_in_children<SpriteRenderer>(true)) r->sorting_layer = vrstva;
    for (const RagdollCast& c : kRagdoll) {
        this->*c.pole = kopia->find(c.cesta + typ_string);
        nastav_poradie((this->*c.pole).get(), cislo_hladiny + c.poradie);
    }
    cislo_doplnku = doplnok_po_zivom_;
    prejdi_obrazky(*kopia, nullptr);
    return kopia;
}

Object* nastav_panka_skript::urob_lifebar() {
    if (Object* lb = go().child("lifebar")) return lb;
    Object* sablona = vzor("lifebar");
    if (!sablona) return nullptr;
    Object* lb = engine::get().instantiate(*sablona, &go());
    engine::set_alpha(*lb, 0);
    zorad_lifebar();
    return lb;
}

void nastav_panka_skript::zorad_lifebar() const {
    const int B = cislo_hladiny;
    const std::pair<const char*, int> bar[] = {
        {"lifebar/bar_zaklad", B - 10}, {"lifebar/bar_podklad", B - 30}, {"lifebar/sipka_lifebar/sipka02", B - 5}};
    for (const auto& [cesta, poradie] : bar)
        if (SpriteRenderer* r = sprite_na(najdi(cesta))) {
            r->sorting_layer = "canvas";
            r->order = poradie;
        }
}

ENGINE_COMPONENT(nastav_panka_skript, cislo_doplnku, automatika, pole_robos, pole_policajt, pole_clovek, koef_vydrz,
                 neviditelny, zmrznuty, samovrah, pociatocna_hladina, typ, typ_ciapka, typ_vlasy, typ_kosela, typ_gate,
                 typ_topanky, typ_zbran, zbran_po_odmrznuti, kukanie_na_rexa, prva_animacia, statik, neodpadnutelny,
                 vzd_aktivny, vzd_aktivny_zozadu, poschodovy, stratenec, cislo_hladiny, typ_string, typ_vlasy_string,
                 typ_kosela_string, typ_gate_string, typ_topanky_string, typ_ciapka_string, typ_zbran_string, hip,
                 torso, head, arm, lowerarm, hand, arm2, lowerarm2, hand2, leg, lowerleg, foot, leg2, lowerleg2, foot2,
                 w_arm, w_lowerarm, w_hand, w_arm2, w_lowerarm2, w_hand2, zena, arm_bone, arm2_bone, w_arm_bone,
                 w_arm2_bone, zbran, ragdoll, hip_ragdoll, torso_ragdoll, head_ragdoll, arm_ragdoll, lowerarm_ragdoll,
                 hand_ragdoll, arm2_ragdoll, lowerarm2_ragdoll, hand2_ragdoll, leg_ragdoll, lowerleg_ragdoll,
                 foot_ragdoll, leg2_ragdoll, lowerleg2_ragdoll, foot2_ragdoll, hladina_prvykrat_nastavena, satnik)
ENGINE_METHODS(nastav_panka_skript, nastav_panka, nastav_premenne, nastav_automatiku, nastav_stringy, nastav_hladiny,
               nastav_obrazky, nastav_ruky, prekresli_zbran, odmrzni)
// Before the person's behaviour on the same object, which reads the type strings.
ENGINE_EXEC_ORDER(nastav_panka_skript, -100)
ENGINE_STATICS(nastav_panka_skript, poradove_clovek, poradove_policajt, poradove_robos, poradove_cislo_panka)
