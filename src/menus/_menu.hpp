#pragma once
// The menu's controller. Its statics outlive every scene: the saved
// progress, the scene the loading scene goes to next, the level being
// played, and the menu's wish to open straight on the level select. Levels
// read and write them.
//
// For now it holds those statics, the saved progress and the camera shake
// the levels use; the menu's own behaviour comes with the menu.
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

    // ---- saved progress ---------------------------------------------------
    // The progress lives in the store under "zubrin_levelka", "zubrin_typ",
    // "zubrin_pole_hviezdy" and "zubrin_pole_score"; the two arrays as Base64
    // text of a block: byte 1 (an array of 32-bit integers), then each element
    // as a little-endian int32. What is read back is made safe to index: the
    // unlocked level is kept to 1..32 and an array that is missing, damaged or
    // short loads as 32 zeros (after its error is logged); a longer one keeps
    // its first 32, and entries no game could have written (negative scores,
    // more than 3 stars) are kept to what one could.
    static constexpr int kPocetLevelov = 32;

    // Writes the four keys, in that order, and commits the store.
    static void uloz_hru();
    // Reads the four keys into the statics.
    static void nacitaj_hru();
    // The very first run saves the starting values first; then loads.
    void prve_nacitanie();
    // Sums over all 32 levels, added up wide and kept to the int range, so a
    // doctored store cannot wrap a total round to a negative number.
    static int total_score();
    static int total_stars();
    // Erases the whole store, forgets the progress in memory too, and
    // leaves through the loading scene for a scene that does not exist
    // ("chyba"), which brings the player back to a fresh menu.
    void delete_playerprefs();

    // The integer-array format, by key.
    static void uloz_pole(const std::string& kluc, const std::vector<int>& pole);
    // Exactly what is stored: empty when the key is missing, or when the
    // text is not an array of 32-bit integers (logged).
    static std::vector<int> nacitaj_pole(const std::string& kluc);
};
