/*
 * Computes UI rectangles from anchors, pivot and size, and keeps them in step with the object's
 * transform. Rectangles are not stored: each query asks the parent for its own, which climbs the
 * hierarchy until a canvas or an object with neither component ends it. apply_layout() remembers
 * what it last wrote, and that memory is how it tells a moved transform from an edited
 * anchored_position.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

UiRect ui_rect_of(const Object& o) {
    if (auto* rt = o.get_component<RectTransform>()) return rt->rect();
    if (auto* c = o.get_component<Canvas>()) return c->rect();
    return {};
}

UiRect RectTransform::parent_rect() const {
    Object* p = go().parent();
    return p ? ui_rect_of(*p) : UiRect{};
}

Vec2 RectTransform::size() const {
    UiRect pr = parent_rect();
    return (anchor_max - anchor_min) * pr.size() + size_delta;
}

UiRect RectTransform::rect() const { return rect_in(parent_rect()); }

UiRect RectTransform::rect_in(const UiRect& pr) const {
    Vec2 s = (anchor_max - anchor_min) * pr.size() + size_delta;
    // Puts the pivot at the local origin: a width of 180 with pivot x 0.5 runs from -90 to 90,
    // with pivot x 0 from 0 to 180.
    Vec2 lo = -pivot * s;
    return {lo, lo + s};
}

void RectTransform::set_size(Vec2 s) {
    UiRect pr = parent_rect();
    size_delta = s - (anchor_max - anchor_min) * pr.size();
}

Vec2 RectTransform::anchor_reference(const UiRect& pr) const {
    Vec2 amin = pr.min + anchor_min * pr.size();
    Vec2 amax = pr.min + anchor_max * pr.size();
    return amin + (amax - amin) * pivot;
}

void RectTransform::set_anchored_position(Vec2 p) {
    anchored_position = p;
    apply_layout(parent_rect());
}

void RectTransform::apply_layout(const UiRect& pr) {
    Vec3 lp = go().local_position();
    Vec2 cur(lp.x, lp.y);
    // Needs an earlier layout to compare with. The move is measured from the previous reference
    // point, the one the old position was built on, so a parent resized in the same frame does not
    // distort the offset.
    if (laid_out_ && anchored_position == last_anchored_ && cur != last_local_)
        anchored_position = cur - last_ref_;  // the transform was moved
    Vec2 ref = anchor_reference(pr);
    Vec2 want = ref + anchored_position;
    if (want != cur) go().set_local_position({want.x, want.y, lp.z});
    last_local_ = want;
    last_ref_ = ref;
    last_anchored_ = anchored_position;
    laid_out_ = true;
}

void RectTransform::world_corners(Vec3 out[4]) const {
    UiRect r = rect();
    const Vec3 local[4] = {{r.min.x, r.min.y, 0}, {r.max.x, r.min.y, 0}, {r.max.x, r.max.y, 0}, {r.min.x, r.max.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = go().transform_point(local[i]);
}

Vec2 RectTransform::world_to_local(const Vec3& world) const {
    Vec3 l = go().inverse_transform_point(world);
    return {l.x, l.y};
}

ENGINE_COMPONENT(RectTransform, anchor_min, anchor_max, pivot, anchored_position, size_delta)

}  // namespace engine
