/*
 * Maps progress to eased progress with one closed formula per curve. ease is the entry point: it
 * clamps its input and passes it to eval, which relies on that range, and works in double until
 * the final conversion. The name lookups in both directions share the kNames table.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr double kPi = std::numbers::pi;
// The usual overshoot of the back curves (about 10 %).
constexpr double kBack = 1.70158;
// About 2.595. Each half of the in-out curve is drawn at half height, so it needs a larger
// constant to overshoot by a similar share of the whole.
constexpr double kBackInOut = kBack * 1.525;

// An enumerator absent from this table could not be found by name, and ease_name would call it
// "linear".
constexpr struct {
    Ease ease;
    const char* name;
} kNames[] = {
    {Ease::linear, "linear"},
    {Ease::in_sine, "in_sine"},   {Ease::out_sine, "out_sine"},   {Ease::in_out_sine, "in_out_sine"},
    {Ease::in_quad, "in_quad"},   {Ease::out_quad, "out_quad"},   {Ease::in_out_quad, "in_out_quad"},
    {Ease::in_cubic, "in_cubic"}, {Ease::out_cubic, "out_cubic"}, {Ease::in_out_cubic, "in_out_cubic"},
    {Ease::in_expo, "in_expo"},   {Ease::out_expo, "out_expo"},   {Ease::in_out_expo, "in_out_expo"},
    {Ease::in_circ, "in_circ"},   {Ease::out_circ, "out_circ"},   {Ease::in_out_circ, "in_out_circ"},
    {Ease::in_back, "in_back"},   {Ease::out_back, "out_back"},   {Ease::in_out_back, "in_out_back"},
};

// Needs t in 0..1: outside it the circular curves take the root of a negative number and give NaN.
double eval(Ease e, double t) {
    switch (e) {
        case Ease::linear: return t;
        case Ease::in_sine: return 1 - std::cos(t * kPi / 2);
        case Ease::out_sine: return std::sin(t * kPi / 2);
        case Ease::in_out_sine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::in_quad: return t * t;
        case Ease::out_quad: return 1 - (1 - t) * (1 - t);
        // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::in_out_quad: return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2;
        case Ease::in_cubic: return t * t * t;
        case Ease::out_cubic: return 1 - std::pow(1 - t, 3);
        case Ease::in_out_cubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2;
        // The exponential curves are cut to exactly 0 and 1 at the ends; the
        // formula alone would leave them a thousandth short.
        case Ease::in_expo: return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
        case Ease::out_expo: return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::in_out_expo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // Both branches approach 0.5 at the middle: 2^0 / 2 and (2 - 2^0) / 2.
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
        case Ease::in_circ: return 1 - std::sqrt(1 - t * t);
        case Ease::out_circ: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::in_out_circ:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - std::pow(2 - 2 * t, 2)) + 1) / 2;
        // The subtracted square wins early on, so the curve dips first: t = 0.5 gives about
        // -0.088.
        case Ease::in_back: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::out_back: {
            // u runs from -1 to 0, so the result is exactly 1 at the end.
            double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::in_out_back:
            if (t < 0.5) {
                double u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            } else {
                double u = 2 * t - 2;
                return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
            }
    }
    // Reached only by a value that is no enumerator; it is treated as linear.
    return t;
}

}  // namespace

float ease(Ease e, float t) {
    if (!(t > 0)) t = 0;  // also NaN
    if (t > 1) t = 1;
    return static_cast<float>(eval(e, t));
}

std::optional<Ease> ease_from_name(std::string_view name) {
    for (auto& n : kNames)
        if (name == n.name) return n.ease;
    return std::nullopt;
}

const char* ease_name(Ease e) {
    for (auto& n : kNames)
        if (n.ease == e) return n.name;
    return "linear";
}

}  // namespace engine::tween
