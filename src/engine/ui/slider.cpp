/*
 * Turns a pointer position or a number into a value inside the range and mirrors it into the x
 * anchors of the fill and handle. drag_to goes through set_value, which runs the handlers; start
 * goes straight to set_value_without_notify.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// Sorting the bounds lets a reversed range work; NaN or infinity becomes the lower bound.
float Slider::clamped(float v) const {
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

float Slider::normalized() const {
    float span = max_value - min_value;
    return span == 0 ? 0 : std::clamp((value - min_value) / span, 0.0f, 1.0f);
}

void Slider::show() {
    const float t = normalized();
    if (Object* f = fill_rect.get())
        if (auto* rt = f->get_component<RectTransform>()) rt->anchor_max.x = t;
    if (Object* h = handle_rect.get())
        if (auto* rt = h->get_component<RectTransform>()) rt->anchor_min.x = rt->anchor_max.x = t;
}

void Slider::set_value_without_notify(float v) {
    value = clamped(v);
    show();
}

void Slider::set_value(float v) {
    const float old = value;
    set_value_without_notify(v);
    // Compared after clamping, so a pointer held past an end does not run the handlers again.
    if (value != old) invoke_all(on_value_changed);
}

void Slider::start() { set_value_without_notify(value); }

void Slider::drag_to(Vec2 screen) {
    if (!interactable || !is_active_and_enabled()) return;
    auto* rt = go().get_component<RectTransform>();
    Canvas* cv = canvas_of(go());
    if (!rt || !cv) return;
    const Vec2 local = rt->world_to_local(cv->screen_to_world(screen));
    const UiRect r = rt->rect();
    const float w = r.size().x;
    if (w <= 0) return;
    // On a rectangle from -100 to 100, local x 50 gives 0.75, which in a range of 0 to 10 is 7.5,
    // or 8 in whole numbers.
    const float t = std::clamp((local.x - r.min.x) / w, 0.0f, 1.0f);
    set_value(min_value + t * (max_value - min_value));
}

ENGINE_COMPONENT(Slider, min_value, max_value, value, whole_numbers, fill_rect, handle_rect, on_value_changed)
ENGINE_COMPONENT_BASE(Slider, Selectable)
ENGINE_METHODS(Slider, set_value)

}  // namespace engine
