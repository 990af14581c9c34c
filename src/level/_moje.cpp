/*
 * Static helpers that look up objects by name or tag at the time of the call, so nothing about the
 * scene is cached between calls. Blood and burn decals run through one chain: stain asks
 * wants_blood, takes the copy from decal, then draws opacity and scale with random_range;
 * scratches call decal directly. Flashes and the collider refresh finish later, in a timer set by
 * the call. The state shared between calls is the log switch, the log text and `seedko`, which
 * random_range advances, so the order of calls decides which values come out.
 */
#include "level/_moje.hpp"

#include <cstdint>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/text.hpp"
#include "level/Awesome2DCamera.hpp"
#include "menus/player_prefs.hpp"
#include "level/log_skript.hpp"

bool _moje::ukaz_logicko = false;
std::string _moje::log_str;
// Left alone, the draws are seeded with 0, 123, 246 and so on.
int _moje::seedko = 0;

namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

engine::Object* main_camera_object() { return engine::get().find_with_tag("MainCamera"); }

// Null both without a tagged camera and when that camera lacks the script, so callers test one
// pointer.
Awesome2DCamera* camera_script() {
    engine::Object* cam = main_camera_object();
    return cam ? cam->get_component<Awesome2DCamera>() : nullptr;
}

// The sprite renderers under `go` (itself included) that are switched on and
// whose objects are active.
std::vector<engine::SpriteRenderer*> active_sprites(engine::Object& go) {
    std::vector<engine::SpriteRenderer*> out;
    for (auto* r : go.get_components_in_children<engine::SpriteRenderer>(false))
        if (r->enabled()) out.push_back(r);
    return out;
}

// Switches the flash on for 0.2 s on the renderer's object.
void flash(engine::Renderer& r, float amount) {
    engine::Object& o = r.go();
    auto* overlay = o.get_component<engine::ColorOverlay>();
    // The component stays on the object after a flash, so a later flash finds it here instead of
    // adding another.
    if (!overlay) overlay = o.add_component<engine::ColorOverlay>();
    overlay->set_enabled(true);
    overlay->color.r = overlay->color.g = overlay->color.b = amount;
    engine::tween::after(
        0.2,
        [overlay] {
            overlay->color.r = overlay->color.g = overlay->color.b = 0;
            overlay->set_enabled(false);
        },
        *overlay);
}

// The first renderer of `o`, for the decals' parent sprite.
engine::Renderer* renderer_of(engine::Object& o) { return o.get_component<engine::Renderer>(); }

// A decal from the resource folder under `rodic` at its local origin, drawn
// one sorting order above it. Null (logged) when the template is missing.
engine::Object* decal(engine::Object& rodic, const char* template_name) {
    engine::Object* res = engine::get().resource(template_name);
    engine::Renderer* parent = renderer_of(rodic);
    if (!res || !parent) {
        if (!parent) _moje::print_red(std::string("decal ") + template_name + ": '" + rodic.path() + "' has no renderer");
        return nullptr;
    }
    engine::Object* copy = engine::get().instantiate(*res, &rodic);
    copy->set_local_position({0, 0, 0});
    copy->walk([&](engine::Object& o) {
        for (auto* r : o.get_components<engine::Renderer>()) {
            // The copy's renderers all get the same order, replacing what the template had: on a
            // parent at order 4 they end up at 5.
            r->sorting_layer = parent->sorting_layer;
            r->order = parent->order + 1;
        }
        return true;
    });
    // Comes last, so a copy of an inactive template is placed and sorted before it switches on.
    copy->set_active(true);
    return copy;
}

// The rfind from position 0 is a prefix test: a material "Sprites-Default" passes, "MySprites"
// does not. An object without a renderer gets no blood.
bool wants_blood(engine::Object& rodic) {
    engine::Renderer* r = renderer_of(rodic);
    return player_prefs::krv() && r && r->material_name().rfind("Sprites", 0) == 0;
}

void stain(engine::Object& rodic, const char* template_name, int alpha_od, int alpha_do, int scale_od,
           int scale_do) {
    // Tested before anything is copied or drawn, so a refused stain leaves `seedko` where it was.
    if (!wants_blood(rodic)) return;
    engine::Object* d = decal(rodic, template_name);
    if (!d) return;
    // The bounds are whole percents because random_range draws integers: 60 to 100 becomes an
    // alpha of 0.60 to 1.00. Opacity is drawn before scale, and swapping the two would change the
    // repeatable results.
    engine::set_alpha(*d, float(_moje::random_range(alpha_od, alpha_do)) / 100.f);
    float s = float(_moje::random_range(scale_od, scale_do)) / 100.f;
    // Width and height share one factor, which replaces the template's own x and y scale; z is
    // kept.
    d->set_local_scale({s, s, d->local_scale().z});
}

}  // namespace

