// The rex's mouth: opening and closing, catching people and things on the
// closing jaw, swallowing, spitting out, and what the head shows meanwhile.
#include <algorithm>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/PlaySound.hpp"
#include "level/_ovladanie.hpp"
#include "level/_moje.hpp"
#include "menus/player_prefs.hpp"
#include "people/nastav_panka_skript.hpp"
#include "people/panko_controller.hpp"
#include "people/target_skript.hpp"
#include "projectiles/raketa_skript.hpp"
#include "rex/ammobox_skript.hpp"
#include "rex/dino_controller.hpp"
#include "rex/dotyk_huba.hpp"
#include "rex/susedia_rexa.hpp"

using engine::Object;

namespace {

bool ma(std::string_view s, std::string_view k) { return s.find(k) != std::string_view::npos; }
// An `s` shorter than `k` is simply unequal, because substr stops at the end of the text.
bool zacina(std::string_view s, std::string_view k) { return s.substr(0, k.size()) == k; }
// "enemy" written after the first two letters of a shark's name.
bool ma_za_1(std::string_view s, std::string_view k) {
    // Only the first occurrence counts, and its index must be 2 or more: "xxenemy" passes with
    // index 2, while a name that starts with the word gives 0 and fails even if the word comes
    // again later.
    size_t i = s.find(k);
    return i != std::string_view::npos && i > 1;
}

float dt() { return float(engine::time().delta()); }

bool koniec_levelu() { return ::_game::well_done_vybehlo || ::_game::failed_vybehlo; }

// What is held goes into the mouth's mask; nothing under it collides or moves.
void zmraz(Object& model) {
    if (auto* g = model.get_component<engine::SortingGroup>()) g->sorting_layer = "zradlo";
    for (auto* c : model.get_components_in_children<engine::Collider2D>(true)) c->set_enabled(false);
    for (auto* b : model.get_components_in_children<engine::Rigidbody2D>(true)) b->set_enabled(false);
}

// White is the fallback when the object has no sprite, so a model coloured from it is left
// untinted.
engine::Color farba_sprite(Object& o) {
    auto* r = o.get_component_in_children<engine::SpriteRenderer>(true);
    return r ? r->color : engine::Color{1, 1, 1, 1};
}

}  // namespace

// ---- the button ------------------------------------------------------------------

bool dino_controller::tlacidlo_huby() const {
    // The mouse is not consulted at all while touch controls exist, so press and release are
    // always read from the same source.
    if (_ovladanie) return _ovladanie->btn02_down;
    return engine::input().mouse_button(0);
}

bool dino_controller::tlacidlo_huby_pustene() const {
    // With touch controls only the second stick's release counts: the mouse
    // events a move finger may stand for are not a click of the mouth.
    if (_ovladanie) return _ovladanie->btn02_released;
    return engine::input().mouse_button_up(0);
}

void dino_controller::zrus_pustenie_paky() {
    // Whoever acts on a release clears its flag here, so that one lift of the finger is not used
    // twice, first to close the jaw on something and then to swallow or spit it out. With the
    // mouse there is no flag to clear.
    if (_ovladanie) _ovladanie->btn02_released = false;
}

void dino_controller::refresni_hubu() {
    if (auto* c = huba ? huba->get_component<engine::Collider2D>() : nullptr) _moje::refresni_collider(*c);
}

void dino_controller::zahraj(const std::string& zvuk) {
    // Without a sound player the call does nothing, so the callers need no check of their own.
    if (PlaySound* p = ps ? ps->get_component<PlaySound>() : nullptr) p->zahraj_shot(zvuk);
}

// The "0" is fixed text in front of the number, so the range must stay in single digits: 2 gives
// "maso02".
void dino_controller::zahraj_maso() { zahraj("maso0" + std::to_string(_moje::random_range(1, 3))); }

void dino_controller::zahraj_rev_rex() { zahraj("rev_rex0" + std::to_string(_moje::random_range(1, 3))); }

void dino_controller::zahraj_rev_clovek() {
    // The voice is chosen from the person in `panko_v_papuli`, which must therefore be set before
    // the call. Nobody there, or a person without nastav_panka_skript, gets the male cry.
    Object* p = panko_v_papuli.get();
    auto* n = p ? p->get_component<nastav_panka_skript>() : nullptr;
    if (n && n->zena)
        zahraj("rev_zena0" + std::to_string(_moje::random_range(1, 2)));
    else
        zahraj("rev_muz0" + std::to_string(_moje::random_range(1, 5)));
}

