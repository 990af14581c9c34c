/*
 * Flies a reusable bullet, decides what each contact means and sends the bullet back to its
 * parking place. on_trigger_enter runs through an ordered list of cases; a case that spends the
 * bullet clears v_pohybe, after which contacts can still light a gas bottle but hurt nothing else.
 * Most damage is dealt in vyhodnot_trafenie, while the lives of the rex, the shark and wood are
 * reduced in on_trigger_enter itself. The bullet's own delayed steps go through neskor, so a step
 * left from an earlier firing cannot park a bullet that is flying again.
 */
#include "projectiles/strela_skript.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/store/store_system.hpp"
#include "engine/tween/tween.hpp"
#include "level/PlaySound.hpp"
#include "level/_moje.hpp"
#include "mechanisms/rozbitie.hpp"
#include "people/nastav_panka_skript.hpp"
#include "people/panko_controller.hpp"
#include "people/target_skript.hpp"
#include "rex/dino_controller.hpp"
#include "vehicles/auto_skript.hpp"
#include "vehicles/plynova_bomba.hpp"
#include "vehicles/zralok_skript.hpp"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

bool ma(std::string_view s, std::string_view k) { return s.find(k) != std::string_view::npos; }
bool zacina(std::string_view s, std::string_view k) { return s.rfind(k, 0) == 0; }

engine::ParticleSystem* castice(Object* o) { return o ? o->get_component<engine::ParticleSystem>() : nullptr; }
engine::SpriteRenderer* vlastny_sprite(Object& o) { return o.get_component<engine::SpriteRenderer>(); }
engine::SpriteRenderer* sprite_podstrely(const engine::ObjRef& p) {
    return p ? p->get_component<engine::SpriteRenderer>() : nullptr;
}

// The presence of the key decides, whatever value is stored under it.
bool krvave() { return engine::store().has_key("bleeding"); }

// A person's life lost to a shot of strength `sila`, its toughness counted.
void zran_panka(Object& panko, float sila) {
    auto* pc = panko.get_component<panko_controller>();
    if (!pc) return;
    auto* n = panko.get_component<nastav_panka_skript>();
    // A person without nastav_panka_skript, or with a koef_vydrz of 0, has toughness 1. A shot of
    // 20 against toughness 2 takes 10 life.
    float k = n && n->koef_vydrz != 0 ? n->koef_vydrz : 1;
    pc->zivot -= sila / k;
}

// The person's "flames" burn for five seconds: the object is shown and its
// particles play, then they stop and it is hidden again.
void horenie(Object& panko) {
    auto* pc = panko.get_component<panko_controller>();
    Object* f = pc ? pc->flames.get() : nullptr;
    if (!f) return;
    f->set_active(true);
    for (auto* p : f->get_components_in_children<engine::ParticleSystem>(true)) p->play();
    engine::ObjRef ref(f);
    // Tied to the person and not run through neskor: firing the bullet again must not cancel the
    // end of the burning. The reference is tested because the flames may be gone after five
    // seconds.
    engine::tween::after(5, [ref] {
        if (!ref) return;
        auto casti = ref->get_components_in_children<engine::ParticleSystem>(true);
        for (auto* p : casti) p->stop();
        if (casti.empty()) ref->set_active(false);
    }, panko);
}

}  // namespace

void strela_skript::awake() { najdi_casti(); }

void strela_skript::najdi_casti() {
    // Both awake and start call this, and the ring may do so earlier; the children are looked up
    // once.
    if (najdene_) return;
    najdene_ = true;
    Object& o = go();
    rb = o.get_component<engine::Rigidbody2D>();
    strela_kol = o.get_component<engine::Collider2D>();
    if (Object* g = o.child("gramec")) ps = g->get_component<PlaySound>();
    prach = o.child("prach_sud");
    iskra = o.child("iskra");
    ziara = iskra ? iskra->child("ziara") : nullptr;
    blood = o.child("blood");
    prach_par = castice(prach.get());
    iskra_par = castice(iskra.get());
    blood_par = castice(blood.get());
    if (Object* s13 = o.child("strela13")) fire_par = castice(s13->child("Fire"));
}

void strela_skript::start() {
    najdi_casti();
    trex = engine::find_any("trex");
    dc = trex ? trex->get_component<dino_controller>() : nullptr;
}

void strela_skript::neskor(double sekundy, std::function<void()> fn) {
    // The number of the current firing is captured with the step. If it was 4 and a new firing has
    // raised generacia to 5, the step finds a mismatch and does nothing. Because the handle is
    // tested before fn runs, callbacks passed in here may use their own handle to this bullet
    // without testing it.
    const int g = generacia;
    engine::Handle<strela_skript> ja(this);
    engine::tween::after(sekundy, [ja, g, fn = std::move(fn)] {
        if (ja && ja->generacia == g) fn();
    }, *this);
}

