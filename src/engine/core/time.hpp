#pragma once
// Game time. Counted in integer ticks of 1/60000 s so it never drifts: a
// headless frame and a fixed physics step are exactly 1000 ticks.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr int64_t kTicksPerSecond = 60000;
    static constexpr int64_t kFixedStepTicks = 1000;  // 1/60 s, the one project setting
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr int kMaxCatchUpSteps = 8;

    // Frame time in seconds: scaled, or the fixed step inside fixed_update().
    double delta() const { return in_fixed_ ? kFixedStep : scaled_delta_; }
    double unscaled_delta() const { return unscaled_delta_; }
    double fixed_delta() const { return kFixedStep; }
    // Seconds of scaled time since the scene was loaded.
    double time_since_level_load() const { return double(scaled_ticks_ - level_load_ticks_) / kTicksPerSecond; }
    // Seconds of scaled time since the program started.
    double time() const { return double(scaled_ticks_) / kTicksPerSecond; }
    // Seconds since the program started, unaffected by the time scale.
    double unscaled_time() const { return double(unscaled_ticks_) / kTicksPerSecond; }
    double realtime_since_startup() const { return unscaled_time(); }
    int64_t frame_count() const { return frame_count_; }
    int64_t fixed_step_count() const { return fixed_steps_; }
    int64_t scaled_ticks() const { return scaled_ticks_; }

    float time_scale() const { return time_scale_; }
    void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
    bool in_fixed_update() const { return in_fixed_; }
    // How far game time has run past the last fixed step, as a fraction of a
    // step in [0, 1): what rendering blends body poses by. Always 0 headless
    // at the standard frame, where a frame is exactly one step.
    double fixed_fraction() const { return double(accumulator_) / double(kFixedStepTicks); }

    // Engine side.
    // Begins a frame of `real_seconds`; returns the number of fixed steps to run.
    int begin_frame(double real_seconds);
    void begin_fixed() { in_fixed_ = true; }
    void end_fixed() { in_fixed_ = false; ++fixed_steps_; }
    void end_frame() { ++frame_count_; }
    void mark_level_load() { level_load_ticks_ = scaled_ticks_; }
    void reset();

private:
    int64_t unscaled_ticks_ = 0;
    int64_t scaled_ticks_ = 0;
    int64_t level_load_ticks_ = 0;
    int64_t accumulator_ = 0;
    int64_t frame_count_ = 0;
    int64_t fixed_steps_ = 0;
    double scaled_delta_ = 0;
    double unscaled_delta_ = 0;
    float time_scale_ = 1;
    bool in_fixed_ = false;
};

}  // namespace engine
