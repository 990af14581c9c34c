/*
 * Lays out the canvases, finds what each pointer is over, sends pointer events to components and
 * builds the canvases' triangles. In the pointer phase, layout comes first, then collect() walks
 * the trees into passes_ (graphics in drawing order) and controls_; hit tests read passes_
 * backwards, from the topmost graphic down. Layout runs again after late update and marks the
 * collected lists stale, because they point at objects that may be destroyed. Queries from outside
 * collect again when stale, and drawing gathers its own list.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.hpp"
#include "engine/core/project.hpp"
#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_view.hpp"

namespace engine {

UiSystem* ui_system() {
    // Null while no engine exists, so callers have to check.
    Engine* e = Engine::current();
    return e ? e->system<UiSystem>() : nullptr;
}

bool pointer_over_ui(int pointer_id) {
    UiSystem* s = ui_system();
    return s && s->pointer_over_ui(pointer_id);
}

// ---- canvases and layout ---------------------------------------------------------

void UiSystem::add_canvas(Canvas* c) {
    // Adding a canvas twice keeps one entry and its first place, which decides ties in the drawing
    // order.
    for (auto& h : canvases_)
        if (h.get() == c) return;
    canvases_.emplace_back(c);
}

void UiSystem::remove_canvas(Canvas* c) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Handle<Canvas>& h) { return !h || h.get() == c; }),
                    canvases_.end());
}

namespace {
bool is_root_canvas(const Canvas& c) {
    // Any ancestor with a Canvas makes this one nested, even if that ancestor's canvas is
    // disabled.
    for (const Object* p = c.go().parent(); p; p = p->parent())
        if (p->get_component<Canvas>()) return false;
    return true;
}

// What a component is to the UI, found once per class: the layout walks
// every UI object twice a frame, and dynamic casts are most of its cost.
enum UiKind : unsigned {
    // The values are bits because one component can be several kinds: an InputField is also a
    // Selectable, giving 8 + 16 = 24.
    kRect = 1, kCanvas = 2, kGraphic = 4, kSelectable = 8, kField = 16, kView = 32, kMask = 64,
};

unsigned ui_kind(Component* c) {
    auto compute = [](Component* k) {
        unsigned f = 0;
        if (dynamic_cast<RectTransform*>(k)) f |= kRect;
        if (dynamic_cast<Canvas*>(k)) f |= kCanvas;
        if (dynamic_cast<Graphic*>(k)) f |= kGraphic;
        if (dynamic_cast<Selectable*>(k)) f |= kSelectable;
        if (dynamic_cast<InputField*>(k)) f |= kField;
        if (dynamic_cast<ScrollView*>(k)) f |= kView;
        if (dynamic_cast<RectMask*>(k)) f |= kMask;
        return f;
    };
    // The answer is stored under the class info; a component without one is worked out by casts on
    // each call.
    const ClassInfo* ci = c->class_info();
    if (!ci) return compute(c);
    // A small open-addressed table: the classes met under canvases are few.
    struct Slot {
        const ClassInfo* ci;
        unsigned kind;
    };
    // Has to be a power of two, since kSlots - 1 serves as the mask that wraps the index.
    constexpr size_t kSlots = 256;
    static Slot table[kSlots] = {};
    static size_t used = 0;
    // The low bits of an address hardly vary because of alignment, so they are shifted out before
    // masking.
    size_t h = (reinterpret_cast<uintptr_t>(ci) >> 4) & (kSlots - 1);
    while (table[h].ci && table[h].ci != ci) h = (h + 1) & (kSlots - 1);
    if (table[h].ci) return table[h].kind;
    unsigned k = compute(c);
    // At most 192 of the 256 slots are filled, so the probe above meets an empty slot and ends.
    // Classes beyond that still get the right answer, just without being stored.
    if (used < kSlots * 3 / 4) {
        table[h] = {ci, k};
        ++used;
    }
    return k;
}

// The upright box round the rectangle's four world corners; for a rotated rectangle it is larger
// than the rectangle itself.
UiRect world_aabb(const RectTransform& rt) {
    Vec3 c[4];
    rt.world_corners(c);
    UiRect r{{c[0].x, c[0].y}, {c[0].x, c[0].y}};
    for (int i = 1; i < 4; ++i) {
        r.min = glm::min(r.min, Vec2(c[i].x, c[i].y));
        r.max = glm::max(r.max, Vec2(c[i].x, c[i].y));
    }
    return r;
}
// What places an object on its canvas: its first RectTransform and Canvas not
// on their way out.
struct Placing {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
};

Placing placing_of(Object& o) {
    Placing p;
    for (size_t i = 0; i < o.component_count(); ++i) {
        Component* c = o.component(i);
        if (c->destroyed()) continue;
        unsigned k = ui_kind(c);
        // The kind bit has already proved the type, so a static cast is enough here.
        if ((k & kRect) && !p.rect) p.rect = static_cast<RectTransform*>(c);
        if ((k & kCanvas) && !p.canvas) p.canvas = static_cast<Canvas*>(c);
    }
    return p;
}
}  // namespace

// Works from parent to child, since a child's rectangle is derived from its parent's. Inactive
// objects are laid out too, unlike in collect_subtree. An object with neither a RectTransform nor
// a Canvas hands its children a default rectangle.
void UiSystem::lay_out_subtree(Object& o, const UiRect& pr) {
    auto [rt, cv] = placing_of(o);
    UiRect mine;
    if (rt) {
        rt->apply_layout(pr);
        mine = rt->rect_in(pr);
    } else if (cv) {
        mine = cv->rect();  // a canvas below another is a plain rectangle
    }
    for (size_t i = 0; i < o.child_count(); ++i) lay_out_subtree(*o.child(i), mine);
}

void UiSystem::collect_subtree(Object& o, const UiRect& pr, std::vector<Hit>& out, const UiRect* clip,
                               Controls* controls) {
    // Leaving here skips the whole subtree, so nothing under an inactive object is drawn, hit or
    // stepped.
    if (!o.active_in_hierarchy()) return;
    auto [rt, cv] = placing_of(o);
    UiRect mine = rt ? rt->rect_in(pr) : cv ? cv->rect() : UiRect{};
    UiRect own_clip;
    for (size_t i = 0; i < o.component_count(); ++i) {
        Component* c = o.component(i);
        if (c->destroyed() || !c->enabled()) continue;
        unsigned k = ui_kind(c);
        if (!(k & (kGraphic | kSelectable | kView | kMask))) continue;
        // The clip is copied, because the pointer refers to a local of some caller's frame.
        // Components are taken in order, so a graphic listed before a mask on the same object is
        // clipped only by the masks further up.
        if (k & kGraphic) out.push_back({static_cast<Graphic*>(c), clip ? *clip : UiRect{}, clip != nullptr, mine});
        if (controls) {
            if (k & kSelectable) controls->selectables.push_back(static_cast<Selectable*>(c));
            if (k & kField) controls->fields.push_back(static_cast<InputField*>(c));
            if (k & kView) controls->views.push_back(static_cast<ScrollView*>(c));
        }
        if (rt && (k & kMask)) {
            own_clip = world_aabb(*rt);
            if (clip) {
                own_clip.min = glm::max(own_clip.min, clip->min);
                // The outer max keeps the box from turning inside out when the masks do not
                // overlap: 0..10 inside 20..30 gives 20..20, which is empty.
                own_clip.max = glm::max(glm::min(own_clip.max, clip->max), own_clip.min);
            }
            clip = &own_clip;
        }
    }
    // Children come after their parent's own graphics and in child order, so later siblings are
    // drawn over earlier ones.
    for (size_t i = 0; i < o.child_count(); ++i) collect_subtree(*o.child(i), mine, out, clip, controls);
}

void UiSystem::collect_canvas(const Canvas& c, std::vector<Hit>& out, Controls* controls) {
    Object& o = c.go();
    UiRect r = c.rect();
    for (size_t i = 0; i < o.component_count(); ++i)  // a graphic on the canvas object itself draws first
        if (auto* g = dynamic_cast<Graphic*>(o.component(i)); g && g->enabled() && !g->destroyed())
            out.push_back(Hit{g, {}, false, r});
    for (size_t i = 0; i < o.child_count(); ++i) collect_subtree(*o.child(i), r, out, nullptr, controls);
}

std::vector<Canvas*> UiSystem::root_canvases() {
    // Handles of destroyed canvases are removed first, which is why the loop below can use h.get()
    // without a null check.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Handle<Canvas>& h) { return !h; }),
                    canvases_.end());
    std::vector<Canvas*> out;
    for (auto& h : canvases_) {
        Canvas* c = h.get();
        if (c->is_active_and_enabled() && !c->destroyed() && is_root_canvas(*c)) out.push_back(c);
    }
    return out;
}

void UiSystem::lay_out() {
    for (Canvas* c : root_canvases()) {
        // Placing has to come before the canvas' size and rectangle are read for the layout of its
        // children.
        c->place();
        Object& o = c->go();
        if (auto* rt = o.get_component<RectTransform>()) {
            // The canvas' own rectangle is the canvas; its transform is placed above.
            rt->anchor_min = rt->anchor_max = rt->pivot = {0.5f, 0.5f};
            // With both anchors in the centre the parent's size adds nothing, so size_delta alone
            // is the size.
            rt->size_delta = c->size();
        }
        UiRect r = c->rect();
        for (size_t i = 0; i < o.child_count(); ++i) lay_out_subtree(*o.child(i), r);
    }
}

void UiSystem::collect() {
    passes_.clear();
    controls_ = {};
    int idx = 0;
    for (Canvas* c : root_canvases()) {
        CanvasPass pass;
        pass.canvas = c;
        collect_canvas(*c, pass.graphics, &controls_);
        if (c->camera_space()) {
            // Camera canvases get 0 in front and the others 1, so the others are drawn later and
            // lie on top.
            pass.key[0] = 0;
            pass.key[1] = c->sorting_layer_index();
            pass.key[2] = c->order;
            // Negated so that a larger z sorts earlier: z 10 gives -10 and is drawn before, and so
            // beneath, z 5 with -5.
            pass.key[3] = -c->go().position().z;
        } else {
            pass.key[0] = 1;
            pass.key[1] = c->order;
        }
        // The running number makes each key unique, so canvases that are otherwise equal stay in
        // the order they were added.
        pass.key[4] = ++idx;
        passes_.push_back(std::move(pass));
    }
    std::stable_sort(passes_.begin(), passes_.end(), [](const CanvasPass& a, const CanvasPass& b) {
        return std::lexicographical_compare(a.key, a.key + 5, b.key, b.key + 5);
    });
    stale_ = false;
}

void UiSystem::init(Engine&) {
    // Each engine starts with the system cursor (tests make many engines).
    cursor::reset();
}

void UiSystem::layout() { lay_out(); }

void UiSystem::after_late_update(Engine&) {
    // Scripts may have moved or resized things since the pointer phase, so the layout is redone
    // before drawing.
    lay_out();
    stale_ = true;  // objects may be freed before anything asks again
}

void UiSystem::scene_loaded(Engine&, Scene&) {
    lay_out();
    stale_ = true;
}

void UiSystem::object_destroyed(Engine&, Object&) { stale_ = true; }

// Pointer states are dropped without exit events, and focus is cleared without calling blur, so
// neither runs handlers on the scene being unloaded.
void UiSystem::scene_unloading(Engine&, Scene&) {
    pointers_.clear();
    passes_.clear();
    controls_ = {};
    over_ui_.clear();
    focus_.reset();
    stale_ = true;
}

// ---- hits --------------------------------------------------------------------

Object* UiSystem::hit_test(Vec2 screen, std::vector<Object*>* all) const {
    // Goes through canvases and graphics from last drawn to first, so the first hit is the
    // topmost. It reads passes_ as they stand: the caller must have collected beforehand.
    for (auto p = passes_.rbegin(); p != passes_.rend(); ++p) {
        Canvas* c = p->canvas;
        if (!c->is_active_and_enabled()) continue;
        Vec3 w = c->screen_to_world(screen);
        for (auto h = p->graphics.rbegin(); h != p->graphics.rend(); ++h) {
            Graphic* g = h->graphic;
            if (!g->raycast_target || g->destroyed() || !g->is_active_and_enabled()) continue;
            if (h->clipped && !h->clip.contains({w.x, w.y})) continue;
            // The rectangle's world box first: most graphics are far from the pointer.
            const Mat4& m = g->go().world_matrix();
            const Vec2 corners[4] = {h->rect.min, {h->rect.max.x, h->rect.min.y}, h->rect.max, {h->rect.min.x, h->rect.max.y}};
            Vec2 lo(1e30f), hi(-1e30f);
            for (const Vec2& k : corners) {
                Vec2 q = to_world(m, k);
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
            if (w.x < lo.x || w.x > hi.x || w.y < lo.y || w.y > hi.y) continue;
            // The box test only rules graphics out. A square turned by 45 degrees leaves empty
            // corners in its box, so the exact test happens in the graphic's own plane.
            Vec3 l = g->go().inverse_transform_point(w);
            if (!g->hit_local({l.x, l.y}, h->rect)) continue;
            if (!all) return &g->go();
            // An object with several graphics under the pointer is listed once, at the place of
            // its topmost one.
            if (std::find(all->begin(), all->end(), &g->go()) == all->end()) all->push_back(&g->go());
        }
    }
    return all && !all->empty() ? all->front() : nullptr;
}

std::vector<Object*> UiSystem::raycast(Vec2 screen) {
    if (stale_) collect();
    std::vector<Object*> all;
    hit_test(screen, &all);
    return all;
}

bool UiSystem::pointer_over_ui(int id) const {
    // over_ui_ is refilled in the pointer phase, so between phases this answers for the last one.
    if (id == kAnyPointer) return !over_ui_.empty();
    return std::find(over_ui_.begin(), over_ui_.end(), id) != over_ui_.end();
}

Object* UiSystem::hovered_object(int id) const {
    for (const auto& p : pointers_)
        if (p.id == id) return p.hit.get();
    return nullptr;
}

// ---- events --------------------------------------------------------------------

namespace {

// Calls `f` on each enabled component of `o` (on an inactive object too when
// `even_inactive`), over a snapshot: callbacks may add, remove or deactivate.
template <class F>
void deliver(Object* o, bool even_inactive, F f) {
    if (!o) return;
    // The list holds handles rather than plain pointers, so a component freed by an earlier
    // callback shows up as null below.
    std::vector<ComponentRef> list;
    list.reserve(o->component_count());
    for (size_t i = 0; i < o->component_count(); ++i) list.emplace_back(o->component(i));
    for (auto& h : list) {
        Component* c = h.get();
        if (!c || c->destroyed() || !c->enabled()) continue;
        if (!even_inactive && !c->go().active_in_hierarchy()) continue;
        f(*c);
    }
}

// The control a press on `hit` goes to.
Object* press_target(Object* hit) {
    // Whether the control is interactable does not matter here: a disabled button still takes the
    // press, instead of passing it to a control further up.
    for (Object* o = hit; o; o = o->parent()) {
        if (o->get_component<Selectable>()) return o;
        if (o->get_component<Canvas>() && !o->parent()) break;
    }
    return hit;
}

// Searched separately from the press target, so a press on a button inside a view can still turn
// into a drag of that view.
ScrollView* scroll_target(Object* hit) {
    for (Object* o = hit; o; o = o->parent())
        if (auto* v = o->get_component<ScrollView>(); v && v->is_active_and_enabled()) return v;
    return nullptr;
}

}  // namespace

UiSystem::PointerState& UiSystem::state_for(int id, bool touch, bool& existed) {
    for (auto& p : pointers_)
        if (p.id == id && p.touch == touch) {
            existed = true;
            return p;
        }
    existed = false;
    pointers_.emplace_back();
    pointers_.back().id = id;
    pointers_.back().touch = touch;
    return pointers_.back();
}

// Compares the objects from the hit up to its root canvas with those of the last call, sending
// exits first and then enters. When the pointer moves between two labels of one button, the button
// is in both chains and gets neither event.
void UiSystem::set_chain(PointerState& p, Object* hit) {
    std::vector<Object*> now;
    for (Object* o = hit; o; o = o->parent()) {
        now.push_back(o);
        if (o->get_component<Canvas>() && is_root_canvas(*o->get_component<Canvas>())) break;
    }
    PointerEvent ev;
    ev.pointer_id = p.id;
    ev.touch = p.touch;
    ev.position = p.pos;
    ev.press_position = p.press_pos;
    ev.hit = hit;
    std::vector<ObjRef> old = std::move(p.chain);
    // A vector that has been moved from has no guaranteed contents, so it is emptied explicitly.
    p.chain.clear();
    for (auto& h : old) {
        Object* o = h.get();
        if (!o || std::find(now.begin(), now.end(), o) != now.end()) continue;
        ev.target = o;
        // Exits also reach inactive objects, so a control hidden while the pointer was over it can
        // still drop its hover effects.
        deliver(o, true, [&](Component& c) { c.on_pointer_exit(ev); });
    }
    for (Object* o : now) {
        bool was = std::any_of(old.begin(), old.end(), [&](const ObjRef& h) { return h.get() == o; });
        if (!was) {
            ev.target = o;
            deliver(o, false, [&](Component& c) { c.on_pointer_enter(ev); });
        }
        p.chain.emplace_back(o);
    }
    p.hit.reset(hit);
}

// Runs one pointer through a frame: hover, press, drag, release. A press and a release in the same
// call both take effect, so a very quick tap still clicks.
void UiSystem::update_pointer(PointerState& p, bool pressed_now, bool released_now, bool ends, double dt) {
    Object* hit = hit_test(p.pos, nullptr);
    p.over_ui = hit != nullptr;
    if (p.over_ui) over_ui_.push_back(p.id);
    set_chain(p, hit);
    PointerEvent ev;
    ev.pointer_id = p.id;
    ev.touch = p.touch;
    ev.position = p.pos;
    ev.hit = hit;
    if (pressed_now) {
        p.down = true;
        p.press_pos = p.pos;
        p.click_ok = true;
        Object* target = press_target(hit);
        p.pressed.reset(target);
        p.scroll.reset(scroll_target(hit));
        // A slider takes the drag for itself.
        if (target && target->get_component<Slider>()) p.scroll.reset();
        p.dragging = false;
        InputField* field = target ? target->get_component<InputField>() : nullptr;
        // The field losing the keyboard is confirmed, so its on_end_edit runs before the new field
        // is focused. Pressing the focused field again does not confirm it.
        if (InputField* f = focus_.get(); f && f != field) f->blur(true);
        if (field && field->interactable && field->is_active_and_enabled()) field->focus();
        ev.press_position = p.press_pos;
        ev.target = target;
        deliver(target, false, [&](Component& c) { c.on_pointer_down(ev); });
    }
    ev.press_position = p.press_pos;
    if (p.down && !p.dragging && p.scroll) {
        // On a 720 pixel high screen the threshold is 7.2 pixels; on one 400 high the 5 pixel
        // minimum applies instead of 4.
        float threshold = std::max(5.0f, ScrollView::kDragThreshold * float(Engine::get().config().screen_height));
        Vec2 d = p.pos - p.press_pos;
        if (d.x * d.x + d.y * d.y > threshold * threshold) {
            p.dragging = true;
            p.click_ok = false;
            // The drag starts from the press position, not the current one, so the content also
            // makes up the distance spent reaching the threshold.
            p.scroll->begin_drag(p.press_pos);
        }
    }
    if (p.dragging && p.scroll) p.scroll->drag(p.pos, dt);
    // Runs before the release below clears p.down, so the value follows the pointer in the press
    // frame and in the release frame too.
    if (p.down)
        if (Object* o = p.pressed.get())
            if (Slider* sl = o->get_component<Slider>()) sl->drag_to(p.pos);
    if (released_now && p.down) {
        Object* pressed = p.pressed.get();
        ev.target = pressed;
        deliver(pressed, false, [&](Component& c) { c.on_pointer_up(ev); });
        // The targets are compared, not the objects hit: pressing a button's label and releasing
        // on its edge is still a click.
        if (p.click_ok && pressed && press_target(hit) == pressed)
            deliver(pressed, false, [&](Component& c) { c.on_pointer_click(ev); });
        if (p.dragging && p.scroll) p.scroll->end_drag();
        p.down = false;
        p.dragging = false;
        p.pressed.reset();
        p.scroll.reset();
    }
    if (ends) set_chain(p, nullptr);
}

void UiSystem::pointer(Engine& e) {
    // Hit tests need current rectangles and fresh lists, so both steps come before any pointer is
    // handled.
    lay_out();
    collect();
    over_ui_.clear();
    const Input& in = engine::input();
    double dt = e.time().unscaled_delta();
    // States that are still unmarked after the mouse and touches have been handled belong to
    // pointers that are gone, and are removed below.
    for (auto& p : pointers_) p.seen = false;
    if (in.mouse_present()) {
        bool existed = false;
        PointerState& p = state_for(PointerEvent::kMouse, false, existed);
        p.seen = true;
        p.pos = in.mouse_position();
        bool down = in.mouse_button_down(0), up = in.mouse_button_up(0);
        // A press and release within one frame is a click.
        update_pointer(p, down, up, false, dt);
    }
    for (const Touch& t : in.touches()) {
        bool existed = false;
        PointerState& p = state_for(t.finger_id, true, existed);
        p.seen = true;
        p.pos = t.position;
        bool ends = t.phase == InputEvent::Phase::ended || t.phase == InputEvent::Phase::cancelled;
        // A touch first met when it has already ended is treated as beginning as well, so a tap
        // shorter than a frame is not lost.
        bool began = t.phase == InputEvent::Phase::began || (!existed && ends);
        // A cancelled touch lifts without a click.
        if (t.phase == InputEvent::Phase::cancelled) {
            // No release is passed on, so neither on_pointer_up nor on_pointer_click runs; the
            // press is then cleared by hand.
            update_pointer(p, began, false, false, dt);
            p.down = false;
            p.dragging = false;
            if (p.scroll) p.scroll->end_drag();
            p.pressed.reset();
            p.scroll.reset();
            set_chain(p, nullptr);
        } else {
            update_pointer(p, began, ends, ends, dt);
        }
        if (ends) p.seen = false;
    }
    // Pointers gone (an ended touch, a state from before a reset) leave what they were over.
    for (auto& p : pointers_)
        if (!p.seen && !p.chain.empty()) set_chain(p, nullptr);
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const PointerState& p) { return !p.seen; }),
                    pointers_.end());

    // Comes after the pointers, so keys typed in this frame go to the field that a press has just
    // focused.
    if (InputField* f = focus_.get()) {
        if (f->is_active_and_enabled()) f->process_keys();
        else f->blur(false);
    }
    for (InputField* f : controls_.fields)
        if (!f->destroyed()) f->refresh_display();
    for (ScrollView* v : controls_.views)
        if (!v->destroyed() && v->is_active_and_enabled()) v->step(dt);
    for (Selectable* s : controls_.selectables) {
        if (s->destroyed()) continue;
        bool hovered = false, pressed = false;
        for (const auto& p : pointers_) {
            // A control counts as hovered when it is anywhere in a pointer's chain, so hovering
            // over its label is enough. With several fingers, one is enough for either state.
            for (const auto& h : p.chain) hovered = hovered || h.get() == &s->go();
            pressed = pressed || (p.down && p.pressed.get() == &s->go());
        }
        s->set_state(hovered, pressed);
    }
}

void UiSystem::set_focus(InputField* f) {
    InputField* old = focus_.get();
    // Stored before the old field is blurred, so focused_field() already names the new one during
    // that call. The old field leaves without running on_end_edit.
    focus_.reset(f);
    if (old && old != f) old->blur(false);
}

InputField* UiSystem::focused_field() const { return focus_.get(); }

// ---- drawing -------------------------------------------------------------------

std::vector<Canvas*> UiSystem::canvases_in_order() {
    // The result runs from the canvas drawn first to the one drawn last, on top.
    if (stale_) collect();
    std::vector<Canvas*> out;
    for (const auto& p : passes_) out.push_back(p.canvas);
    return out;
}

void UiSystem::build_canvas(const Canvas& c, float output_scale, UiMesh& out) const {
    // Collected afresh: drawing comes after the frame's destructions.
    std::vector<Hit> graphics;
    collect_canvas(c, graphics, nullptr);
    Engine& e = Engine::get();
    float screen_px_per_world = 1;
    if (c.camera_space()) {
        UiCameraView v = ui_camera_view(e);
        // A 720 pixel high screen showing a half height of 5 has 72 pixels per world unit.
        // Canvases outside camera space keep 1.
        if (v.ok) screen_px_per_world = v.screen.y / (2 * v.half_height);
    }
    UiDrawContext ctx;
    ctx.unscaled_time = e.time().unscaled_time();
    UiMesh local;
    std::vector<UiVertex> clipped;
    for (const auto& h : graphics) {
        const Graphic* g = h.graphic;
        if (g->destroyed() || !g->is_active_and_enabled()) continue;
        const Mat4& m = g->go().world_matrix();
        float scale = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
        // Combines object scale, screen and output: 0.01 * 72 * 1.5 gives 1.08 output pixels per
        // canvas unit, which text uses to choose its glyph size.
        ctx.pixels_per_unit = scale * screen_px_per_world * output_scale;
        local.clear();
        g->build_mesh(local, ctx);
        for (auto& v : local.verts) {
            // Points go to world space before clipping, because the clip rectangle was taken from
            // the mask's world corners.
            Vec4 w = m * Vec4(v.pos.x, v.pos.y, 0, 1);
            v.pos = {w.x, w.y};
        }
        for (const auto& run : local.runs) {
            if (run.count == 0) continue;
            // Repeated for each run, so that the triangles below land under the right texture
            // source.
            out.use(run.source, run.sprite, run.page);
            std::vector<UiVertex> tri(local.verts.begin() + run.first, local.verts.begin() + run.first + run.count);
            if (h.clipped) {
                clipped.clear();
                clip_triangles(tri, h.clip, clipped);
                // Clipping can drop triangles or cut them into more, so the loop below goes by the
                // new size and not by run.count.
                tri.swap(clipped);
            }
            for (size_t i = 0; i + 2 < tri.size(); i += 3) out.triangle(tri[i], tri[i + 1], tri[i + 2]);
        }
    }
}

ENGINE_SYSTEM(UiSystem)

}  // namespace engine
