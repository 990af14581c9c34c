/*
 * Keeps the start size of "vrch" and rescales from it at each physics step, so rounding never
 * builds up: `hodnota` 25 on a width of 200 gives 50.
 */
#include "rex/bar3_skript.hpp"

#include <algorithm>

#include "engine/core/registry.hpp"
#include "engine/ui/rect_transform.hpp"

void bar3_skript::start() {
    zaklad = go().child("vrch");
    if (auto* rt = zaklad ? zaklad->get_component<engine::RectTransform>() : nullptr) original_size = rt->size();
}

void bar3_skript::fixed_update() {
    auto* rt = zaklad ? zaklad->get_component<engine::RectTransform>() : nullptr;
    if (!rt) return;
    rt->set_size({original_size.x * std::clamp(hodnota / 100.f, 0.f, 1.f), original_size.y});
}

ENGINE_COMPONENT(bar3_skript, hodnota, zaklad, original_size)
