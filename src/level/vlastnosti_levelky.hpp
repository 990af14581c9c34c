#pragma once
// One row of the level table: what a day asks of the player.
// A plain value, built in code; scenes never carry it.
struct vlastnosti_levelky {
    bool level_eaten = true;       // the goal counts eaten people
    bool level_destroyed = false;  // the goal counts destroyed vehicles
    bool boss_level = false;       // ends as complete the moment the goal is met
    int vlastne_to_eat = 0;        // fixed eat goal; 0 = every person placed in the level
    int vlastne_to_destroy = 0;    // fixed destroy goal; 0 = every counted vehicle
    int pozadie = 3;               // background: child "pozadie0" + number of "pozadie_camera"
};
