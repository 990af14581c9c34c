#pragma once
// The level controller, on the main camera. Owns the goal, the goal counters,
// the HUD texts and prompts, pause, restart, continue, success and failure.
// The level-wide state other scripts read and change lives in its statics, so
// exactly one level is in play at a time.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class _game : public engine::Component {
public:
    // Copied from the day's row of the level table.
    bool level_eaten = true;
    bool level_destroyed = false;
    bool boss_level = false;
    int vlastne_to_eat = 0;
    int vlastne_to_destroy = 0;
    int pozadie = 1;

    static bool well_done_vybehlo;   // the level-complete sequence has begun
    static bool failed_vybehlo;      // the failure panel has been shown
    static int pocet_eaten;          // people eaten in this level
    static int pocet_destroyed;      // counted wrecks in this level
    static int to_eat;               // eat goal
    static int to_destroy;           // destroy goal
    static bool options_menu_prislo; // the pause menu is open

    int score_level = 0;

    // Created before every other component of its scene: resets the level
    // statics and seeds the per-level variety of people and vehicles.
    void awake() override;

    void preber_vlastnosti_levelky();
};
