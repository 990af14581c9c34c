#pragma once
// The level-complete screen, on the panel "Canvas/well_done". The controller
// opens it once when the level is won: it names the result by the stars
// collected, flies those stars in, counts the time bonus into the shown
// score, offers the buttons, and records the result in the saved progress.
//
// Hidden from the level's start (it hides itself when it first becomes
// active) -> opened -> stars fly in 0.4 s later, 0.26 s apart -> the count-up
// 0.5 s after the last star lands (one tick per 0.02 s, at most one a frame)
// -> the buttons. The result is recorded the moment the panel opens, before
// any animation, so pressing a button early changes nothing recorded. Each
// tick moves five seconds of bonus (the rest, at the end) into the shown
// score at `nasobok` points a second, so the count ends on the very number
// recorded, and the menu's total adds up the same numbers.
//
// The stars are counted once, when the panel opens (at most three): a star
// that pops out of a carrier afterwards changes nothing on the panel.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class PlaySound;

class well_done_skript : public engine::Component {
public:
    bool napis_new_record = false;  // the result beat the stored score of a level played before
    int nasobok = 20;               // points per second of time bonus in the stored score
    int time_pre_score = 300;       // seconds from which the time bonus counts down
    engine::Handle<engine::RectTransform> well_done;  // the panel itself
    engine::ObjRef buttons;         // its child "buttons"
    bool pocitanie_zapnute = false; // the count-up is running
    int cas_anim = 0;               // time bonus still to count
    int score_anim = 0;             // score shown
    float frekvencia_pov = 0.02f;   // seconds between two count-up ticks
    float frekvencia = 0;           // countdown to the next tick
    engine::Handle<PlaySound> ps;   // "Canvas/gramec"
    engine::Handle<engine::Text> score_txt, time_txt;
    engine::Handle<engine::Text> napis_txt1, napis_txt2;  // the title and its copy "napis_txt1/napis_txt2"
    static int pocet_hviezd;        // stars popped out in this level
    engine::Handle<engine::RectTransform> hviezda1, hviezda2, hviezda3;  // "hviezdy/hviezda01".."03"
    engine::Vec3 poloha_h1{0, 0, 0}, poloha_h2{0, 0, 0}, poloha_h3{0, 0, 0};  // each star's place on the panel
    int cinknutie = 0;              // count-up ticks, for the coin sound

    // At the level's start, while the panel is hidden: the stars wait large
    // above the panel, the buttons shrunk away.
    void start() override;
    // The count-up.
    void update() override;

    // Opens the panel and runs everything below (called once by the controller).
    void well_done_prid();
    void hviezdy_prid();
    void zapni_pocitanie();
    void animuj_pocitanie();
    void ukaz_buttons();
    void zapis_score();

    // The title for a number of stars.
    static std::string napis_podla_hviezd(int hviezdy);

private:
    void pristala_hviezda(int i);

    int hviezdy_ = 0;  // the stars as counted when the panel opened (0..3)
};