// ---- every physics step ---------------------------------------------------

void strela_skript::fixed_update() {
    if (!rb) return;
    if (!v_pohybe) {
        rb->set_velocity({0, 0});
        return;
    }
    Vec3 x = go().right();
    // The velocity is rebuilt from the x axis each step, so outside pushes do not build up and
    // turning the object turns its flight.
    rb->set_velocity(Vec2(x.x, x.y) * rychlost + pridavok_rychlosti);
    // Undoes the hiding done by deaktivuj_podstrely at the end of an earlier flight.
    if (auto* s = sprite_podstrely(aktualna_podstrela)) s->set_enabled(true);
    // Off the screen there are no effects to wait for, so the bullet is parked immediately instead
    // of through the delay in stop.
    if (!_moje::on_screen(go(), 5)) {
        v_pohybe = false;
        rb->set_velocity({0, 0});
        deaktivuj_podstrely();
        presun_na_zac();
    }
}

// ---- retiring ----------------------------------------------------------

void strela_skript::deaktivuj_podstrely() {
    Object* p = aktualna_podstrela.get();
    if (!p) return;
    if (auto* s = p->get_component<engine::SpriteRenderer>()) s->set_enabled(false);
    engine::ObjRef ref(p);
    // If the bullet is fired again within 0.75 s, neskor drops this step, so a variant that is in
    // use again is not switched off in flight.
    neskor(0.75, [ref] { if (ref) ref->set_active(false); });
}

void strela_skript::presun_na_zac() {
    go().set_active(false);
    // stop hides this sprite; it is restored here so that the next firing starts visible.
    if (auto* s = vlastny_sprite(go())) s->set_enabled(true);
    go().set_position(povodna_poloha);
}

void strela_skript::stop() {
    v_pohybe = false;
    if (auto* s = vlastny_sprite(go())) s->set_enabled(false);
    deaktivuj_podstrely();
    engine::Handle<strela_skript> ja(this);
    // The object stays active during the wait, because dust, blood and sound sit on its children
    // and would end with it.
    neskor(typ_strely == 13 ? 1.0 : 2.0, [ja] { ja->presun_na_zac(); });
}

// ---- effects --------------------------------------------------------------

void strela_skript::krv(Vec3 kde) {
    if (Object* b = blood.get()) b->set_position(kde);
    // The blood object is moved in any case; only playing it depends on the setting.
    if (blood_par && krvave()) blood_par->play();
}

void strela_skript::prach_na_strele() {
    if (Object* p = prach.get()) p->set_position(go().position());
    if (prach_par) {
        if (auto* s = sprite_podstrely(aktualna_podstrela)) {
            // Dust takes the layer of the shown variant, ten orders above it: a variant at order 5
            // gets dust at 15.
            prach_par->sorting_layer = s->sorting_layer;
            prach_par->order = s->order + 10;
        }
        prach_par->play();
    }
    if (ps) ps->zahraj_shot("hit_zem");
}

// ---- hits ---------------------------------------------------------------

