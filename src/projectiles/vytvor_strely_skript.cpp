/*
 * Fires pooled bullets and freshly copied rockets from a barrel. postav_kruh copies the child
 * "strela" into a ring once, and vypusti_strelu calls it too, so the ring is there even when a
 * shot comes before start. A shot takes the front bullet, has nastav_strelu choose its variant and
 * write its flight values, then places it, switches it on and moves it to the back.
 * aktualna_podstrela carries the chosen variant from nastav_strelu to the sorting code, so the two
 * must run in that order. vypusti_raketu works outside the ring and remembers its template in
 * vzor_raketa.
 */
#include "projectiles/vytvor_strely_skript.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "level/_moje.hpp"
#include "projectiles/raketa_skript.hpp"
#include "projectiles/strela_skript.hpp"
#include "projectiles/vlastnosti_strely_skript.hpp"

using engine::Object;
using engine::Vec3;

namespace {

// The trail of a variant: on its child "stopa".
engine::TrailRenderer* stopa(Object& podstrela) {
    Object* s = podstrela.child("stopa");
    return s ? s->get_component<engine::TrailRenderer>() : nullptr;
}

// The renderer projectiles take their sorting from: the barrel's parent's.
engine::Renderer* renderer_rodica(Object& hlaven) {
    Object* p = hlaven.parent();
    return p ? p->get_component<engine::Renderer>() : nullptr;
}

// A mirrored barrel (world scale x not positive) shoots the other way.
float otocenie(Object& hlaven) { return hlaven.lossy_scale().x <= 0 ? 180.f : 0.f; }

}  // namespace

void vytvor_strely_skript::start() { postav_kruh(); }

void vytvor_strely_skript::postav_kruh() {
    // The flag is set before the template is looked up, so a scene without "strela" reports it
    // once and later shots find an empty ring.
    if (postaveny_) return;
    postaveny_ = true;
    Object* t = go().child("strela");
    vzor = t;
    if (!t) {
        _moje::print_red("strely: no bullet template \"strela\"");
        return;
    }
    t->set_active(false);
    // The layers are changed on the template, ahead of the loop, so that the copies are made from
    // the changed one. fire_13_ then stops vypusti_strelu from putting the trail of type 13 back
    // on "rex".
    if (_moje::levelka_podla_sceny() == 13) {
        _moje::print_cyan("menim hladinu fire pre levelku 13");
        fire_13_ = true;
        if (Object* s13 = t->child("strela13")) {
            if (Object* f = s13->child("Fire"))
                if (auto* p = f->get_component<engine::ParticleSystem>()) p->sorting_layer = "panko_vpredu";
            if (auto* tr = stopa(*s13)) tr->sorting_layer = "panko_vpredu";
        }
    }
    const Vec3 p = t->local_position();
    const Vec3 e = t->local_euler();
    // With the default of 50 this runs 51 times and names "strela_1" to "strela_51". A failed copy
    // uses up no number.
    for (int i = 0; i <= pocet_striel; ++i) {
        Object* k = engine::get().instantiate(*t, p, e, &go());
        if (!k) continue;
        k->set_name("strela_" + std::to_string(poradove_cislo_strely));
        k->set_local_position(p);
        k->set_local_euler(e);
        if (auto* s = k->get_component<strela_skript>()) {
            s->najdi_casti();
            // Read after the local pose is set, so it is the bullet's resting place in world
            // coordinates.
            s->povodna_poloha = k->position();
            s->poradove_cislo_strely = poradove_cislo_strely;
        }
        strely_list.emplace_back(k);
        ++poradove_cislo_strely;
    }
    engine::destroy(t);
    vzor.reset();
}

void vytvor_strely_skript::nastav_strelu(Object& strela, int typ_strely, bool moja_strela, float px, float py,
                                         float koeficient_sily_strely) {
    auto* s = strela.get_component<strela_skript>();
    if (!s) return;
    s->najdi_casti();
    ++s->generacia;  // whatever the last firing left pending now lapses
    Object* zhoda = nullptr;
    // Children without vlastnosti_strely_skript keep their state. If two variants had the same
    // type, both would be shown and the later one's speed and strength would stand.
    for (size_t i = 0; i < strela.child_count(); ++i) {
        Object* c = strela.child(i);
        auto* v = c->get_component<vlastnosti_strely_skript>();
        if (!v) continue;
        if (v->typ_strely != typ_strely) {
            c->set_active(false);
            continue;
        }
        zhoda = c;
        c->set_active(true);
        if (auto* r = c->get_component<engine::SpriteRenderer>()) r->set_enabled(true);
        s->rychlost = v->rychlost_strely;
        // Type 3 spreads its speeds: a variant speed of 50 gives between 40 and 60.
        if (typ_strely == 3) s->rychlost *= engine::rng().range(0.8f, 1.2f);
        // A variant strength of 10 with a factor of 1.5 gives 15.
        s->sila_strely = v->sila_strely * koeficient_sily_strely;
    }
    if (!zhoda) _moje::print_red("strely: no bullet variant of type " + std::to_string(typ_strely));
    // Null when no variant matched; vypusti_strelu then skips the sorting.
    aktualna_podstrela = zhoda;
    s->aktualna_podstrela = zhoda;
    s->v_pohybe = true;
    s->moja_strela = moja_strela;
    s->pridavok_rychlosti = {px, py};
    s->typ_strely = typ_strely;
    for (auto* tr : strela.get_components_in_children<engine::TrailRenderer>(true)) tr->clear();
}

