#pragma once
// The level controller, on the main camera beside the level table and the
// camera script. It owns the day's goal and its counters, the HUD texts, the
// prompt boxes and the lightning, the decision to send the rex to the finish
// or to end a boss level at once, success and failure, the pause menu,
// restart and continue, the background, and the hand-over to the next scene.
// The pause menu offers resume, restart, the menu (through the loading scene,
// like continue) and quit, which asks "QUIT THE GAME?" once before it closes
// the program; escape or P answers no.
// The level-wide state other scripts read and change lives in its statics,
// so exactly one level is in play at a time.
//
// A level runs: playing -> (paused <-> playing) -> complete or failed ->
// the next scene (continue or restart). Success is refused once failure has
// run and failure once success has; the counters only grow. The statics are
// reset when the next level's controller is created, not when a level ends.
//
// A scene without the rex ("trex") plays on: the controller's sandbox has
// none. The complete screen is `well_done_skript` on "Canvas/well_done". The
// cursor script (`set_cursor`) and the rex's weapon bars are reached by their
// registered names and operations, so a level plays before those parts of
// the game exist. A scene without the touch controls ("ovladanie") is played
// with keys and mouse.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class RectTransform;
class SceneLoad;
class Text;
}  // namespace engine
class PlaySound;
class dino_controller;

class _game : public engine::Component {
public:
    // Copied from the day's row of the level table.
    bool level_eaten = true;
    bool level_destroyed = false;
    bool boss_level = false;
    int vlastne_to_eat = 0;      // fixed eat goal; 0 = every person placed
    int vlastne_to_destroy = 0;  // fixed destroy goal; 0 = every counted vehicle
    int pozadie = 1;             // background number

    engine::Handle<PlaySound> ps;                   // "Canvas/gramec"
    engine::Handle<engine::RectTransform> zakrytie;     // the cover "Canvas_zakrytie/zakrytie"
    engine::Handle<engine::RectTransform> options_menu; // the pause menu
    engine::Handle<engine::RectTransform> options_poz;  // its dimmed backdrop "options_pozadie"
    engine::Handle<engine::RectTransform> failed;       // the failure panel "Canvas/failed"
    engine::Handle<engine::RectTransform> koniec_otazka; // "Quit the game?" over the pause menu

    static bool well_done_vybehlo;   // the level-complete sequence has begun
    static bool failed_vybehlo;      // the failure panel has been shown

    engine::Handle<engine::Text> eaten_txt;  // "Canvas/scalovacka/eaten_txt"
    engine::Handle<engine::Text> level_txt;  // "Canvas/scalovacka/level_txt"
    engine::Handle<engine::Text> score_txt;  // "Canvas/score_txt", hidden until the first score

    static int pocet_eaten;          // people eaten in this level
    static int pocet_destroyed;      // counted wrecks in this level
    static int to_eat;               // eat goal
    static int to_destroy;           // destroy goal
    static bool options_menu_prislo; // the pause menu is open

    engine::Handle<dino_controller> dc;  // the rex on "trex"; none in a sandbox without it
    int score_level = 0;
    engine::ObjRef vzor_skore;       // the score pop-up template "zdroje/skore_obj"
    engine::ObjRef bordel;           // where spawned things go
    engine::ObjRef textbox_left;     // "Canvas/textboxy/textbox_left", its text and arrow "sipka"
    engine::ObjRef textbox_right;
    engine::ObjRef ovladanie;        // the touch controls; none without them
    bool go_to_the_finish_ukazane = false;  // the goal prompt was given (or the boss level ended)
    std::shared_ptr<engine::SceneLoad> ao;  // the next scene loading in the background, held back
    float cas_posledneho_score = 0;  // seconds since the level loaded, at the last score
    int hodnota2 = 0;                // the last (chained) score

    // Created before every other component of its scene: resets the level
    // statics and seeds the per-level variety of people and vehicles.
    void awake() override;
    // Finds the HUD, fades the cover out, starts the music; 0.3 s later the
    // first goal check.
    void start() override;
    // The texts and the goal every 30th frame; the keys.
    void update() override;
    // The game went to the background (or lost the focus): the pause menu
    // opens, so on the way back play, tweens and music wait for the player.
    void on_application_pause(bool paused) override;

    // Points for the player. Scores less than a second apart chain: three
    // 250s in a row pay 250, 500 and 750. `visible` pops the amount up at (x, y).
    void pridaj_score(int hodnota, float poloha_x, float poloha_y, bool visible);
    // Ends the level as completed (once; never after a failure).
    void zavolaj_well_done();
    // Ends the level as failed with the reason shown (never after success).
    void failed_prid(std::string dovod);
    // A prompt in the right or the left box, with its arrow and a sound;
    // it fades after 3.5 s.
    void ukaz_textbox(std::string text, bool pravy, bool ukaz_sipku, std::string zvuk);
    // The lightning flash over the screen.
    void ukaz_blesk();
    // Refreshes the HUD texts and checks the goal.
    void aktualizuj_texty_game();
    // Copies the day's row of the level table (called by the table once it is built).
    void preber_vlastnosti_levelky();

    // Buttons.
    void continue_btn_click();  // level complete: back to the menu
    void restart_btn_click();   // play the level again
    void options_menu_prid();   // pause (refused in the first 2 s)
    void options_menu_odid();   // resume
    void koniec_otazka_prid();  // pause menu's quit: asks once before leaving the game
    void koniec_otazka_odid();  // no (or escape): back to the pause menu
    void exituj();              // quit the application
    // Debugging: every rigid body can be dragged with the mouse.
    void aplikuj_mouse_jointy();

    // The level's music by the day: odd days one piece, even days the other.
    static std::string hudba_levelu();

private:
    void nastav_pozadie();
    void vypni_ovladanie_dina();
    void otvor_pauzu();  // the pause menu, without the guard of the first 2 s
    void zastav_hru();
    void spusti_hru();
    void nacitaj_na_pozadi(const std::string& scena);
    void spusti_nacitanu_scenu();
    // The rex's life (a scene without the rex counts as alive, 100).
    float zivot_dina() const;
    void zavolaj_dina(const char* operacia);
    void nastav_tlacidla(bool zapnute);
    bool otazka_otvorena() const;  // "Quit the game?" is up

    bool pripravene_ = false;           // the set-up 0.3 s after the start has run
    engine::tween::Id intro_fade_ = 0;  // the cover's fade-out at the start
    bool odchadzam_ = false;            // the scene change has begun
    bool zakryte_ = false;              // and the cover is fully in
    bool priamo_ = false;               // loading the next scene itself (no loading scene in the build)
    std::string ciel_;                  // and which
};