bool dino_controller::nieco_pri_hube() const {
    // The cast is unchecked: `do_huba` has to hold a dotyk_huba or nothing.
    auto* d = static_cast<dotyk_huba*>(do_huba.get());
    return d && d->nieco_pri_hube();
}

// ---- every frame ---------------------------------------------------------------------

void dino_controller::cekuj_zranie_panka() {
    auto* d = static_cast<dotyk_huba*>(do_huba.get());
    if (!d || !anim_huba) return;
    // The catch happens on the closing jaw, not on the open one. An earlier frame armed
    // `ready_to_eat` while the button was held; now the button is up and the closing animation is
    // in its first pass. A normalized time of 0.4 still catches, 1.2 no longer does. The first
    // second of play catches nothing.
    if (ready_to_eat && d->panko_na_zozratie && cas_level > 1 && !tlacidlo_huby() &&
        anim_huba_isplaying("huba_zatvorena") && anim_huba->normalized_time(0) < 1) {
        // One closing takes one victim. The checks for things and for bites run later in the same
        // frame and also need this flag, so a person wins over a thing, and a thing over a bite.
        ready_to_eat = false;
        Object* p = d->panko_na_zozratie.get();
        zahraj_maso();
        anim_huba->set_trigger("goto_huba_panko");
        // Set before the next call and before the cry below, since both read the person from here.
        panko_v_papuli = p;
        // Must run before `zivot` is set to 0 further down: it copies wounds only from a person
        // who was already dead, and would otherwise take one caught alive for a corpse.
        nastav_zradlo_podla_panka();
        auto* pc = p->get_component<panko_controller>();
        // A person without its behaviour (a sandbox) counts as alive.
        if (!pc || pc->zivot > 0) {
            zahraj_rev_clovek();
            engine::ObjRef z = zradlo;
            // The delayed call keeps its own reference to the display and tests it again when it
            // runs, because the display may be gone by then.
            engine::tween::after(
                0.1,
                [z] {
                    if (auto* a = z ? z->get_component<engine::Animator>() : nullptr) a->set_trigger("goto_panko_v_hube");
                },
                zradlo.get());
        }
        if (pc) {
            pc->zivot = 0;
            if (pc->ragdoll2)
                pc->ragdoll2->set_active(false);
            else
                pc->odhod_zbran();
            pc->prave_zrany = true;
        }
        // Hidden, not destroyed: `panko_v_papuli` still needs the object until prehltni_panka
        // destroys it together with its ragdoll.
        p->set_active(false);
        // The release that closed the jaw is used up here. Left standing, it would count as the
        // release that swallows the person as soon as "huba_panko" plays.
        zrus_pustenie_paky();
    }
    // Swallowing takes another release of the button while the person is held. The test for the
    // coming swallow animation keeps a second release from scoring the same person again, and
    // after the level has ended nothing more is swallowed.
    if (anim_huba_isplaying("huba_panko") && !anim_huba_willbeplaying("huba_zozratie_panka") && !koniec_levelu() &&
        tlacidlo_huby_pustene()) {
        prehltni_panka();
        zrus_pustenie_paky();
    }
}

void dino_controller::cekuj_zranie_predmetu() {
    auto* d = static_cast<dotyk_huba*>(do_huba.get());
    if (!d || !anim_huba) return;
    if (ready_to_eat && d->predmet_na_zozratie && cas_level > 1) {
        Object* v = d->predmet_na_zozratie.get();
        const std::string& n = v->name();
        auto* rs = v->get_component<raketa_skript>();
        // A rocket without a raketa_skript counts as lying still too. The mouth trigger's
        // reference is dropped, so the rocket is not considered again until the trigger reports it
        // anew.
        if (ma(n, "raketa0") && !(rs && rs->v_pohybe)) {
            // A rocket lying still is no catch.
            d->predmet_na_zozratie.reset();
            engine::log::info(".v_pohybe = false");
        } else if (!tlacidlo_huby() && anim_huba_isplaying("huba_zatvorena") && anim_huba->normalized_time(0) < 1) {
            ready_to_eat = false;
            // The trigger follows from parts of the thing's name, and the first match wins:
            // "raketa0" gives the mala2 hold, "kusatko03" the mala one, and "kusatko01", which
            // matches nothing below, keeps this default.
            const char* spust = "goto_huba_predmet";
            if (ma(n, "raketa0"))
                spust = "goto_huba_predmet_mala2";
            else if (ma(n, "_mala_huba") || ma(n, "kusatko03") || ma(n, "kusatko06") || ma(n, "kusatko07"))
                spust = "goto_huba_predmet_mala";
            else if (ma(n, "kusatko09") || ma(n, "vypinac") || ma(n, "zralok"))
                spust = "goto_huba_predmet_mala";
            anim_huba->set_trigger(spust);
            // Reads the thing from the mouth trigger's `predmet_na_zozratie`, so that reference
            // must still be set at this point.
            nastav_zradlo_podla_predmetu();
            zrus_pustenie_paky();
        }
    }
    // Spitting out also takes a fresh release, in one of the three holding states. The 0.3 s lock
    // counts in level time from the last spit: after one at 12.0 the next is possible only once
    // `cas_level` is past 12.3.
    if ((anim_huba_isplaying("huba_predmet") || anim_huba_isplaying("huba_predmet_mala") ||
         anim_huba_isplaying("huba_predmet_mala2")) &&
        !anim_huba_willbeplaying("huba_zozratie_predmetu") && !koniec_levelu() && tlacidlo_huby_pustene() &&
        cas_level - cas_vyplutia > 0.3f) {
        vypluj_predmet();
        cas_vyplutia = cas_level;
        zrus_pustenie_paky();
    }
}

