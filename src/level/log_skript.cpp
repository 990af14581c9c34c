/*
 * Keeps one overlay canvas alive across level loads and refreshes its text box each frame. awake
 * settles which copy survives and builds the box and the text inside it; update then fits both to
 * the current screen and copies in the shared log string.
 */
#include "level/log_skript.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "level/_moje.hpp"

engine::Handle<log_skript> log_skript::playerInstance;

void log_skript::awake() {
    if (playerInstance && playerInstance.get() != this) {
        engine::destroy(object());
        return;
    }
    playerInstance = this;
    engine::get().dont_destroy_on_load(object());
    // Drawn over everything, one canvas unit to a screen pixel (set each frame).
    auto* canvas = go().get_component<engine::Canvas>();
    if (!canvas) canvas = go().add_component<engine::Canvas>();
    canvas->render_mode = "overlay";
    canvas->order = 1000;
    canvas->match_width_or_height = 0;

    engine::Object* box = engine::get().create_object("log_box", object());
    auto* rt = box->add_component<engine::RectTransform>();
    // Anchor and pivot are both the top-left corner, so the position is an offset from that corner
    // and the box grows right and down.
    rt->anchor_min = rt->anchor_max = {0, 1};
    rt->pivot = {0, 1};
    rt->anchored_position = {210, -10};
    auto* image = box->add_component<engine::Image>();
    image->color = style == "box" ? engine::Color{0, 0, 0, 0.6f} : engine::Color{0, 0, 0, 0};
    image->raycast_target = false;

    engine::Object* text = engine::get().create_object("log_text", box);
    auto* trt = text->add_component<engine::RectTransform>();
    trt->anchor_min = {0, 0};
    trt->anchor_max = {1, 1};
    // Stretched over the box but 12 units smaller each way, which leaves a margin around the text.
    trt->size_delta = {-12, -12};
    auto* t = text->add_component<engine::Text>();
    t->color = engine::Color::white();
    t->alignment = "upper_left";
    t->wrap = true;
    box_ = box;
    text_ = text;
}

void log_skript::update() {
    // A surplus copy left awake before building anything, so it stops here.
    if (playerInstance.get() != this || !box_ || !text_) return;
    const float w = float(engine::screen::width()), h = float(engine::screen::height());
    if (auto* canvas = go().get_component<engine::Canvas>()) canvas->reference_resolution = {w, h};
    engine::Vec2 s = size;
    // One side at 0 or less replaces both. A 1920 x 1080 screen gives 1700 x 1060: 210 free on the
    // left and 10 on the other sides.
    if (s.x <= 0 || s.y <= 0) s = {std::max(w - 220, 10.f), std::max(h - 20, 10.f)};
    box_->get_component<engine::RectTransform>()->set_size(s);
    auto* t = text_->get_component<engine::Text>();
    // Grows in whole steps: 1920 / 800 is cut to 2, giving size 20; below 1600 it stays 10.
    t->font_size = 10.f * float(std::max(1, int(w / 800)));
    t->text = _moje::log_str;
}

ENGINE_COMPONENT(log_skript, style, size)
ENGINE_STATICS(log_skript, playerInstance)