void _moje::vytvor_objekt(const std::string& nazov, float poloha_x, float poloha_y, float uhol) {
    engine::Object* zdroje = engine::find("zdroje");
    engine::Object* vzor = zdroje ? zdroje->child(nazov) : nullptr;
    if (!vzor) {
        print_red("vytvor_objekt: 'zdroje' has no template '" + nazov + "'");
        return;
    }
    engine::Vec3 r = vzor->euler();
    r.z += uhol;
    // The copy of an inactive template stays inactive until it is named and placed,
    // so its scripts start where it stands.
    engine::Object* kopia =
        engine::get().instantiate(*vzor, {poloha_x, poloha_y, 0}, r, engine::find("bordel"));
    kopia->set_name(nazov + "_kopia_zdroje");
    kopia->set_active(true);
}

void _moje::blikni(engine::Object& go, int typ_bliku) {
    const float amount = typ_bliku == 2 ? 0.85f : 0.5f;
    for (auto* r : active_sprites(go)) {
        const std::string& m = r->material_name();
        // Material names are matched by case-sensitive substring, so "mask" does not cover "Mask".
        // Renaming a material can change whether its sprite flashes.
        if (contains(m, "cierne_pozadie") || contains(m, "Surface") || contains(m, "Splatter") || contains(m, "mask") ||
            contains(m, "addative"))
            continue;
        if (r->go().layer_name() == "neviditelna_hladina") continue;
        flash(*r, amount);
    }
}

void _moje::blikni_spritemesh(engine::Object& go) {
    // Skinned sprite meshes are the skeletal kit's renderers, registered as "SpriteMesh".
    for (auto* r : go.get_components_in_children<engine::Renderer>(false))
        if (r->enabled() && r->class_info() && r->class_info()->is_a("SpriteMesh")) flash(*r, 0.5f);
}

void _moje::krvavnicka(engine::Object& rodic) { stain(rodic, "krvavnicka01", 60, 100, 200, 250); }

void _moje::opekacka(engine::Object& rodic) { stain(rodic, "opekacka01", 60, 90, 300, 450); }

void _moje::skrabanec(engine::Object& rodic, float poloha_x, float poloha_y) {
    engine::Object* d = decal(rodic, "skrabanec01");
    if (!d) return;
    engine::Vec3 e = d->local_euler();
    d->set_local_euler({e.x, e.y, e.z + float(random_range(0, 360))});
    // A world position, replacing the local origin that decal had set.
    d->set_position({poloha_x, poloha_y, 0});
    // The scratch shows only on the sprite it was made on.
    if (!rodic.get_component<engine::SpriteMask>()) {
        // The missing mask marks the first scratch, so later ones skip this setup. A sorting group
        // already on the sprite is kept, but takes over the sprite's layer and order.
        rodic.add_component<engine::SpriteMask>();
        auto* group = rodic.get_component<engine::SortingGroup>();
        if (!group) group = rodic.add_component<engine::SortingGroup>();
        if (engine::Renderer* r = renderer_of(rodic)) {
            group->sorting_layer = r->sorting_layer;
            group->order = r->order;
        }
    }
}

void _moje::zmen_hladinu(engine::Object& go, const std::string& nazov_hladiny) {
    for (auto* r : go.get_components_in_children<engine::Renderer>(true))
        if (r->sorting_layer != "canvas") r->sorting_layer = nazov_hladiny;
}

// The exclusions are fewer than in blikni: mask and additive materials are restricted here too.
void _moje::aplikuj_masku_zradlo(engine::Object& masked_object, engine::Object& maska) {
    for (auto* r : active_sprites(masked_object)) {
        const std::string& m = r->material_name();
        if (contains(m, "cierne_pozadie") || contains(m, "Surface") || contains(m, "Splatter")) continue;
        r->mask_interaction = "visible_inside";
    }
    // The mask's own picture is switched off before its object is activated, so it shapes the view
    // without being drawn itself.
    if (auto* sr = maska.get_component<engine::SpriteRenderer>()) sr->set_enabled(false);
    maska.set_active(true);
}

// A collider that was already disabled ends up enabled too, since the timer does not remember the
// earlier state.
void _moje::refresni_collider(engine::Collider2D& col) {
    col.set_enabled(false);
    engine::Collider2D* c = &col;
    engine::tween::after(0.1, [c] { c->set_enabled(true); }, col);
}

