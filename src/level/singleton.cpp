/*
 * Settles in awake which copy lives on, and only that copy goes on to bind the on-screen text in
 * start. The log's state is static, so log can be called without an instance and quietly drops
 * lines while there is no text to show them.
 */
#include "level/singleton.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/text.hpp"

bool singleton::logicko_zapnute = false;
engine::Handle<singleton> singleton::playerInstance;
engine::Handle<engine::Text> singleton::logicko;
int singleton::pocet_riadkov = 0;

void singleton::awake() {
    // The second test lets the surviving copy pass if it is the one already registered.
    if (playerInstance && playerInstance.get() != this) {
        engine::destroy(object());
        return;
    }
    playerInstance = this;
    engine::get().dont_destroy_on_load(object());
    engine::screen::set_keep_awake(true);
    engine::log::set_enabled(false);
}

void singleton::start() {
    // A surplus copy may still get here before its destruction takes effect; it must not bind the
    // shared text to its own canvas or reset the line count.
    if (playerInstance.get() != this) return;
    engine::Object* t = go().find("Canvas_singleton/logicko");
    if (!t) t = engine::find_any("Canvas_singleton/logicko");
    logicko = t ? t->get_component<engine::Text>() : nullptr;
    if (!logicko) return;
    logicko->text = ">>>\n";
    logicko->text.clear();
    pocet_riadkov = 0;
    if (!logicko_zapnute) logicko->go().set_active(false);
}

void singleton::update() {
    if (!engine::input().key_down("f")) return;
    engine::screen::toggle_fullscreen();
    engine::log::info(std::string("fullScreen: ") + (engine::screen::fullscreen() ? "true" : "false"));
}

void singleton::log(const std::string& str) {
    if (!logicko_zapnute || !logicko || !logicko->go().active_in_hierarchy()) return;
    std::string& t = logicko->text;
    t += str + "\n";
    // The eleventh line brings the count to 11, so the text up to and including the first line
    // break is cut and the count goes back to 10.
    if (++pocet_riadkov > 10) {
        size_t nl = t.find('\n');
        t.erase(0, nl == std::string::npos ? t.size() : nl + 1);
        pocet_riadkov = 10;
    }
}

ENGINE_COMPONENT(singleton)
ENGINE_STATICS(singleton, logicko_zapnute, playerInstance, logicko, pocet_riadkov)
