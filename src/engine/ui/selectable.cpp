/*
 * Turns pointer state into a tint, runs click handlers, and lets a text field take the keyboard
 * and edit its string. The field's own text is the master copy: process_keys changes it and
 * refresh_display pushes it to the text component and placeholder. focus and blur are the two ways
 * in and out of editing, and both keep the UI system and SDL's text input in step with focused_.
 */
#include "engine/ui/selectable.hpp"

#include <SDL.h>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

// An explicit target wins. Otherwise the graphic on the same object is remembered, and looked up
// again when it is missing or destroyed.
Graphic* Selectable::graphic() const {
    if (Graphic* g = target_graphic.get()) return g;
    Graphic* g = own_graphic_.get();
    if (!g || g->destroyed()) {
        g = go().get_component<Graphic>();
        own_graphic_.reset(g);
    }
    return g;
}

void Selectable::set_state(bool hovered, bool pressed) {
    hovered_ = hovered;
    pressed_ = pressed;
    Graphic* g = graphic();
    if (!g || transition == "none") return;
    // Disabled outranks pressed, and pressed outranks hovered.
    g->tint = !interactable ? disabled_color : pressed ? pressed_color : hovered ? highlighted_color : normal_color;
}

void Button::click() {
    if (interactable && is_active_and_enabled()) invoke_all(on_click);
}

void Button::on_pointer_click(const PointerEvent&) { click(); }

// ---- InputField ------------------------------------------------------------------

namespace {
// SDL text input is touched only once video is initialised, so fields can be focused in a run
// without it.
bool text_input_available() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void InputField::focus() {
    if (focused_ || !interactable) return;
    focused_ = true;
    if (UiSystem* s = ui_system()) s->set_focus(this);
    if (text_input_available()) SDL_StartTextInput();
    refresh_display();
}

void InputField::blur(bool submit) {
    if (!focused_) return;
    // Cleared before anything else is called, so a nested blur returns at once. The handlers run
    // last and see a field that has already let go of the keyboard.
    focused_ = false;
    if (UiSystem* s = ui_system()) s->set_focus(nullptr);
    if (text_input_available()) SDL_StopTextInput();
    refresh_display();
    if (submit) invoke_all(on_end_edit);
}

// Switching the field off gives up the keyboard without running on_end_edit.
void InputField::on_disable() { blur(false); }

bool InputField::accepts(char32_t cp) const {
    bool digit = cp >= U'0' && cp <= U'9';
    if (content_type == "integer") return digit || (cp == U'-' && text.empty());
    if (content_type == "decimal")
        return digit || (cp == U'-' && text.empty()) || (cp == U'.' && text.find('.') == std::string::npos);
    if (content_type == "alphanumeric") return digit || (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
    return cp >= 0x20 && cp != 0x7f;
}

void InputField::process_keys() {
    if (!focused_) return;
    const Input& in = input();
    // Works in code points, so the limit counts characters and backspace removes a whole
    // multi-byte one.
    std::u32string now = utf8_decode(text);
    bool changed = false;
    for (char32_t cp : utf8_decode(in.text_input())) {
        if (character_limit > 0 && int(now.size()) >= character_limit) break;
        if (!accepts(cp)) continue;
        now.push_back(cp);
        // Must grow inside the loop because accepts reads it: "1.2.3" arriving in one batch in a
        // decimal field becomes "1.23".
        text += utf8_encode(cp);
        changed = true;
    }
    if (in.key_down("backspace") && !now.empty()) {
        now.pop_back();
        text.clear();
        for (char32_t cp : now) text += utf8_encode(cp);
        changed = true;
    }
    if (changed) refresh_display();
    // Comes after the typed text, so on_end_edit sees characters that arrived in the same call.
    if (in.key_down("return") || in.key_down("keypad_enter")) blur(true);
    else if (in.key_down("escape")) blur(false);
}

void InputField::refresh_display() {
    if (Text* t = text_component.get()) {
        t->text = text;
        t->caret = focused_;
    }
    if (Object* p = placeholder.get()) {
        bool show = text.empty() && !focused_;
        if (p->active_self() != show) p->set_active(show);
    }
}

ENGINE_COMPONENT(Selectable, interactable, transition, target_graphic, normal_color, highlighted_color, pressed_color,
                 disabled_color)
ENGINE_COMPONENT(Button, on_click)
ENGINE_COMPONENT_BASE(Button, Selectable)
ENGINE_COMPONENT(InputField, text, text_component, placeholder, character_limit, content_type, on_end_edit)
ENGINE_COMPONENT_BASE(InputField, Selectable)
ENGINE_METHODS(Button, click)
ENGINE_METHODS(InputField, focus)

}  // namespace engine
