/*
 * Works out how far a rectangle must move to clear the canvas edges and the HUD, and applies that
 * to the prompt boxes. start must run first: it collects the HUD parts and prompts and records the
 * prompts' scene layout. posun then weighs a rectangle against plocha and obsadene and only
 * returns a shift, which late_update applies to prompts and other components can apply to their
 * own objects. It all happens in canvas units, with na_platno and mierka bridging to the world.
 */
#include "level/bezpecna_plocha.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"

using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

namespace {

// Strict comparisons: rectangles that merely touch do not overlap, so one moved flush against a
// part counts as clear of it.
bool prekryva(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

UiRect posunuty(UiRect r, Vec2 d) {
    r.min += d;
    r.max += d;
    return r;
}

UiRect zjednot(const UiRect& a, const UiRect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

bezpecna_plocha* bezpecna_plocha::hud() {
    engine::Object* c = engine::find("Canvas");
    return c ? c->get_component<bezpecna_plocha>() : nullptr;
}

engine::Canvas* bezpecna_plocha::canvas() const { return go().get_component<engine::Canvas>(); }

void bezpecna_plocha::start() {
    vyhradene.clear();
    prompty.clear();
    for (const char* m : {"scalovacka/level_txt", "scalovacka/eaten_txt", "scalovacka/hviezdicky",
                          "scalovacka/lifebar_rex", "score_txt", "pauza_btn"})
        if (engine::Object* o = go().find(m)) vyhradene.emplace_back(o);
    for (const char* m : {"textboxy/textbox_left", "textboxy/textbox_right"})
        if (engine::Object* o = go().find(m)) prompty.emplace_back(o);
    for (const auto& p : prompty) {
        // A box without a RectTransform gets zero entries instead of being skipped, keeping the
        // indexes in step for uprav_prompt.
        auto* rt = p ? p->get_component<engine::RectTransform>() : nullptr;
        zaklad_.push_back(rt ? rt->anchored_position : Vec2(0, 0));
        velkost_.push_back(rt ? rt->size() : Vec2(0, 0));
    }
}

UiRect bezpecna_plocha::plocha() const {
    engine::Canvas* c = canvas();
    if (!c) return {};
    UiRect r = c->rect();
    r.min += Vec2(okraj, okraj);
    r.max -= Vec2(okraj, okraj);
    return r;
}

UiRect bezpecna_plocha::rect_na_platne(const engine::Object& o) const {
    auto* rt = o.get_component<engine::RectTransform>();
    if (!rt) return {};
    Vec3 w[4];
    rt->world_corners(w);
    // Starts inside out so the first corner sets both ends; using all four corners bounds a
    // rotated rectangle too.
    UiRect r{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec3& p : w) {
        Vec3 l = go().inverse_transform_point(p);
        r.min = glm::min(r.min, Vec2(l.x, l.y));
        r.max = glm::max(r.max, Vec2(l.x, l.y));
    }
    return r;
}

std::vector<UiRect> bezpecna_plocha::obsadene(bool s_promptami) const {
    std::vector<UiRect> out;
    auto pridaj = [&](const engine::Object& o) {
        UiRect r = rect_na_platne(o);
        r.min -= Vec2(okraj, okraj);
        r.max += Vec2(okraj, okraj);
        out.push_back(r);
    };
    for (const auto& v : vyhradene)
        if (v && v->active_in_hierarchy()) pridaj(*v);
    if (s_promptami)
        for (const auto& p : prompty) {
            // A prompt faded to 5 % alpha or less takes no room, even while its object is active.
            auto* t = p && p->active_in_hierarchy() ? p->get_component<engine::Text>() : nullptr;
            if (t && t->color.a > 0.05f) pridaj(*p);
        }
    return out;
}

Vec2 bezpecna_plocha::posun(const UiRect& r, float max_x, bool s_promptami) const {
    const UiRect a = plocha();
    Vec2 d{0, 0};
    // Inside the edges: the top wins over the bottom, the left over the right.
    if (r.max.x > a.max.x) d.x = a.max.x - r.max.x;
    if (r.min.x + d.x < a.min.x) d.x = a.min.x - r.min.x;
    // The limit beats the edges: with max_x 20, a rectangle 30 over the right edge moves only 20
    // back. max_x must not be negative, as std::clamp needs ordered bounds.
    d.x = std::clamp(d.x, -max_x, max_x);
    if (r.max.y > a.max.y) d.y = a.max.y - r.max.y;
    const std::vector<UiRect> hud_casti = obsadene(s_promptami);
    // Out of the HUD parts, by the shorter way: down, or sideways within the
    // edges and the limit. Twice round, for a move into a neighbouring part.
    for (int kolo = 0; kolo < 2; ++kolo)
        for (const UiRect& o : hud_casti) {
            const UiRect s = posunuty(r, d);
            if (!prekryva(s, o)) continue;
            // Down is the fallback, held to no limit. With s at x 80..180, y 40..80 and a part at
            // x 0..100, y 50..100, down costs 30, left 180 and right 20, so right is taken if it
            // fits.
            Vec2 best{0, o.min.y - s.max.y};
            for (float dx : {o.min.x - s.max.x, o.max.x - s.min.x}) {
                // Limit and edges are tested on the whole sideways shift, since d.x may already
                // hold an edge correction or an earlier part's move.
                const float nx = d.x + dx;
                if (std::abs(nx) > max_x || r.min.x + nx < a.min.x || r.max.x + nx > a.max.x) continue;
                if (std::abs(dx) < std::abs(best.y) && std::abs(dx) < std::abs(best.x) + std::abs(best.y))
                    best = {dx, 0};
            }
            d += best;
        }
    return d;
}

Vec2 bezpecna_plocha::na_platno(const Vec3& world) const {
    engine::Canvas* c = canvas();
    if (!c) return {0, 0};
    const auto& cfg = engine::Engine::get().config();
    const Vec2 s = c->world_to_screen(world);
    const Vec2 stred(float(std::max(cfg.screen_width, 1)) * 0.5f, float(std::max(cfg.screen_height, 1)) * 0.5f);
    // On a 1920 wide screen with scale factor 1.5, pixel x 1260 becomes (1260 - 960) / 1.5 = 200.
    return (s - stred) / c->scale_factor();
}

float bezpecna_plocha::mierka() const {
    engine::Canvas* c = canvas();
    return c ? c->world_scale() : 1.f;
}

void bezpecna_plocha::uprav_prompt(engine::Object& box, size_t i) {
    auto* rt = box.get_component<engine::RectTransform>();
    if (!rt || i >= zaklad_.size()) return;
    // Big enough for its words, at the size the prompt was drawn for.
    if (auto* t = box.get_component<engine::Text>()) {
        const Vec2 chce = t->preferred_size() + vypln;
        // Compares with the scene's size, not the current one, so a box grown for long words
        // shrinks again for short ones.
        const Vec2 ma = glm::max(velkost_[i], chce);
        if (rt->size() != ma) rt->set_size(ma);
    }
    // Where the scene puts it, then out of the HUD and inside the edges, its
    // arrow included. Parent: a rectangle as large as the canvas, at its centre.
    const Vec2 o = rt->anchor_reference(rt->parent_rect()) + zaklad_[i];
    const UiRect vlastny = rt->rect();
    UiRect r = posunuty(vlastny, o);
    if (engine::Object* s = box.child("sipka"))
        if (auto* srt = s->get_component<engine::RectTransform>())
            r = zjednot(r, posunuty(srt->rect_in(vlastny), o + srt->anchor_reference(vlastny) + srt->anchored_position));
    // Prompts are left out of the obstacles here; a showing box would otherwise collide with
    // itself.
    const Vec2 d = posun(r);
    // Counted from the scene's position every frame, so shifts do not pile up and the box returns
    // once nothing is in its way.
    const Vec2 want = zaklad_[i] + d;
    if (rt->anchored_position != want) rt->set_anchored_position(want);
}

void bezpecna_plocha::late_update() {
    for (size_t i = 0; i < prompty.size(); ++i)
        if (engine::Object* b = prompty[i].get(); b && b->active_in_hierarchy()) uprav_prompt(*b, i);
}

ENGINE_COMPONENT(bezpecna_plocha, vyhradene, prompty, okraj, vypln)
ENGINE_EXEC_ORDER(bezpecna_plocha, 150)
