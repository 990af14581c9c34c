#pragma once
// A persistent on-screen debug log: a box at (210, 10) from the top-left of
// the screen showing `_moje::log_str` in white, word-wrapped, in a font that
// grows with the screen (10 pixels per 800 of width). A second copy
// destroys itself. `_moje::log` makes one when it is first needed.
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

class log_skript : public engine::Component {
public:
    std::string style = "box";  // "box": a dark box behind the text; anything else: the text alone
    engine::Vec2 size{0, 0};    // the box in screen pixels; 0: to the screen's right and bottom edges

    static engine::Handle<log_skript> playerInstance;

    void awake() override;
    void update() override;

private:
    engine::ObjRef box_;
    engine::ObjRef text_;
};