void dino_controller::cekuj_kusnutie_predmetu() {
    auto* d = static_cast<dotyk_huba*>(do_huba.get());
    if (!d || !anim_huba) return;
    // The same closing-jaw test as for a person, but nothing ends up in the mouth: no holding
    // animation is triggered, and the button's release is left as it is.
    if (ready_to_eat && d->predmet_na_kusnutie && cas_level > 1 && !tlacidlo_huby() &&
        anim_huba_isplaying("huba_zatvorena") && anim_huba->normalized_time(0) < 1) {
        ready_to_eat = false;
        vykonaj_poskodenie_kusnutim();
    }
}

void dino_controller::otvaranie_huby() {
    if (!anim_huba) return;
    // The previous frame's state, not the raw button: a held button after
    // death or the level's end claps the jaws once, not every frame.
    const bool predtym = otvorenie_huby;
    if (tlacidlo_huby() && zivot > 0 && !koniec_levelu()) {
        anim_huba->set_bool("otvor_hubu", true);
        if (!predtym) zahraj_rev_rex();
        // Worked out anew in each frame the button is held. A mouth that is holding or swallowing
        // something is in neither state, so it cannot arm a second catch.
        ready_to_eat = anim_huba_isplaying("huba_otvorena") || anim_huba_isplaying("huba_zatvorena");
        otvorenie_huby = true;
        trvanie_otvorenia_huby += dt();
    } else {
        // `ready_to_eat` is deliberately not touched in this branch: the catch checks of the
        // following frames need it while the jaw closes.
        anim_huba->set_bool("otvor_hubu", false);
        auto* d = static_cast<dotyk_huba*>(do_huba.get());
        // The clap belongs to the single frame in which the mouth stops being held open. It is
        // left out when a person is within reach, whose catch has its own sound, and when the jaw
        // was not armed, as with a full mouth.
        if (predtym && !(d && d->panko_na_zozratie) && ready_to_eat) zahraj("jaws_clap");
        otvorenie_huby = false;
        trvanie_otvorenia_huby = 0;
    }
}

// ---- a person ----------------------------------------------------------------------------

void dino_controller::prehltni_panka() {
    // The count goes up even without a level controller; only the score needs one, along with the
    // mouth's position to show it at.
    ++::_game::pocet_eaten;
    if (_game && huba) {
        engine::Vec3 p = huba->position();
        _game->pridaj_score(250, p.x, p.y, true);
    }
    if (anim_huba) anim_huba->set_trigger("goto_huba_zozratie_panka");
    if (auto* a = zradlo ? zradlo->get_component<engine::Animator>() : nullptr) {
        // A person caught dead did not get the first trigger at the catch, so its display receives
        // it here for the first time, together with the second.
        a->set_trigger("goto_panko_v_hube");
        a->set_trigger("goto_panko_v_hube2");
    }
    ready_to_eat = false;
    refresni_hubu();
    if (Object* p = panko_v_papuli.get()) {
        // The ragdoll is reachable only through the person's controller, so it has to go before
        // the person does.
        if (auto* pc = p->get_component<panko_controller>())
            if (pc->ragdoll2) engine::destroy(pc->ragdoll2.get());
        engine::destroy(p);
    }
}

