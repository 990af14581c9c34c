#pragma once
// The menu's controller. Its statics outlive every scene: the saved
// progress, the scene the loading scene goes to next, the level being
// played, and the menu's wish to open straight on the level select. Levels
// read and write them.
//
// On the menu's main camera it runs the menu scene "_menu": the title with
// its three buttons flying in, the options and how-to-play panels, the level
// select (pages of four days, the unlocked ones clickable, each with its best
// stars), the totals, the hidden developer panel and the hand-over to the
// loading scene. Every entry into the menu rebuilds all of it from the
// statics. The menu runs: title -> (options <-> title) -> (how to play <->
// title) -> level select -> scene change; the options panel can open over
// the level select too, and closing it there leaves the title away.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class RectTransform;
class SceneLoad;
class Text;
}  // namespace engine
class PlaySound;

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

    // Shakes the main camera for `trvanie` seconds by `sila` units (not at
    // all while the player has switched screen shake off).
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

    // Writes the four keys, in that order, and commits the store; true once
    // they are on the disk (only then does the log say the game is saved).
    static bool uloz_hru();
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

    // ---- the menu scene -----------------------------------------------------
    float pauza = 0.24f;                                 // step of the title animation, s
    engine::Handle<PlaySound> ps;                        // "Canvas/gramec"
    engine::Handle<engine::RectTransform> tit1;          // the title "titulok"
    engine::Handle<engine::RectTransform> play1;         // "play_btn"
    engine::Handle<engine::RectTransform> options1;      // "options_btn"
    engine::Handle<engine::RectTransform> how1;          // "how_btn"
    engine::Handle<engine::RectTransform> zakrytie;      // the cover "Canvas_zakrytie/zakrytie"
    engine::Handle<engine::RectTransform> levelky;       // the level select "Canvas/levelky"
    engine::Handle<engine::RectTransform> options_menu;  // "options_menu"
    engine::Handle<engine::RectTransform> options_poz;   // its backdrop "options_pozadie"
    engine::Handle<engine::RectTransform> how_menu;      // "how_menu"
    engine::Handle<engine::RectTransform> how_poz;       // its backdrop "how_pozadie"
    engine::Handle<engine::Text> total_score_txt;        // "levelky/total_score"
    engine::Handle<engine::Text> total_stars_txt;        // "levelky/total_stars"
    std::vector<engine::ObjRef> pole_lev_btns;           // the level buttons in scene order
    int cheat_clicked = 0;                               // taps on the hidden developer spot
    engine::Handle<engine::RectTransform> cheat_menu;    // "Canvas/cheat_menu"
    bool options_menu_prislo = false;                    // the options panel is open
    bool levelky_ukazane = false;                        // the level select is shown
    std::shared_ptr<engine::SceneLoad> ao;               // the loading scene, held back

    void start() override;
    // Escape or P: the options panel; space in the level select: the newest day.
    void update() override;

    // Buttons.
    void play_btn_click();
    void back_btn_click();
    void lev_btn_click(engine::Object* go);
    void options_menu_prid();
    void options_menu_odid();
    void how_menu_prid();
    void how_menu_odid();
    void cheat_click();
    void cheat_menu_odid();
    void unlock_all_levels();
    void muteMusic();
    void unMuteMusic();
    void exituj();

    // The title's moves.
    void menu_prid();
    void menu_prid_potichu();
    void menu_odid();
    void menu_odid_potichu();
    // The level select.
    void levelky_prid();
    void levelky_odid();
    // A day whose scene the build does not have yet is shown locked, with
    // "SOON" under its lock, however far the player has come.
    void nastav_levelky();
    // The newest unlocked day the build has.
    void space_btn_goto_level();
    // Covers the screen, then lets the loading scene in.
    void spusti_nacitanu_scenu();

private:
    void zahraj_hudbu();
    void zatras_pozadie();
    void nastav_bodky();
    bool pise_sa() const;
    // The small notice "Canvas/oznam_ukladania" is up while the store cannot
    // save (another run holds it, or a commit failed), saying which.
    void ukaz_oznam_ukladania();

    bool odchadzam_ = false;  // the scene change has begun
    bool zakryte_ = false;    // and the cover is fully in
    bool priamo_ = false;     // no loading scene in the build: the next scene loads here
    std::string ciel_;        // and which
    int strana_bodiek_ = -1;  // the page the page dots show
    engine::ObjRef oznam_;    // the notice that progress is not being saved
};
