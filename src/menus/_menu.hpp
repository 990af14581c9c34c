#pragma once
// The menu's controller. Its statics outlive every scene: the saved
// progress, the scene the loading scene goes to next, the level being
// played, and the menu's wish to open straight on the level select. Levels
// read and write them.
//
// For now it holds those statics and the camera shake the levels use; the
// menu's own behaviour comes with the menu.
#include <string>
#include <vector>

#include "engine/core/component.hpp"

class _menu : public engine::Component {
public:
    static bool ukaz_hned_levelky;           // open straight on the level select (every level sets it)
    static float zmena_decibelov_sound_fx;   // dB added to the effects volume
    static float zmena_decibelov_music;      // dB added to the music volume
    static std::string scena_po_medziscene;  // the scene the loading scene loads next
    static int hrana_levelka;                // the level being played, 1..32; 0 = not chosen in the menu
    static int levelka;                      // highest unlocked level, 1..32
    static int typ;                          // kept with the progress; nothing reads it
    static std::vector<int> pole_hviezdy;    // best stars of level i at i - 1
    static std::vector<int> pole_score;      // best score of level i at i - 1

    // Shakes the main camera for `trvanie` seconds by `sila` units.
    static void zemetrasenie(float trvanie, float sila);
};