void dino_controller::nastav_zradlo_podla_panka() {
    Object* z = zradlo.get();
    Object* p = panko_v_papuli.get();
    auto* nz = z ? z->get_component<nastav_panka_skript>() : nullptr;
    auto* np = p ? p->get_component<nastav_panka_skript>() : nullptr;
    if (!nz || !np) {
        _moje::print_red("nastav_zradlo_podla_panka: no person assembly on the display or the person");
        return;
    }
    nz->typ_string = np->typ_string;
    nz->typ_vlasy_string = np->typ_vlasy_string;
    nz->typ_kosela_string = np->typ_kosela_string;
    nz->typ_gate_string = np->typ_gate_string;
    nz->typ_topanky_string = np->typ_topanky_string;
    nz->typ_ciapka_string = np->typ_ciapka_string;
    // The one part not copied: the display gets this fixed value whatever the person was carrying.
    nz->typ_zbran_string = "00";
    nz->zena = np->zena;
    nz->nastav_obrazky();
    nz->nastav_hladiny(false);
    // Blood of an earlier meal goes; a dead person's wounds come along.
    std::vector<Object*> stare;
    // The marks are gathered first and destroyed after the walk, so the tree does not change while
    // it is being walked.
    z->walk([&](Object& o) {
        if (o.get_component("krvavnicka_skript") || o.name().rfind("krvavnicka", 0) == 0 ||
            o.name().rfind("opekacka", 0) == 0) {
            stare.push_back(&o);
            return false;
        }
        return true;
    });
    for (Object* o : stare) {
        // The sprite that carried the mark gets the plain sprite material back. This comes before
        // the destroy, while the mark can still name its parent.
        if (Object* rodic = o->parent())
            if (auto* r = rodic->get_component<engine::Renderer>()) r->material = engine::MaterialRef(std::string("Sprites-Default"));
        engine::destroy(o);
    }
    auto* pc = p->get_component<panko_controller>();
    Object* r2 = pc ? pc->ragdoll2.get() : nullptr;
    // Wounds are copied only from a person with a ragdoll who was dead before the catch. Anyone
    // caught alive leaves the display unmarked.
    if (!r2 || pc->zivot > 0) return;
    const bool uhorel = pc->smrt_uhorenim;
    auto bez = [](std::string s, const char* k) {
        size_t i = s.find(k);
        if (i != std::string::npos) s.erase(i, std::string_view(k).size());
        return s;
    };
    std::vector<Object*> rany;
    r2->walk([&](Object& o) {
        if (o.name().rfind("krvavnicka", 0) == 0 || o.name().rfind("opekacka", 0) == 0) rany.push_back(&o);
        return true;
    });
    for (Object* rana : rany) {
        // A wound's place is described by three ancestors: the sprite it sits on, that sprite's
        // parent and its grandparent. With fewer than three there is nothing to compare, and the
        // wound is skipped.
        Object* a = rana->parent();
        Object* b = a ? a->parent() : nullptr;
        Object* c = b ? b->parent() : nullptr;
        if (!a || !b || !c) continue;
        z->walk([&](Object& s) {
            Object* sp = s.parent();
            Object* sg = sp ? sp->parent() : nullptr;
            // The display and the ragdoll have matching trees, except that one says "bone" where
            // the other says "ragdoll" in the grandparent's name. With those words cut out,
            // "bone_x" and "ragdoll_x" both become "_x" and match.
            if (s.get_component<engine::SpriteRenderer>() && sp && sg && s.name() == a->name() &&
                sp->name() == b->name() && bez(sg->name(), "bone") == bez(c->name(), "ragdoll")) {
                // The kind of mark follows the cause of death, not the wound being copied: on a
                // person who died by fire, every copied mark becomes a burn.
                if (uhorel)
                    _moje::opekacka(s);
                else
                    _moje::krvavnicka(s);
            }
            return true;
        });
    }
}

// ---- a thing --------------------------------------------------------------------------------

