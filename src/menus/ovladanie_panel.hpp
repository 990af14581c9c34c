#pragma once
// The controls panel inside the options: a row per slot of klavesy (each
// row's object is named by the slot's id, its child "klavesa" shows the
// bound key). A click on a row waits for the next key (a pad slot: the next
// pad button) and binds it; a clash swaps the two rows. "reset" goes back to
// the defaults. While it waits, and on the frame it binds, the menu reads no
// key commands (zachytava), so binding escape does not also close the panel.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class ovladanie_panel : public engine::Component {
public:
    std::string caka;  // the slot waiting for a key ("" none)
    engine::ObjRef skry;  // hidden while the panel is open (the button that opens it)

    void start() override;
    void update() override;
    void on_disable() override;

    void otvor();
    void zavri();
    void obnov();
    void vyber(engine::Object* riadok);
    void ukaz_klavesy();

    static bool zachytava();

private:
    static long zachytene_v_;  // the frame a key was taken
};