void vytvor_strely_skript::vypusti_strelu(Object& hlaven, int typ_strely, bool moja_strela, float px, float py,
                                          float koeficient_sily_strely) {
    postav_kruh();
    if (moja_strela) _moje::zatras(0);
    while (!strely_list.empty() && !strely_list.front()) strely_list.erase(strely_list.begin());
    // Dead references at the front have just been dropped for good, so the ring shrinks when its
    // bullets are destroyed elsewhere, and an empty one fires nothing.
    if (strely_list.empty()) return;
    Object* strela = strely_list.front().get();
    nastav_strelu(*strela, typ_strely, moja_strela, px, py, koeficient_sily_strely);

    const Vec3 e = hlaven.euler();
    const float rozptyl = engine::rng().range(-1.8f, 1.8f);
    // For example, a mirrored barrel at 30 degrees with a spread of 1 fires at 211.
    strela->set_euler({e.x, e.y, e.z + rozptyl + otocenie(hlaven)});

    if (Object* p = aktualna_podstrela.get()) {
        auto* sprite = p->get_component<engine::SpriteRenderer>();
        engine::TrailRenderer* tr = stopa(*p);
        // Type 13 has fixed layers and orders. Other types take the layer of the barrel's parent
        // and an order 5 lower, so 20 becomes 15 and the shot is drawn behind the weapon; without
        // a renderer there they keep their last sorting.
        if (typ_strely == 13) {
            if (sprite) { sprite->sorting_layer = "rex"; sprite->order = -510; }
            if (tr) { tr->sorting_layer = fire_13_ ? "panko_vpredu" : "rex"; tr->order = -500; }
        } else if (engine::Renderer* r = renderer_rodica(hlaven)) {
            if (sprite) { sprite->sorting_layer = r->sorting_layer; sprite->order = r->order - 5; }
            if (tr) { tr->sorting_layer = r->sorting_layer; tr->order = r->order - 5; }
        }
    }
    auto* s = strela->get_component<strela_skript>();
    s->hlaven = &hlaven;
    // Placed before it is switched on, so a resting bullet does not show at its old spot. One
    // still in flight is active already, and this jump could stretch its trail, hence the second
    // clearing after the move.
    strela->set_position(hlaven.position());
    strela->set_active(true);
    // Nothing of its last flight is drawn from here.
    for (auto* tr : strela->get_components_in_children<engine::TrailRenderer>(true)) tr->clear();
    // Copied out first, because the erase shifts the next bullet into element 0.
    engine::ObjRef prva = strely_list.front();
    strely_list.erase(strely_list.begin());
    strely_list.push_back(prva);
}

Object* vytvor_strely_skript::vypusti_raketu(Object& hlaven, int typ_rakety, bool moja_strela, float px, float py,
                                            bool navigovana) {
    if (typ_rakety == 1) vzor_raketa = go().child("raketa01");
    else if (typ_rakety == 2) vzor_raketa = go().child("raketa02");
    else if (!vzor_raketa) {
        // Nothing fired yet to take after.
        _moje::print_red("vypusti_raketu: typ " + std::to_string(typ_rakety) + " bez predchadzajucej rakety, beriem raketa01");
        vzor_raketa = go().child("raketa01");
    }
    Object* vzor_ = vzor_raketa.get();
    // For types 1 and 2 a missing child has just overwritten vzor_raketa with null, so there is no
    // falling back on an earlier template.
    if (!vzor_) {
        _moje::print_red("vypusti_raketu: no rocket template under " + go().path());
        return nullptr;
    }
    const Vec3 e = hlaven.euler();
    const Vec3 poloha = hlaven.position();
    Object* bordel = engine::find("bordel");
    Object* k = engine::get().instantiate(*vzor_, poloha, {e.x, e.y, e.z + otocenie(hlaven)}, bordel);
    if (!k) return nullptr;
    // The pose is written again in world coordinates, so the result does not depend on how the
    // parent "bordel" is placed.
    k->set_position(poloha);
    k->set_euler({e.x, e.y, e.z + otocenie(hlaven)});

    engine::Object* rodic = hlaven.parent();
    auto* sprite_rodica = rodic ? rodic->get_component<engine::SpriteRenderer>() : nullptr;
    if (sprite_rodica) {
        if (auto* s = k->get_component<engine::SpriteRenderer>()) {
            s->sorting_layer = sprite_rodica->sorting_layer;
            s->order = sprite_rodica->order - 5;
        }
        if (moja_strela)
            if (auto* g = k->get_component<engine::SortingGroup>()) {
                // An own rocket has its sorting group moved as well; another shooter's keeps the
                // group sorting of the template.
                g->sorting_layer = sprite_rodica->sorting_layer;
                g->order = sprite_rodica->order - 5;
            }
    }
    // The tail accepts whatever renderer the barrel's parent has, while the body above needs a
    // sprite renderer there.
    if (engine::Renderer* r = renderer_rodica(hlaven))
        if (Object* ch = k->child("chvost"))
            for (auto* p : ch->get_components_in_children<engine::Renderer>(true)) {
                p->sorting_layer = r->sorting_layer;
                p->order = r->order - 5;
            }
    k->set_active(true);
    if (auto* rs = k->get_component<raketa_skript>()) {
        auto* v = k->get_component<vlastnosti_strely_skript>();
        // A rocket without vlastnosti_strely_skript keeps the speed its template was given.
        rs->rychlost = v ? v->rychlost_strely : rs->rychlost;
        rs->pridavok_rychlosti = {px, py};
        rs->v_pohybe = true;
        rs->hlaven = &hlaven;
        rs->moja_strela = moja_strela;
        rs->navigovana = navigovana;
    }
    return k;
}

ENGINE_COMPONENT(vytvor_strely_skript, pocet_striel, vzor, strely_list, aktualna_podstrela, poradove_cislo_strely,
                 vzor_raketa)