void dino_controller::nastav_zradlo_podla_predmetu() {
    auto* d = static_cast<dotyk_huba*>(do_huba.get());
    Object* v = d ? d->predmet_na_zozratie.get() : nullptr;
    // Looked up again at each catch; if the head is not found, the earlier display stays in use.
    if (engine::Object* hlava = trex_anim ? trex_anim->find("hips/spine/neck/head") : nullptr)
        predmet_zradlo = hlava->find("predmet_zradlo");
    Object* disp = predmet_zradlo.get();
    if (!v || !disp) return;
    meno_predmetu = v->name();
    // What the jaw catches of a car is its body, whose name is the same for every car. The model
    // has to be chosen by the name of the parent, the car itself.
    if (meno_predmetu == "karoseria") {
        Object* auto_ = v->parent();
        if (auto_) meno_predmetu = auto_->name();
        Object* rodic = auto_ ? auto_->parent() : nullptr;
        Object* pasazieri = rodic ? rodic->child("pasazieri") : nullptr;
        if (pasazieri && pasazieri->child_count() > 0) {
            engine::log::info("mam pasazierov");
            if (engine::Component* ps_ = pasazieri->get_component("pasazieri_skript")) {
                // The method is looked up first, so a script that does not have it is left alone.
                const engine::MethodInfo* m = ps_->class_info()->method("vypusti_pasazierov");
                if (m) engine::get().call(*ps_, "vypusti_pasazierov", true);
            }
        }
        // Two signs multiplied: the rex's facing and the car's mirroring. Facing left (-1) at a
        // mirrored car gives +1 and the ordinary model; facing right at a mirrored car gives -1
        // and the "naopak_" model, provided the display has one.
        int o = facing_right ? 1 : -1;
        if (auto_ && auto_->local_scale().x < 0) o = -o;
        engine::log::info("otoc: " + std::to_string(o) + "  meno_predmetu: " + meno_predmetu);
        if (o == -1 && disp->child("naopak_" + meno_predmetu)) {
            meno_predmetu = "naopak_" + meno_predmetu;
            engine::log::info("meno_predmetu : " + meno_predmetu);
        }
        zahraj("metal_break");
        if (Object* i = disp->parent() ? disp->parent()->child("iskra") : nullptr)
            if (auto* p = i->get_component<engine::ParticleSystem>()) p->play();
    } else if (ma(meno_predmetu, "sud_plechovy") || ma(meno_predmetu, "raketa0") || ma(meno_predmetu, "kusatko") ||
               ma(meno_predmetu, "vypinac")) {
        zahraj("metal_break");
        if (Object* i = disp->parent() ? disp->parent()->child("iskra") : nullptr)
            if (auto* p = i->get_component<engine::ParticleSystem>()) p->play();
    }
    // Every model for what is held (and the real object, hidden until spat
    // out) comes from this catch alone: nothing stays from the last meal.
    skutocny_predmet_v_hube.reset();
    buduci_vypluty_predmet.reset();
    // Shown first: the mask goes on the model's visible sprites.
    disp->set_active(true);
    for (size_t i = 0; i < disp->child_count(); ++i) {
        Object* model = disp->child(i);
        // The model's name must be the beginning of the thing's name, so "sud_plechovy (2)" finds
        // "sud_plechovy". A "naopak_" name does not find the ordinary model, as it begins
        // differently. No model's name may begin another's, or both are shown and the later one is
        // kept.
        if (zacina(meno_predmetu, model->name())) {
            model->set_active(true);
            skutocny_predmet_v_hube = model;
            nastav_predmet_v_hube(model);
        } else {
            model->set_active(false);
        }
    }
    if (!skutocny_predmet_v_hube)
        _moje::print_red("predmet_zradlo has no model for \"" + meno_predmetu + "\"");
}