void strela_skript::on_trigger_enter(engine::Collider2D& other) {
    Object& o = other.go();
    if (o.destroyed()) return;
    const std::string& n = o.name();
    // Saved before any case can stop the bullet, since vyhodnot_trafenie later pushes ragdoll
    // parts and meat with this velocity.
    rychlost_pri_zasahu_ = rb ? rb->velocity() : Vec2(0, 0);

    // 1. A gas bottle lights from any bullet, flying or not.
    if (auto* bomba = o.get_component<plynova_bomba>())
        if (!bomba->horenie_spustene) bomba->spusti_horenie();

    // 2. An own bullet in a person, a ragdoll part or a piece of meat.
    if (moja_strela && v_pohybe && !ma(n, "detektor") && (zacina(n, "panko") || ma(n, "_ragdoll") || ma(n, "_maso"))) {
        if (typ_strely != 13) {
            // Blood appears at the bullet's height but at the x position of the object hit.
            krv({o.position().x, go().position().y, 0});
        } else if (_moje::random_range(1, 3) == 1 && fire_par) {
            fire_par->sorting_layer = "panko_vpredu";
            fire_par->order = 9999;
            engine::Handle<engine::ParticleSystem> f = fire_par;
            // The flame is lifted in front for three seconds, then put back behind. A new firing
            // cancels the return, as neskor drops it.
            neskor(3, [f] {
                if (!f) return;
                f->sorting_layer = "rex";
                f->order = -100;
            });
        }
        v_pohybe = false;
        if (auto* s = vlastny_sprite(go())) s->set_enabled(false);
        vyhodnot_trafenie(o);
        stop();
        if (auto* pc = o.get_component<panko_controller>()) pc->aktivny = true;
        return;
    }

    // 3. An enemy bullet in the rex.
    if (!moja_strela && v_pohybe && o.layer_name() == "trex_coll") {
        krv(go().position());
        if (auto* s = sprite_podstrely(aktualna_podstrela)) s->set_enabled(false);
        // For the rex this only triggers the pain reaction; the life is taken off below. The
        // bullet does not go through stop here and is parked after 0.2 s instead of one or two.
        vyhodnot_trafenie(o);
        deaktivuj_podstrely();
        engine::Handle<strela_skript> ja(this);
        neskor(0.2, [ja] { ja->presun_na_zac(); });
        if (dino_controller* d = dc.get()) {
            d->zivot -= sila_strely;
            // Tested after the subtraction, so the shot that uses up the last life also knocks the
            // head.
            if (d->zivot <= 0 && trex) stuchni_hlavu_rexa(*trex, {float(_moje::random_range(-400, 400)), 400});
        }
        v_pohybe = false;
        return;
    }

    // 4. An own bullet on metal: a vehicle body, a wreck (every third bullet), a tin barrel, a bite-off piece.
    engine::Rigidbody2D* telo = other.attached_rigidbody();
    // Vehicle bodies and wrecks are recognised by the object that owns the rigid body, since the
    // collider may sit on a child of it; the other metal names are matched on the collider's own
    // object.
    const std::string telo_meno = telo ? telo->go().name() : std::string();
    if (moja_strela && v_pohybe &&
        (telo_meno == "karoseria" ||
         (telo_meno == "vrak" && poradove_cislo_strely % 3 == 0 && typ_strely != 13) ||
         ma(n, "sud_plechovy") || ma(n, "kusatko") || ma(n, "kusavka"))) {
        if (typ_strely != 13) {
            if (Object* i = iskra.get()) {
                i->set_position(go().position());
                if (auto* r = o.get_component<engine::Renderer>()) {
                    if (iskra_par) {
                        iskra_par->sorting_layer = r->sorting_layer;
                        // Sparks lie one order above their glow: metal at order 10 gives sparks at
                        // 15 and glow at 14.
                        iskra_par->order = r->order + 5;
                    }
                    if (auto* z = castice(ziara.get())) {
                        z->sorting_layer = r->sorting_layer;
                        z->order = r->order + 4;
                    }
                }
            }
            if (iskra_par) iskra_par->play();
            if (auto* z = castice(ziara.get())) z->play();
            if (ps) ps->zahraj_shot("metal0" + std::to_string(_moje::random_range(1, 3)));
            // A static barrel has no body to push.
            if (telo && telo->body_type == engine::BodyType::dynamic) {
                Vec3 x = go().right();
                Vec3 p = go().position();
                // The force acts at the bullet's position, so a hit away from the centre of mass
                // also turns the body.
                telo->add_force_at_position(Vec2(x.x, x.y) * 50.f, {p.x, p.y});
            }
        }
        v_pohybe = false;
        vyhodnot_trafenie(o);
        deaktivuj_podstrely();
        engine::Handle<engine::ParticleSystem> i = iskra_par;
        engine::Handle<strela_skript> ja(this);
        // Stopping the sparks and parking share one step, so a new firing cancels both together.
        neskor(2, [ja, i] {
            if (i) i->stop();
            ja->presun_na_zac();
        });
        return;
    }

    // 5. Any bullet on solid ground or a wall (polygons; edges are one-way platforms).
    const bool hrana = dynamic_cast<engine::EdgeCollider2D*>(&other) != nullptr;
    // This case does not ask who fired the bullet. The wall "stena_zralok" is exempt, and bullets
    // pass it.
    if (v_pohybe && !other.is_trigger && !hrana &&
        (o.compare_tag("poda") || (o.compare_tag("stena") && n != "stena_zralok"))) {
        if (typ_strely != 13) prach_na_strele();
        stop();
        return;
    }

    // 6. An own bullet in wood.
    if (moja_strela && v_pohybe && o.compare_tag("drevo")) {
        if (n == "zralok_telo") {
            Object* rodic = o.parent();
            auto* z = rodic ? rodic->get_component<zralok_skript>() : nullptr;
            // Returning with v_pohybe still set is what keeps the bullet flying.
            if (!z || !z->aktivny) return;  // the sleeping shark lets it through
            krv(go().position());
            // A fixed loss, independent of sila_strely.
            z->zivot -= 4;
            stop();
        } else {
            if (typ_strely != 13) prach_na_strele();
            stop();
        }
        if (auto* r = o.get_component<rozbitie>()) {
            // Also fixed: wood with 50 life drops to 30, then 10, and breaks on the third bullet.
            r->zivot -= 20;
            if (r->zivot <= 0) r->rozbitie_dreva();
        }
    }
}

