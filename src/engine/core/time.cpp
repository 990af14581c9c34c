#include "engine/core/time.hpp"

#include <cmath>

namespace engine {

int Time::begin_frame(double real_seconds) {
    if (real_seconds < 0) real_seconds = 0;
    // A frame longer than the catch-up cap slows the game down instead of
    // running a spiral of physics steps.
    const double cap = kMaxCatchUpSteps * kFixedStep;
    if (real_seconds > cap) real_seconds = cap;
    int64_t real_ticks = std::llround(real_seconds * kTicksPerSecond);
    int64_t scaled = std::llround(double(real_ticks) * time_scale_);
    unscaled_ticks_ += real_ticks;
    scaled_ticks_ += scaled;
    unscaled_delta_ = double(real_ticks) / kTicksPerSecond;
    scaled_delta_ = double(scaled) / kTicksPerSecond;
    accumulator_ += scaled;
    int steps = int(accumulator_ / kFixedStepTicks);
    if (steps > kMaxCatchUpSteps) {
        steps = kMaxCatchUpSteps;
        accumulator_ = 0;
    } else {
        accumulator_ -= int64_t(steps) * kFixedStepTicks;
    }
    return steps;
}

void Time::reset() { *this = Time(); }

}  // namespace engine