void dino_controller::nastav_predmet_v_hube(Object* tr) {
    auto* d = static_cast<dotyk_huba*>(do_huba.get());
    Object* skutocny = d ? d->predmet_na_zozratie.get() : nullptr;
    if (!tr || !skutocny) return;
    Object* hlava = predmet_zradlo ? predmet_zradlo->parent() : nullptr;
    Object* maska = hlava ? hlava->child("maska_zradlo") : nullptr;
    auto iskra = [&] {
        if (Object* i = hlava ? hlava->child("iskra") : nullptr)
            if (auto* p = i->get_component<engine::ParticleSystem>()) p->play();
    };
    auto skry = [&](Object* real) {
        // The real object is remembered before it is hidden, because vypluj_predmet brings back or
        // destroys exactly this one.
        buduci_vypluty_predmet = real;
        if (real) real->set_active(false);
        if (maska) _moje::aplikuj_masku_zradlo(*tr, *maska);
    };
    auto maso = [&] {
        typ_zradla = "krv";
        iskra();
        // The blood setting governs only the particles; the sound and `typ_zradla` are the same
        // either way.
        if (player_prefs::krv())
            if (Object* k = engine::find_any("bordel/blood1"))
                if (auto* p = k->get_component<engine::ParticleSystem>()) p->play();
        zahraj_maso();
    };
    const std::string& model = tr->name();
    // Meat and sharks are recognised by the name of the caught thing, the remaining kinds by the
    // name of the model. The order matters: a name with "_na_zozratie" is meat whatever else it
    // contains.
    if (ma(meno_predmetu, "_na_zozratie")) {
        maso();
        zmraz(*tr);
        skry(skutocny);
    } else if (ma(meno_predmetu, "zralok_col")) {
        engine::log::info("zralok");
        maso();
        zmraz(*tr);
        auto* t = skutocny->get_component<target_skript>();
        // The jaw catches a shark by its collider object. If that has a target_skript pointing
        // elsewhere, the object pointed to is the one hidden and remembered; otherwise it is the
        // collider object itself.
        skry(t && t->target ? t->target.get() : skutocny);
        if (ma_za_1(meno_predmetu, "mrtvy")) {
            engine::log::info("JE MRTVY - vypinam animaciu chvosta");
            if (Object* ch = tr->child("zralok_chvost"))
                if (auto* a = ch->get_component<engine::Animator>()) a->set_enabled(false);
        }
        // Kept until the shark is swallowed, when vypluj_predmet uses it to decide whether the
        // shark adds to the eaten count.
        zralok_je_enemy = ma_za_1(meno_predmetu, "enemy");
        if (zralok_je_enemy) engine::log::info("JE ENEMY - budem priopocitavat eaten ");
    } else if (ma(model, "ammobox_")) {
        typ_zradla = "metal";
        zmraz(*tr);
        iskra();
        zahraj("metal_break");
        skry(skutocny);
    } else if (ma(model, "sud_plechovy") || ma(model, "kusatko") || ma(model, "vypinac")) {
        if (auto* r = tr->get_component_in_children<engine::SpriteRenderer>(true)) r->color = farba_sprite(*skutocny);
        zmraz(*tr);
        iskra();
        buduci_vypluty_predmet = skutocny;
        skutocny->set_active(false);
        if (ma(model, "vypinac")) {
            if (auto* r = tr->get_component<engine::SpriteRenderer>()) r->set_enabled(false);
            if (Object* vrak = tr->child("vrak")) vrak->set_active(true);
            // The base is still a child only the first time this switch is bitten off. Once it has
            // been detached below, the lookup finds nothing, so catching the spat-out switch again
            // does not repeat the action.
            if (Object* spodok = skutocny->child("vypinac_spodok")) {
                susedia_rexa::zavolaj(skutocny->get_component("vypinac_skript"), "vykonaj_akciu");
                if (auto* b = skutocny->get_component<engine::Rigidbody2D>()) b->set_body_type(engine::BodyType::dynamic);
                // The switch itself has just been hidden. The base has to leave it to stay visible
                // in the world.
                spodok->set_parent(nullptr, true);
                spodok->set_active(true);
            }
        }
    } else if (ma(model, "raketa0")) {
        _moje::zmen_hladinu(*tr, "zradlo");
        // The model in the mouth is a rocket with its own script, which must not run while it is
        // only being shown.
        if (auto* rs = tr->get_component<raketa_skript>()) rs->set_enabled(false);
        zmraz(*tr);
        iskra();
        buduci_vypluty_predmet = skutocny;
        skutocny->set_active(false);
    } else if (ma(model, "auto")) {
        // cars: the model takes the real car's paint and the real car is gone
        Object* auto_ = skutocny->parent();
        engine::Component* as = auto_ ? auto_->get_component("auto_skript") : nullptr;
        int farba = int(susedia_rexa::pole_float(as, "farba_auta", 0));
        if (engine::Component* c = tr->get_component("auto_skript")) c->set_enabled(false);
        if (engine::Component* c = tr->get_component("policecar_skript")) c->set_enabled(false);
        _moje::zmen_hladinu(*tr, "zradlo");
        for (auto* j : tr->get_components_in_children<engine::WheelJoint2D>(true)) j->set_enabled(false);
        zmraz(*tr);
        if (Object* k = tr->child("karoseria"))
            for (size_t i = 0; i < k->child_count(); ++i) {
                Object* f = k->child(i);
                // The last two characters of the name are the paint number: with `farba_auta` at
                // 3, only the child ending in "03" stays visible. A car without the script counts
                // as paint 0.
                if (f->name().rfind("farba", 0) == 0)
                    f->set_active(std::atoi(_moje::last_characters(f->name(), 2).c_str()) == farba);
            }
        if (maska) _moje::aplikuj_masku_zradlo(*tr, *maska);
        // The real car is destroyed already at the catch and `buduci_vypluty_predmet` stays empty.
        // What is spat out later is a copy of the model's wreck.
        if (auto_) engine::destroy(auto_);
    }
}

