/*
 * Keeps a page number and a horizontal offset, and moves the content to match. The content's
 * anchored x is rest_x_ plus offset_, where offset_ is 0 on page 0 and falls by one page step for
 * each later page. A drag writes offset_ directly; its release only picks a page, and step then
 * eases offset_ towards that page over the following calls. All of this needs the rest position,
 * which ensure_rest records once, as soon as the content has a rectangle.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* ScrollView::content_rect() const {
    Object* c = content.get();
    return c ? c->get_component<RectTransform>() : nullptr;
}

// Rounds up: 9 children at 4 per page give (9 + 3) / 4 = 3. The result is at least 1 even for
// empty content, so clamping a page to pages() - 1 has a valid range.
int ScrollView::pages() const {
    if (page_count > 0) return page_count;
    Object* c = content.get();
    int n = c ? int(c->child_count()) : 0;
    int per = std::max(items_per_page, 1);
    return std::max(1, (n + per - 1) / per);
}

float ScrollView::page_step() const {
    if (page_width > 0) return page_width;
    auto* rt = go().get_component<RectTransform>();
    float w = rt ? rt->size().x : 0;
    return w > 0 ? w : 1;
}

// The rest x must be read before the first write_offset, which would otherwise shift the value
// being recorded. Without a content rectangle it returns false and the next call tries again. The
// starting page is applied here at once, without easing.
bool ScrollView::ensure_rest() {
    if (has_rest_) return true;
    RectTransform* rt = content_rect();
    if (!rt) return false;
    has_rest_ = true;
    rest_x_ = rt->anchored_position.x;
    page = std::clamp(page, 0, pages() - 1);
    offset_ = -float(page) * page_step();
    write_offset();
    update_arrows();
    return true;
}

void ScrollView::write_offset() {
    if (RectTransform* rt = content_rect()) rt->set_anchored_position({rest_x_ + offset_, rt->anchored_position.y});
}

float ScrollView::position() const { return -offset_ / page_step(); }

// Changes only the page; step does the moving. Called before the rest position is known, it still
// stores the page, and ensure_rest later jumps there.
void ScrollView::go_to_page(int p) {
    ensure_rest();
    page = std::clamp(p, 0, pages() - 1);
    update_arrows();
}

void ScrollView::set_page(int p) {
    go_to_page(p);
    // During a drag the pointer owns the offset, so only the page changes.
    if (!has_rest_ || dragging_) return;
    offset_ = -float(page) * page_step();
    settling_ = false;
    write_offset();
}

void ScrollView::next_page() { go_to_page(page + 1); }
void ScrollView::previous_page() { go_to_page(page - 1); }

void ScrollView::update_arrows() {
    int last = pages() - 1;
    if (Object* p = previous_button.get())
        if (p->active_self() != (page > 0)) p->set_active(page > 0);
    if (Object* n = next_button.get())
        if (n->active_self() != (page < last)) n->set_active(page < last);
}

float ScrollView::content_local_x(Vec2 screen) const {
    Object* c = content.get();
    Canvas* cv = canvas_of(go());
    if (!c || !cv) return screen.x;
    Vec3 w = cv->screen_to_world(screen);
    Object* parent = c->parent();
    // Measured in the parent's space, because the content's own space moves with the drag and
    // would distort the reading.
    return parent ? parent->inverse_transform_point(w).x : w.x;
}

void ScrollView::begin_drag(Vec2 screen) {
    if (!ensure_rest()) return;
    dragging_ = true;
    settling_ = false;
    drag_from_x_ = last_x_ = content_local_x(screen);
    drag_from_offset_ = offset_;
    velocity_ = 0;
}

void ScrollView::drag(Vec2 screen, double dt) {
    if (!dragging_) return;
    float x = content_local_x(screen);
    // Taken from the start of the drag, not from the last call, so the halving past the ends does
    // not compound.
    float raw = drag_from_offset_ + (x - drag_from_x_);
    float hi = 0, lo = -float(pages() - 1) * page_step();
    // Past either end the content follows at half the pointer's speed.
    if (raw > hi) raw = hi + (raw - hi) * 0.5f;
    // With 3 pages of 800 units lo is -1600, so a raw offset of -1700 becomes -1650.
    if (raw < lo) raw = lo + (raw - lo) * 0.5f;
    offset_ = raw;
    if (dt > 0) velocity_ = 0.6f * float((x - last_x_) / dt) + 0.4f * velocity_;
    last_x_ = x;
    write_offset();
}

void ScrollView::end_drag() {
    if (!dragging_) return;
    dragging_ = false;
    float step = page_step();
    int from = page;
    int nearest = int(std::lround(-offset_ / step));
    int to = nearest;
    // A drag that ends nearer another page goes there whatever its speed. Otherwise, on page 1
    // with a step of 800 and a fraction of 0.2, an offset of -1000 gives moved = -200, beyond
    // -160, so page 2 is chosen.
    if (nearest == from) {
        float moved = offset_ + float(from) * step;  // negative: dragged towards later pages
        if (moved < -swipe_fraction * step || velocity_ < -swipe_speed) to = from + 1;
        else if (moved > swipe_fraction * step || velocity_ > swipe_speed) to = from - 1;
    }
    // The chosen page may be -1 or one past the last; go_to_page clamps it.
    go_to_page(to);
}

void ScrollView::step(double dt) {
    if (!ensure_rest() || dragging_) return;
    float target = -float(page) * page_step();
    // Exact comparison works because the final settling step assigns the target itself.
    if (offset_ == target) return;
    if (target != settle_to_ || !settling_) {  // a new page to settle on: from where the content is
        settling_ = true;
        settle_from_ = offset_;
        settle_to_ = target;
        settle_time_ = 0;
    }
    settle_time_ += dt;
    double u = snap_time > 0 ? std::min(1.0, settle_time_ / snap_time) : 1.0;
    // Halfway through the time, 1 - 0.5 cubed puts the content 87.5% of the way there.
    float ease = float(1.0 - (1.0 - u) * (1.0 - u) * (1.0 - u));  // fast, then gently in
    offset_ = u >= 1.0 ? target : settle_from_ + (target - settle_from_) * ease;
    if (u >= 1.0) settling_ = false;
    write_offset();
}

ENGINE_COMPONENT(ScrollView, content, items_per_page, page_count, page_width, page, snap_time, swipe_fraction,
                 swipe_speed, previous_button, next_button)
ENGINE_METHODS(ScrollView, next_page, previous_page, go_to_page, set_page, update_arrows)

}  // namespace engine
