#pragma once
// Components used only by test fixture scenes (tests/scenes). They are linked
// into the game too, so fixtures can be run with the game's command line.
#include <string>
#include <vector>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace fixture {

// Every lifecycle call as "label:event", in the order they happened.
std::vector<std::string>& lifecycle_log();

class test_lifecycle : public engine::Component {
public:
    std::string label = "?";
    bool log_frames = false;    // also log fixed / update / late calls
    bool disable_self_in_awake = false;
    bool deactivate_in_start = false;

    void awake() override;
    void on_enable() override;
    void start() override;
    void fixed_update() override;
    void update() override;
    void late_update() override;
    void on_disable() override;
    void on_destroy() override;

    void ping();
    void ping_with(std::string s);
};

// Runs before every other class of the fixtures.
class test_lifecycle_early : public test_lifecycle {};
// Runs after every other class of the fixtures.
class test_lifecycle_late : public test_lifecycle {};

// Moves by the keyboard axes every fixed step, jumps on space, draws from the
// game's random generator: a small deterministic actor for replay tests.
class test_mover : public engine::Component {
public:
    float speed = 3;
    float jump = 5;
    engine::Vec2 velocity{0, 0};
    int steps = 0;
    int draws = 0;
    float last_draw = 0;

    void fixed_update() override;
    void update() override;
};

// Copies `vzor` under `parent` every `every` frames and destroys each copy
// after `lifetime` seconds.
class test_spawner : public engine::Component {
public:
    engine::ObjRef vzor;
    engine::ObjRef parent;
    int every = 10;
    float lifetime = 0.5f;
    int spawned = 0;

    void update() override;
};

// Asks the window for new sizes at given frames (nothing headless, where the
// replayed script resizes the game's screen instead) and notes every screen
// size the game saw, with the frame it first saw it: for resize replays.
class test_screen_probe : public engine::Component {
public:
    std::vector<int> resize_at;           // frames
    std::vector<engine::Vec2> resize_to;  // window sizes, pixels
    std::vector<engine::Vec3> seen;       // (width, height, frame)
    bool touch_screen = false;            // what the game was told, last frame

    void update() override;
};

// At frame `halt_at` logs "test_halter: frame N" and, in a window, tells the
// app the window lost focus (and, with `close_too`, that it was closed), so
// the loop halts. At quit it notes the frame in the store: a quit that went
// through the orderly shutdown leaves "test_halter_quit" in the data dir.
class test_halter : public engine::Component {
public:
    int halt_at = 10;
    bool close_too = false;

    void update() override;
    void on_application_quit() override;
};

// Holds one field of each kind, for the loader, the dump and copies.
class test_refs : public engine::Component {
public:
    engine::ObjRef target;
    engine::Handle<test_lifecycle> partner;
    std::vector<engine::ObjRef> targets;
    engine::SpriteRef sprite;
    std::vector<std::vector<int>> table;
    int count = 7;
    float amount = 1.5f;
    bool flag = false;
    std::string text = "ahoj";
    engine::Vec2 offset{0, 0};
    engine::Vec3 where{0, 0, 0};
    engine::Color tint;
    std::vector<float> values;
};

}  // namespace fixture