void _moje::zatras(int intenzita) {
    // The player may have switched screen shake off in the options.
    if (!player_prefs::zapnute(player_prefs::kTrasenie)) return;
    Awesome2DCamera* cam = camera_script();
    if (!cam) return;
    const float s = intenzita == 0 ? 0.5f : float(intenzita);
    // An equally strong request restarts the time. With a shake of strength 3 running (amount
    // 0.3), a request of 2 (amount 0.2) is dropped; with none running it gives 0.3 s at 0.2.
    if (cam->shakeDuration <= 0 || 0.1f * s >= cam->shakeAmount) {
        cam->shakeDuration = 0.15f * s;
        cam->shakeAmount = 0.1f * s;
    }
}

void _moje::zastav_trasenie() {
    // The amount can stay, because zatras accepts any strength once the duration is 0.
    if (Awesome2DCamera* cam = camera_script()) cam->shakeDuration = 0;
}

int _moje::random_range(int od_vratane, int do_vratane) {
    // This reseeds the engine's shared generator, so other code drawing from it afterwards is
    // affected as well.
    engine::rng().init(uint32_t(seedko));
    // Wraps round instead of overflowing in a very long session.
    seedko = int(uint32_t(seedko) + 123u);
    // An empty or reversed range gives its lower bound, as (5, 3) gives 5. The seed has already
    // moved on by then, so such a call still shifts later draws.
    if (do_vratane <= od_vratane) return od_vratane;
    // The generator's upper bound is exclusive, hence the + 1 below; at INT32_MAX that addition
    // would overflow.
    if (do_vratane == INT32_MAX) return engine::rng().range(od_vratane, do_vratane);
    return engine::rng().range(od_vratane, do_vratane + 1);
}

// Tests the object's position point, not its size, and ignores z. With size 5, aspect 1.6 and
// offset 1 the half extents are 9 by 6, so a target exactly 9 to the side is already off screen.
bool _moje::on_screen(const engine::Object& target, float offset) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec2 c = cam->center();
    const float half_h = cam->orthographic_size + offset;
    const float half_w = cam->orthographic_size * cam->aspect() + offset;
    const engine::Vec3 p = target.position();
    return p.x > c.x - half_w && p.x < c.x + half_w && p.y > c.y - half_h && p.y < c.y + half_h;
}

int _moje::levelka_podla_sceny() {
    const std::string& s = engine::active_scene_name();
    // The length test keeps the loop's indexes 5 to 7 inside the string.
    if (s.rfind("level", 0) != 0 || s.size() < 8) return 0;
    int l = 0;
    for (size_t i = 5; i < 8; ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        // "level012" builds 0, 1, 12. Characters after the third digit are not looked at, so
        // "level012b" also gives 12.
        l = l * 10 + (s[i] - '0');
    }
    return l;
}

// The whole colour is the target, so tinted text turns white as it fades. An object with neither
// kind of text is left as it is.
void _moje::tween_alpha_tmpro(engine::Object& go, float to_alpha, float time) {
    const engine::Color cil{1, 1, 1, to_alpha};
    if (auto* t = go.get_component<engine::Text>()) {
        if (time <= 0) t->color = cil;
        else engine::tween::to(*t, &engine::Text::color, cil, time);
    } else if (auto* w = go.get_component<engine::WorldText>()) {
        if (time <= 0) w->color = cil;
        else engine::tween::to(*w, &engine::WorldText::color, cil, time);
    }
}

std::string _moje::last_characters(const std::string& str, int number_of_characters) {
    // Must precede the cast to size_t, where a negative count would become huge and return the
    // whole string. The count is in bytes, so a two-byte UTF-8 letter counts as two.
    if (number_of_characters <= 0) return {};
    if (size_t(number_of_characters) >= str.size()) return str;
    return str.substr(str.size() - size_t(number_of_characters));
}

void _moje::log(const std::string& txt, bool vymaz_stare) {
    if (!ukaz_logicko) return;
    // The display object is made on the first logged line, and again if it has since disappeared.
    if (!engine::find_any("log_skript_go")) {
        engine::Object* o = engine::get().create_object("log_skript_go");
        o->add_component<log_skript>();
    }
    // Clearing comes before the newline test, so a fresh log does not begin with an empty line.
    // Without clearing, the text keeps growing.
    if (vymaz_stare) log_str.clear();
    if (!log_str.empty()) log_str += "\n";
    log_str += txt;
}

// The four coloured prints go to the engine log whether or not `ukaz_logicko` is on, and leave
// `log_str` untouched.
void _moje::print_red(const std::string& text) { engine::log::info("<color=red>" + text + "</color>"); }
void _moje::print_cyan(const std::string& text) { engine::log::info("<color=cyan>" + text + "</color>"); }
void _moje::print_yellow(const std::string& text) { engine::log::info("<color=yellow>" + text + "</color>"); }
void _moje::print_orange(const std::string& text) { engine::log::info("<color=orange>" + text + "</color>"); }

ENGINE_STATICS(_moje, ukaz_logicko, log_str, seedko)