void strela_skript::stuchni_hlavu_rexa(Object& trex, Vec2 sila) {
    Object* hlava = trex.find("trex_coll/head_kk");
    auto* b = hlava ? hlava->get_component<engine::Rigidbody2D>() : nullptr;
    // A rex without this head or without a body on it gets no push.
    if (!b) return;
    if (b->body_type == engine::BodyType::dynamic) {
        b->add_force(sila);
        return;
    }
    // The living rex's head is carried by its animation: the push lands once
    // the rex has fallen as a ragdoll, later in this frame.
    engine::Handle<engine::Rigidbody2D> h(b);
    // The step belongs to no object, so it does not depend on the bullet or rocket that made the
    // hit. The body type is tested again: if the rex has not become a ragdoll by then, the push is
    // dropped.
    engine::tween::after(0, [h, sila] {
        if (h && h->body_type == engine::BodyType::dynamic) h->add_force(sila);
    }, engine::tween::unbound);
}

// The rules are separate tests, not alternatives, so one object can match several by its name and
// layer. The rule that destroys the object comes last, because the earlier ones still use it.
void strela_skript::vyhodnot_trafenie(Object& trafeny) {
    const std::string& n = trafeny.name();
    // 1. A vehicle body: its vehicle loses life (props and train bodies without one are skipped).
    if (ma(n, "karoseria")) {
        if (Object* rodic = trafeny.parent()) {
            if (auto* a = rodic->get_component<auto_skript>())
                a->zivot -= sila_strely / (a->koef_vydrz != 0 ? a->koef_vydrz : 1);
            if (ma(rodic->name(), "blik")) {
                _moje::blikni(trafeny, 1);
                engine::log::info("blik");
            }
        }
    }
    // 2. A living person.
    if (zacina(n, "panko")) {
        zran_panka(trafeny, sila_strely);
        // A flame shot sets the person burning in place of the pain reaction.
        if (typ_strely == 13) {
            horenie(trafeny);
        } else if (auto* pc = trafeny.get_component<panko_controller>()) {
            if (Object* bones = pc->bones.get()) pc->panko_bolest(*bones);
        }
    }
    // 3. A ragdoll part: its person loses life; the part is pushed.
    if (ma(n, "_ragdoll")) {
        auto* t = trafeny.get_component<target_skript>();
        // A ragdoll part holds no life of its own; the loss goes to the person named by its
        // target_skript.
        Object* panko = t ? t->target.get() : nullptr;
        if (panko && !panko->destroyed()) {
            zran_panka(*panko, sila_strely);
            auto* pc = panko->get_component<panko_controller>();
            // Tested after this shot's loss, so marks appear from the fatal hit onwards and not on
            // a ragdoll whose person still has life.
            if (pc && pc->zivot <= 0) {
                if (typ_strely == 13) {
                    pc->smrt_uhorenim = true;
                    horenie(*panko);
                }
                // The draw is made anew for each sprite under the part, so one hit may mark
                // several of them or none.
                for (auto* s : trafeny.get_components_in_children<engine::SpriteRenderer>(true)) {
                    if (typ_strely == 13) {
                        if (_moje::random_range(1, 2) == 1) _moje::opekacka(s->go());
                    } else if (_moje::random_range(1, 5) == 1) {
                        _moje::krvavnicka(s->go());
                    }
                }
            }
        }
    }
    // Kept apart from the rule above so that meat, and parts whose person is gone, are pushed as
    // well.
    if (ma(n, "_ragdoll") || ma(n, "_maso")) {
        if (auto* b = trafeny.get_component<engine::Rigidbody2D>()) {
            Vec2 v = rychlost_pri_zasahu_;
            Vec3 p = go().position();
            // The vertical part is tripled, so a velocity of (20, 2) gives a force of (20, 6) and
            // throws the part higher.
            b->add_force_at_position({v.x, 3 * v.y}, {p.x, p.y});
        }
    }
    // 5. The rex.
    if (trafeny.layer_name() == "trex_coll")
        if (dino_controller* d = dc.get()) d->rex_bolest();
    // 6. A bite-off piece falls apart, once even when two bullets reach it in one step.
    if (ma(n, "kusavka") && !trafeny.destroyed()) {
        Vec3 p = trafeny.position();
        _moje::vytvor_objekt("crepiny_auto", p.x, p.y, 0);
        engine::destroy(&trafeny);
    }
}

ENGINE_COMPONENT(strela_skript, rychlost, sila_strely, v_pohybe, moja_strela, hlaven, typ_strely, rb, povodna_poloha,
                 ps, prach, iskra, ziara, blood, prach_par, iskra_par, blood_par, strela_kol, aktualna_podstrela, trex,
                 dc, pridavok_rychlosti, fire_par, poradove_cislo_strely, generacia)
ENGINE_METHODS(strela_skript, deaktivuj_podstrely, presun_na_zac)
