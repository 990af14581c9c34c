#pragma once
// Controls the pointer presses: Selectable (what every control shares),
// Button, InputField.
//
// A press goes to the nearest object, from the one hit upwards, that has a
// Selectable (without one, to the object hit); every enabled component on it
// gets on_pointer_down, on_pointer_up and, when the press is released over
// the same control, on_pointer_click. A control that is not interactable still
// receives those calls (a hover or click sound component beside it decides
// for itself) but runs no handlers and shows its disabled tint.
//
// Tint ("color_tint"): the target graphic (default: the Graphic on the same
// object) is drawn multiplied by normal / highlighted (hovered) / pressed /
// disabled colour. The graphic's own colour field is left alone, so tweens
// and fades of it keep working.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_call.hpp"

namespace engine {

class Text;

class Selectable : public Component {
public:
    bool interactable = true;
    std::string transition = "color_tint";  // or "none"
    Handle<Graphic> target_graphic;
    Color normal_color{1, 1, 1, 1};
    Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // Some pointer is over it / holds it down (updated in the pointer phase).
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    Graphic* graphic() const;

    // ---- for the UI system ------------------------------------------------
    void set_state(bool hovered, bool pressed);

private:
    bool hovered_ = false, pressed_ = false;
    mutable Handle<Graphic> own_graphic_;  // the Graphic beside it, found once
};

class Button : public Selectable {
public:
    std::vector<UiCall> on_click;

    // Runs the click handlers, as a click on an interactable button does.
    void click();
    void on_pointer_click(const PointerEvent& e) override;
};

// A one-line text field (the menu's cheat field). A press on it gives it the
// keyboard; a press anywhere else, return or enter take it away (return and
// enter also run on_end_edit; escape just leaves). While it has the keyboard,
// typed text is added (filtered by content_type: "standard", "integer",
// "decimal", "alphanumeric"; at most character_limit characters when not 0),
// backspace removes the last character, and the text component shows `text`
// with a blinking caret; an empty, unfocused field shows its placeholder.
class InputField : public Selectable {
public:
    std::string text;
    Handle<Text> text_component;
    ObjRef placeholder;
    int character_limit = 0;
    std::string content_type = "standard";
    std::vector<UiCall> on_end_edit;

    bool focused() const { return focused_; }
    void focus();
    // Leaves the field; `submit` runs on_end_edit.
    void blur(bool submit);

    void on_disable() override;

    // ---- for the UI system: typed text and keys, then the display ---------
    void process_keys();
    void refresh_display();

private:
    bool accepts(char32_t cp) const;
    bool focused_ = false;
};

}  // namespace engine
