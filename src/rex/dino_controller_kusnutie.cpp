// The rex's first day: the tied-up pose in the tube, and what its bites do
// to a bite target (the rope cutter that frees it; trucks, wood, the shark,
// spark cutters, couplings, gas bombs and jetpacks as they come).
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "level/_moje.hpp"
#include "people/nastav_panka_skript.hpp"
#include "rex/dino_controller.hpp"
#include "rex/susedia_rexa.hpp"

using engine::Vec3;

void dino_controller::nastav_dino_sputany() {
    if (dino_sputany_faza != "sputany") return;
    if (anim && !anim_isplaying("dino_sputany")) anim->play("dino_sputany", 0);
    dino_sputany_nastaveny = true;
}

void dino_controller::vykonaj_poskodenie_kusnutim() {
    engine::Object* ciel = susedia_rexa::pole_objekt(do_huba.get(), "predmet_na_kusnutie");
    if (!ciel) return;
    // Trucks, the shark, wood, spark cutters, couplings, gas bombs and
    // jetpacks take their bites here as those things come into the game.
    if (ciel->name().find("kusavka_lano") != std::string::npos) kusni_kusavku_lano(*ciel);
}

void dino_controller::kusni_kusavku_lano(engine::Object& kusavka) {
    ++pocet_kusnuti_skumavka;
    const int n = pocet_kusnuti_skumavka;
    engine::log::info("pocet_kusnuti_skumavka : " + std::to_string(n));
    engine::Object* sk = skumavka.get();
    auto ukaz = [sk](const char* meno, bool zapni) {
        if (engine::Object* o = sk ? sk->child(meno) : nullptr) o->set_active(zapni);
    };
    if (n == 1) {
        ukaz("prasklina1", true);
        // The hint has done its work: it fades once the glass cracks.
        if (engine::Object* b = bite.get()) {
            engine::ObjRef h(b);
            engine::tween::after(0.5, [h] {
                if (!h) return;
                if (engine::Object* t = h->find("textik")) {
                    _moje::tween_alpha_tmpro(*t, 0, 1);
                    // Its bubble goes with it.
                    if (engine::Object* b = t->child("bublina")) engine::tween::alpha(*b, 0, 1);
                }
                if (engine::Object* a = h->find("sipka_lifebar"))
                    engine::tween::alpha(*a, 0, 1).on_complete([h] { if (h) h->set_active(false); });
            }, *b);
        }
        // The scientist at the computer hears the glass and turns round.
        if (engine::Object* pc = panko_pocitac.get()) {
            pc->set_local_euler({0, 180, 0});
            susedia_rexa::nastav_pole_bool(pc->get_component("panko_controller"), "facing_right", false);
            engine::Animator* a = pc->get_component<engine::Animator>();
            if (!a) a = pc->get_component_in_children<engine::Animator>(true);
            if (a) a->set_trigger("goto_panko_stumble_back");
            engine::ObjRef h(pc);
            engine::tween::after(1, [h] {
                if (auto* n = h ? h->get_component<nastav_panka_skript>() : nullptr) {
                    n->vzd_aktivny = 5;
                    n->vzd_aktivny_zozadu = 5;
                }
            }, *pc);
        }
    } else if (n == 2) {
        ukaz("prasklina1", false);
        ukaz("prasklina2", true);
    } else if (n == 3) {
        // The tube breaks and lets the rex fall out.
        for (const char* m : {"gradient", "bubliny", "prasklina2"}) ukaz(m, false);
        ukaz("crepiny_sklo", true);
        if (sk) {
            if (auto* r = sk->get_component<engine::SpriteRenderer>()) r->set_enabled(false);
            ukaz("skumavka_rozbita", true);
            if (auto* j = sk->get_component<engine::FixedJoint2D>()) j->set_enabled(false);
        }
        if (anim) anim->set_trigger("goto_dino_falling");
        dino_sputany_faza = "none";
        // The straps the rex was tied with come off with the rope.
        if (engine::Object* ta = trex_anim.get())
            ta->walk([](engine::Object& o) {
                if (o.name().rfind("popruh", 0) == 0) o.set_active(false);
                return true;
            });
        if (auto* rbk = kusavka.get_component<engine::Rigidbody2D>()) {
            rbk->freeze_x = rbk->freeze_y = rbk->freeze_rotation = false;
            rbk->wake_up();
        }
        // It falls away behind the rex, which walks on past it.
        if (telo_)
            for (auto* c : kusavka.get_components_in_children<engine::Collider2D>(true))
                engine::physics::ignore_collision(*telo_, *c, true);
        if (auto* g = kusavka.get_component<engine::SortingGroup>()) g->sorting_layer = "vzadu";
        if (engine::Object* iskra = kusavka.child("iskra_elektrika")) iskra->set_active(true);
        if (engine::Object* sipka = engine::find_any("wasd/sipka")) engine::tween::alpha(*sipka, 1, 1);
    }
    if (n <= 3) {
        if (engine::Object* p = kusavka.child("prepinac")) {
            Vec3 e = p->local_euler();
            p->set_local_euler({e.x, e.y, e.z + 15});
        }
        Vec3 k = kusavka.position();
        _moje::vytvor_objekt("crepiny_auto_maly_pocet", k.x, k.y, 0);
        susedia_rexa::zahraj_shot(ps.get(), "metal_break");
    } else {
        susedia_rexa::zahraj_shot(ps.get(), "metal02");
    }
    if (auto* rbk = kusavka.get_component<engine::Rigidbody2D>()) rbk->add_force({200.f * float(smer), 200});
    if (engine::Object* i = kusavka.child("iskra_silna"))
        if (auto* p = i->get_component<engine::ParticleSystem>()) p->play();
}
