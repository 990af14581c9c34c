#pragma once
// A persistent debugging object: kept across scene loads (a second copy
// destroys itself), keeps the screen awake, silences the engine's own
// chatter, toggles full screen with F, and shows an on-screen log of the last
// ten lines in its text "Canvas_singleton/logicko" when that log is on.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
}

class singleton : public engine::Component {
public:
    static bool logicko_zapnute;               // the on-screen log is wanted
    static engine::Handle<singleton> playerInstance;
    static engine::Handle<engine::Text> logicko;  // the on-screen log's text
    static int pocet_riadkov;                  // lines it shows

    void awake() override;
    void start() override;
    void update() override;

    // Appends a line to the on-screen log while it is on and shown; past ten
    // lines the oldest goes.
    static void log(const std::string& str);
};
