#pragma once
// Animation: legacy clip playback on an object, without a state machine.
//
// play() starts a clip by its name (the clip's "name", else its file name) at
// a time in seconds; it is sampled from the next `animate` phase on, by the
// scaled frame time times `speed`. A looping clip plays until stop(); any
// other stops after its last frame, holding that pose. Events fire as they
// do for an Animator, on this object's components. Disabling the component
// freezes the pose where it is. Clips that cannot be loaded are reported once.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose.hpp"
#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Animation : public Component {
public:
    ClipRef clip;                  // the default clip
    std::vector<ClipRef> clips;    // further clips it can play by name
    bool play_automatically = true;  // plays the default clip when it starts
    float speed = 1;

    // "" plays the default clip. `from` is seconds of clip time.
    void play(std::string_view name = "", double from = 0);
    void play_clip(const std::string& name) { play(name); }  // callable by name from data
    void stop();
    bool is_playing() const { return playing_ != nullptr; }
    bool is_playing(std::string_view name) const;
    // The clip playing (or last played), "" before any.
    const std::string& clip_name() const;
    double time() const { return time_; }
    float clip_length(std::string_view name = "");

    void start() override;
    void on_enable() override;
    void on_disable() override;

    // Driven by the AnimationSystem.
    void evaluate(double dt);

private:
    const AnimationClip* find(std::string_view name);
    void load();

    std::vector<std::shared_ptr<const AnimationClip>> loaded_;  // the default first (or null)
    std::string loaded_key_;
    const AnimationClip* playing_ = nullptr;
    const AnimationClip* last_ = nullptr;
    double time_ = 0;
    bool fresh_ = false;
    PoseBinder binder_;
    std::set<std::string> warned_;
};

}  // namespace engine
