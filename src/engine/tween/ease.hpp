#pragma once
// Easing curves: progress t in 0..1 to eased progress, 0 at t = 0 and 1 at
// t = 1. "in" curves start slowly, "out" curves end slowly, "in_out" do both
// and pass 0.5 at the middle. The back curves overshoot (below 0 or above 1)
// near the slow end. A tween without an easing is linear.
#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
    linear,
    in_sine, out_sine, in_out_sine,
    in_quad, out_quad, in_out_quad,
    in_cubic, out_cubic, in_out_cubic,
    in_expo, out_expo, in_out_expo,
    in_circ, out_circ, in_out_circ,
    in_back, out_back, in_out_back,
};

// t outside 0..1 is clamped.
float ease(Ease e, float t);

// "out_sine" and so on, as the enumerators are spelled (for data files).
std::optional<Ease> ease_from_name(std::string_view name);
const char* ease_name(Ease e);

}  // namespace engine::tween
