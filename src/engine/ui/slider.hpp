#pragma once
// A horizontal slider: a press anywhere on its rectangle puts the value
// where the pointer is, and the value follows the pointer while it is held
// (also off the rectangle, clamped to the ends). The fill (`fill_rect`)
// stretches from the left end to the value and the handle (`handle_rect`)
// sits at it: the slider writes their x anchors, so lay the fill out with
// anchor_min.x 0 and the handle with equal anchors.
//
// on_value_changed runs when the value changes by the pointer or set_value;
// set_value_without_notify only shows it (settings read back from a store).
// A slider that is not interactable does not move.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Slider : public Selectable {
public:
    float min_value = 0;
    float max_value = 1;
    float value = 0;
    bool whole_numbers = false;
    ObjRef fill_rect;
    ObjRef handle_rect;
    std::vector<UiCall> on_value_changed;

    // value as 0..1 of the range.
    float normalized() const;
    void set_value(float v);
    void set_value_without_notify(float v);

    void start() override;

    // ---- for the UI system ------------------------------------------------
    // A pointer holding the slider is at `screen` (pixels).
    void drag_to(Vec2 screen);

private:
    float clamped(float v) const;
    void show();
};

}  // namespace engine