void dino_controller::vypluj_predmet() {
    ready_to_eat = false;
    refresni_hubu();
    Object* model = skutocny_predmet_v_hube.get();
    // Empty when no model is held. The tests on `meno` then all fail, and only those on
    // `meno_predmetu` can still apply.
    const std::string meno = model ? model->name() : std::string();
    engine::Vec3 r3 = huba ? huba->right() : engine::Vec3(1, 0, 0);
    const float f = float(smer);
    // This sign and the factor `f` in the forces cancel out: facing left, -1 times the negated
    // vector is the mouth's right axis again. Things therefore fly along that axis in both
    // directions, as long as `smer` and `facing_right` agree; only the spin changes sign.
    engine::Vec2 dir = facing_right ? engine::Vec2(r3.x, r3.y) : engine::Vec2(-r3.x, -r3.y);
    // From a dead rex things merely drop out, with a fifth of the push: 200 becomes 40.
    const float b = zivot <= 0 ? 0.2f : 1.f;
    engine::Vec3 usta = huba ? huba->position() : go().position();
    bool prehltnute = false;
    auto pusti = [&](Object* real, float sila, float krut) {
        if (!real || !model) return;
        // The thing takes the model's pose before it is shown, so it appears where it was being
        // held, and it is pushed only once it is active.
        real->set_position(model->position());
        real->set_rotation(model->rotation());
        real->set_active(true);
        if (auto* body = real->get_component<engine::Rigidbody2D>()) {
            body->add_force({b * sila * f * dir.x, b * sila * f * dir.y});
            body->add_torque(b * krut * f);
        }
    };
    if (ma(meno, "auto")) {
        if (Object* vrak = model ? model->find("karoseria/vrak") : nullptr) {
            Object* kopia = engine::get().instantiate(*vrak, vrak->position(), vrak->euler(), engine::find("bordel"));
            kopia->set_name("vrak");
            // The copy no longer hangs under the head, so the scale it had there through its
            // parents is written into its own.
            kopia->set_local_scale(vrak->lossy_scale());
            // The copy inherits the collider and body that zmraz switched off on the model; both
            // must be on again before the push.
            if (auto* c = kopia->get_component<engine::Collider2D>()) c->set_enabled(true);
            auto* body = kopia->get_component<engine::Rigidbody2D>();
            if (body) {
                body->set_enabled(true);
                body->simulated = true;
            }
            kopia->set_active(true);
            if (body) {
                body->add_force({b * 500 * f * dir.x, b * 500 * f * dir.y});
                body->add_torque(b * -200 * f);
            }
            engine::Vec3 p = kopia->position();
            _moje::vytvor_objekt("vybuch_moj_maly", p.x, p.y, 0);
            if (_game) _game->pridaj_score(200, p.x, p.y + 1, true);
        }
    } else if (ma(meno, "sud_plechovy") || ma(meno, "kusatko") || ma(meno, "vypinac")) {
        Object* real = buduci_vypluty_predmet.get();
        pusti(real, 200, 50);
        if (real) {
            if (engine::Component* bomba = real->get_component("plynova_bomba")) {
                bomba->set_enabled(true);
                real->set_name("plynova_bomba_vypluta");
            }
            if (ma(meno, "vypinac")) {
                // The same change as the mouth's model got at the catch: the sprite gives way to
                // the wreck. The solid collider and the released rotation and axes then let it
                // tumble as loose debris.
                if (auto* s = real->get_component<engine::SpriteRenderer>()) s->set_enabled(false);
                if (Object* vrak = real->child("vrak")) vrak->set_active(true);
                if (auto* c = real->get_component<engine::Collider2D>()) c->is_trigger = false;
                if (auto* body = real->get_component<engine::Rigidbody2D>()) {
                    body->freeze_rotation = false;
                    body->freeze_x = body->freeze_y = false;
                }
                for (const char* k : {"kolizia_iskra", "kolizia_prach", "hladina_podla_rychlosti"})
                    if (engine::Component* c = real->get_component(k)) c->set_enabled(true);
            }
        }
    } else if (ma(meno, "raketa0") && zivot > 0) {
        if (Object* real = buduci_vypluty_predmet.get()) {
            auto* rs = real->get_component<raketa_skript>();
            if (rs) {
                // Speed, ownership and target are settled while the rocket is still hidden and its
                // script is off, so it does not fly a moment with its old values.
                rs->rychlost = 10;
                rs->moja_strela = true;
                // It picks its own target afresh, as the rex's.
                rs->zabudni_ciel();
            }
            if (_moje::levelka_podla_sceny() == 24) {
                if (rs) rs->navigovana = false;
                engine::log::info("levelka 24 => vypluta raketa nebude navigovana!");
            }
            if (model) {
                real->set_position(model->position());
                real->set_rotation(model->rotation());
            }
            real->set_layer("strela");
            if (auto* c = real->get_component<engine::Collider2D>()) c->is_trigger = true;
            if (rs) rs->set_enabled(true);
            for (const char* k : {"detektor_raketa", "chvost", "nitro_snd"})
                if (Object* o = real->child(k)) o->set_active(true);
            real->set_active(true);
            zahraj("metal_break");
        }
        if (Object* i = predmet_zradlo && predmet_zradlo->parent() ? predmet_zradlo->parent()->child("iskra") : nullptr)
            if (auto* p = i->get_component<engine::ParticleSystem>()) p->play();
    } else if (ma(meno, "ammobox_") && zivot > 0) {
        prehltnute = true;
        if (_game) _game->pridaj_score(250, usta.x, usta.y, true);
        if (anim_huba) anim_huba->set_trigger("goto_huba_zozratie_predmetu");
        if (Object* p = model ? model->child("particles") : nullptr) p->set_active(false);
        Object* real = buduci_vypluty_predmet.get();
        auto* box = real ? real->get_component<ammobox_skript>() : nullptr;
        // A box without its script is worth 3.
        const int n = box ? box->pocet_nabojov : 3;
        for (const char* zbran : {"minigun", "lasergun", "firegun", "rocketgun"}) {
            if (!ma(meno, zbran)) continue;
            // The current count, so a second box soon after the first adds to
            // it instead of to the stock the first one found.
            int teraz = std::string_view(zbran) == "minigun"    ? pocet_striel_minigun
                        : std::string_view(zbran) == "lasergun" ? pocet_striel_lasergun
                        : std::string_view(zbran) == "firegun"  ? pocet_striel_firegun
                                                                : pocet_rakiet;
            auto it = std::find_if(weapon_bary_string.begin(), weapon_bary_string.end(),
                                   [&](const std::string& s) { return ma(s, zbran); });
            // The stock entry is replaced, not edited, and moves to the end of the list. The
            // number in the old text is ignored: with "minigun 40" listed, 25 shots left and a box
            // of 10, the new entry reads "minigun 35".
            if (it != weapon_bary_string.end()) weapon_bary_string.erase(it);
            const int spolu = n + teraz;
            weapon_bary_string.push_back(std::string(zbran) + " " + std::to_string(spolu));
            if (std::string_view(zbran) == "minigun") pocet_striel_minigun = spolu;
            else if (std::string_view(zbran) == "lasergun") pocet_striel_lasergun = spolu;
            else if (std::string_view(zbran) == "firegun") pocet_striel_firegun = spolu;
            else pocet_rakiet = spolu;
        }
        // The call below is bound to no object and may run after the rex is gone, so it holds a
        // handle and checks it instead of using `this`.
        engine::Handle<dino_controller> ja(this);
        engine::tween::after(
            0.75,
            [ja] {
                if (!ja) return;
                susedia_rexa::zavolaj(ja.get(), "nastav_weapon_bary");
                susedia_rexa::zavolaj(ja.get(), "nastav_zbran_rex");
            },
            engine::tween::unbound);
        // Only now, since the number of shots was read from the box above.
        if (real) engine::destroy(real);
    } else if (ma(meno_predmetu, "_na_zozratie")) {
        prehltnute = true;
        if (_game) _game->pridaj_score(150, usta.x, usta.y, true);
        if (anim_huba) anim_huba->set_trigger("goto_huba_zozratie_predmetu");
        if (Object* real = buduci_vypluty_predmet.get()) engine::destroy(real);
    }
    engine::log::info("skutocny_predmet_v_hube.name: " + meno);
    if (ma(meno_predmetu, "zralok")) {
        prehltnute = true;
        if (zralok_je_enemy) ++::_game::pocet_eaten;
        if (_game) _game->pridaj_score(150, usta.x, usta.y, true);
        if (anim_huba) anim_huba->set_trigger("goto_huba_zozratie_predmetu");
    } else if (!prehltnute) {
        // Only what was not swallowed vanishes from the head at once. After swallowing, the
        // display stays on, as the swallowing animation has only just been triggered.
        deaktivuj_predmet_zradlo();
        if (anim_huba) anim_huba->set_trigger("goto_huba_zatvorena");
    }
    // Nothing of this meal is left to spit out again.
    skutocny_predmet_v_hube.reset();
    buduci_vypluty_predmet.reset();
}

void dino_controller::deaktivuj_predmet_zradlo() {
    Object* disp = predmet_zradlo.get();
    if (!disp) return;
    // The models are switched off one by one as well, so that showing the display again does not
    // bring the last one back with it.
    for (size_t i = 0; i < disp->child_count(); ++i) disp->child(i)->set_active(false);
    disp->set_active(false);
}
