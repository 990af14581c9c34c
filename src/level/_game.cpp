#include "level/_game.hpp"

#include <sstream>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/_ovladanie.hpp"
#include "level/mouse_joint.hpp"
#include "level/PlaySound.hpp"
#include "level/_moje.hpp"
#include "level/vlastnosti_leveliek_skript.hpp"
#include "level/well_done_skript.hpp"
#include "menus/_menu.hpp"
#include "menus/player_prefs.hpp"
#include "menus/preloader_skript.hpp"
#include "people/nastav_panka_skript.hpp"
#include "rex/dino_controller.hpp"

bool _game::well_done_vybehlo = false;
bool _game::failed_vybehlo = false;
int _game::pocet_eaten = 0;
int _game::pocet_destroyed = 0;
int _game::to_eat = 0;
int _game::to_destroy = 0;
bool _game::options_menu_prislo = false;

namespace {

// The loading scene between the menu and the levels.
constexpr const char* kMedziscena = "_scene_medzi";
// Where the pause menu waits, off the screen, while it is closed.
constexpr float kSkryteX = -1600;
// The pop-up "+250" goes once it has risen and faded.
constexpr double kTrvaniePopupu = 2.0;

template <class T> engine::Handle<T> najdi(const char* cesta) {
    engine::Object* o = engine::find_any(cesta);
    return o ? o->get_component<T>() : nullptr;
}

std::string cislo(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The day, three characters after "level" in the scene's name.
int den() { return _moje::levelka_podla_sceny(); }

void posun_x(engine::RectTransform& r, float x) { r.set_anchored_position({x, r.anchored_position.y}); }

}  // namespace

void _game::awake() {
    pocet_eaten = 0;
    pocet_destroyed = 0;
    to_eat = 0;
    to_destroy = 0;
    // Each day dresses its people from its own rows of the look tables.
    const int L = den();
    nastav_panka_skript::poradove_cislo_panka = -50;
    nastav_panka_skript::poradove_clovek = (4 * L) % 18;
    nastav_panka_skript::poradove_policajt = (3 * L) % 18;
    nastav_panka_skript::poradove_robos = (3 * L) % 6;
}

std::string _game::hudba_levelu() { return den() % 2 == 1 ? "melodia2_1" : "melodia2_2"; }

void _game::start() {
    ps = najdi<PlaySound>("Canvas/gramec");
    zakrytie = najdi<engine::RectTransform>("Canvas_zakrytie/zakrytie");
    options_menu = najdi<engine::RectTransform>("Canvas/options_menu");
    options_poz = najdi<engine::RectTransform>("Canvas/options_menu/options_pozadie");
    failed = najdi<engine::RectTransform>("Canvas/failed");
    koniec_otazka = najdi<engine::RectTransform>("Canvas/options_menu/koniec_otazka");
    eaten_txt = najdi<engine::Text>("Canvas/scalovacka/eaten_txt");
    level_txt = najdi<engine::Text>("Canvas/scalovacka/level_txt");
    score_txt = najdi<engine::Text>("Canvas/score_txt");
    if (engine::Object* trex = engine::find("trex")) dc = trex->get_component<dino_controller>();
    if (engine::Object* zdroje = engine::find_any("zdroje")) vzor_skore = zdroje->child("skore_obj");
    bordel = engine::find_any("bordel");
    textbox_left = engine::find_any("Canvas/textboxy/textbox_left");
    textbox_right = engine::find_any("Canvas/textboxy/textbox_right");
    ovladanie = engine::find_any("ovladanie");

    // The prompt boxes wait unseen until they have something to say.
    for (engine::Object* box : {textbox_left.get(), textbox_right.get()})
        if (box) engine::set_graphic_alpha(*box, 0, true);

    well_done_vybehlo = false;
    failed_vybehlo = false;
    options_menu_prislo = false;
    _menu::ukaz_hned_levelky = true;
    if (score_txt) score_txt->go().set_active(false);

    if (zakrytie) {
        engine::Object& z = zakrytie->go();
        z.set_active(true);
        engine::set_graphic_alpha(z, 1, false);
        intro_fade_ = engine::tween::alpha(z, 0, 2)
                          .delay(0.6)
                          .bind(*this)
                          .on_complete([this] {
                              intro_fade_ = 0;
                              if (zakrytie) zakrytie->go().set_active(false);
                              if (!ao && engine::get().scene_exists(kMedziscena)) nacitaj_na_pozadi(kMedziscena);
                          });
    }

    engine::tween::after(
        0.3,
        [this] {
            if (options_menu && !options_menu_prislo) options_menu->go().set_active(false);
            // A failure in the first moments keeps its panel.
            if (failed && !failed_vybehlo) failed->go().set_active(false);
            pripravene_ = true;
            aktualizuj_texty_game();
        },
        *this);

    if (ps) ps->zahraj(hudba_levelu());
}

void _game::update() {
    // The frame counter is the program's, so a 30th frame can fall in the
    // level's first moments: the first check waits for the set-up at 0.3 s.
    if (pripravene_ && engine::time().frame_count() % 30 == 0 && !well_done_vybehlo && !failed_vybehlo)
        aktualizuj_texty_game();

    auto& in = engine::input();
    if (in.key_down("space")) {
        if (well_done_vybehlo) continue_btn_click();
        else if (failed_vybehlo) restart_btn_click();
    }
    if (in.key_down("escape") || in.key_down("p")) {
        if (otazka_otvorena()) koniec_otazka_odid();
        else if (options_menu_prislo) options_menu_odid();
        else options_menu_prid();
    }
    if (in.key_down("r")) restart_btn_click();

    // The scene changes once the cover is in (and the loading scene is ready).
    if (odchadzam_ && zakryte_) preloader_skript::pusti_dalej(priamo_, ciel_, ao);
}

void _game::aktualizuj_texty_game() {
    if (vlastne_to_destroy != 0) to_destroy = vlastne_to_destroy;
    if (vlastne_to_eat != 0) to_eat = vlastne_to_eat;

    if (level_txt) level_txt->text = "day " + std::to_string(den());
    const char* oddelovac = "<size=50%> <size=100%>:<size=50%> <size=100%>";
    if (eaten_txt) {
        if (!level_destroyed)
            eaten_txt->text = "eaten " + std::to_string(pocet_eaten) + oddelovac + std::to_string(to_eat);
        else
            eaten_txt->text = "destroyed " + std::to_string(pocet_destroyed) + oddelovac + std::to_string(to_destroy);
    }

    if (go_to_the_finish_ukazane) return;
    // Once the level has ended nothing more is prompted.
    if (well_done_vybehlo || failed_vybehlo) return;

    // "At least", not "equal": checks come every 30th frame, and a count can
    // pass its goal in between (one blast, two wrecks; people from above the
    // top border eaten too), which must still prompt and end boss levels.
    if (!level_destroyed) {
        if (pocet_eaten >= to_eat) {
            go_to_the_finish_ukazane = true;
            engine::log::info("go to pretoze pocet_eaten == to_eat");
            ukaz_textbox("GO TO THE \nFINISH", true, true, "blesk");
        }
    } else if (pocet_destroyed >= to_destroy) {
        go_to_the_finish_ukazane = true;
        if (boss_level) {
            engine::log::info("zavolaj well_done pretoze boss_level== true && pocet_destroyed == to_destroy");
            zavolaj_well_done();
        } else {
            engine::log::info("go to pretoze pocet_destroyed == to_destroy");
            ukaz_textbox("GO TO THE \nFINISH", true, true, "blesk");
        }
    }
    if (level_eaten && boss_level && pocet_eaten >= to_eat) {
        engine::log::info("zavolaj well_done pretoze boss_level== true && pocet_eaten == to_eat");
        zavolaj_well_done();
    }
}

void _game::pridaj_score(int hodnota, float poloha_x, float poloha_y, bool visible) {
    const double teraz = engine::time().time_since_level_load();
    // The stored time is a float: a millisecond's grace lets a gap of exactly
    // one second start a new chain however long the level has run.
    if (teraz - double(cas_posledneho_score) < 1.0 - 1e-3)
        hodnota += hodnota2;
    hodnota2 = hodnota;
    cas_posledneho_score = float(teraz);
    score_level += hodnota2;
    if (score_txt) {
        score_txt->go().set_active(true);
        score_txt->text = "SCORE: " + std::to_string(score_level);
    }
    if (!visible || !vzor_skore) return;
    engine::Object* kopia = engine::get().instantiate(*vzor_skore, {poloha_x, poloha_y, 0}, {0, 0, 0}, bordel.get());
    if (engine::Object* anim = kopia->child("skore_anim")) engine::set_text(*anim, "+" + std::to_string(hodnota2));
    kopia->set_active(true);
    engine::destroy(kopia, kTrvaniePopupu);
}

void _game::ukaz_textbox(std::string text, bool pravy, bool ukaz_sipku, std::string zvuk) {
    engine::Object* box = pravy ? textbox_right.get() : textbox_left.get();
    engine::Object* iny = pravy ? textbox_left.get() : textbox_right.get();
    if (iny) iny->set_active(false);
    if (!box) return;
    box->set_active(true);
    engine::Object* sipka = box->child("sipka");
    engine::tween::cancel(*box);
    if (sipka) engine::tween::cancel(*sipka);

    // The box's plate comes and goes with its text.
    auto* napis = box->get_component<engine::Text>();
    auto* doska = box->get_component<engine::Image>();
    if (napis) {
        napis->text = text;
        napis->color.a = 1;
    }
    if (doska) doska->color.a = 1;
    if (ukaz_sipku && sipka) engine::set_graphic_alpha(*sipka, 1, true);

    box->set_local_scale({4, 4, 1});
    engine::tween::scale(*box, 1, 0.15);

    if (!zvuk.empty()) {
        if (ps) ps->zahraj_shot(zvuk);
        _moje::zatras(0);
        if (zvuk == "blesk") ukaz_blesk();
    }

    if (napis) engine::tween::alpha(*napis, 0, 1).delay(3.5);
    if (doska) engine::tween::alpha(*doska, 0, 1).delay(3.5);
    if (sipka && sipka->get_component<engine::Graphic>()) engine::tween::alpha(*sipka, 0, 1).delay(3.5);
}

void _game::ukaz_blesk() {
    _moje::zatras(2);
    if (ps) ps->zahraj_shot("potlesk1");
    engine::Object* b = engine::find_any("Canvas/blesk");
    // Without flashes (an option for the light-sensitive) the thunder is only heard.
    if (!b || !player_prefs::zapnute(player_prefs::kBlesky)) return;
    // Three flickers: on at 0, 0.16 and 0.32 s, each for 0.08 s.
    b->set_active(true);
    engine::ObjRef blesk = b;
    for (int i = 1; i < 6; ++i)
        engine::tween::after(
            0.08 * i,
            [blesk, on = i % 2 == 0] {
                if (blesk) blesk->set_active(on);
            },
            *this);
}

void _game::zavolaj_well_done() {
    if (well_done_vybehlo || failed_vybehlo) return;
    well_done_vybehlo = true;
    zavolaj_dina("weapon_bary_odid");
    for (engine::Object* box : {textbox_left.get(), textbox_right.get()})
        if (box) box->set_active(false);
    if (eaten_txt) eaten_txt->go().set_active(false);
    if (level_txt) level_txt->go().set_active(false);
    _menu::zemetrasenie(0.4f, 0.12f);
    engine::tween::after(
        0.3,
        [this] {
            if (!ps) return;
            ps->zastav(hudba_levelu());
            ps->zahraj(_menu::hrana_levelka % 3 == 0 ? "melodia3_1" : "melodia3_2");
        },
        *this);
    if (engine::Object* wd = engine::find_any("Canvas/well_done"))
        if (auto* s = wd->get_component<well_done_skript>()) s->well_done_prid();
    vypni_ovladanie_dina();
    if (ps) {
        ps->zahraj_shot("potlesk1");
        ps->zahraj_shot("svih3");
    }
}

void _game::failed_prid(std::string dovod) {
    if (well_done_vybehlo) return;
    zavolaj_dina("weapon_bary_odid");
    if (score_txt) score_txt->go().set_active(false);
    if (failed)
        if (engine::Object* t = failed->go().find_descendant("dovod_failed_txt")) engine::set_text(*t, dovod);
    // The star counter sits in the top-left group.
    if (engine::Object* h = engine::find_any("Canvas/scalovacka/hviezdicky")) h->set_active(false);
    engine::log::info("failed_prid()");
    if (failed) failed->go().set_active(true);
    failed_vybehlo = true;
    if (eaten_txt) eaten_txt->go().set_active(false);
    if (failed) {
        if (engine::Object* b = failed->go().child("buttons")) {
            engine::tween::cancel(*b);
            b->set_local_scale({0, 0, 1});
            engine::tween::scale(*b, 1.6f, 0.2).delay(1.4);
        }
        engine::tween::anchored_x(failed->go(), 0, 0.75);
    }
    if (ps) ps->zahraj_shot("svih3");
    vypni_ovladanie_dina();
}

void _game::vypni_ovladanie_dina() {
    const float zivot = zivot_dina();
    engine::log::info("vypni_ovladanie_dina()    dc.zivot=" + cislo(zivot));
    auto* cam = go().get_component<Awesome2DCamera>();
    if (!cam) return;
    cam->extra_zoom = 0;
    cam->android_offset = {0, 0};
    cam->minZoom = 3;
    if (zivot <= 0) {
        engine::log::info("mrtvola");
        if (dc)
            if (engine::Object* hips = dc->go().find("trex_coll/hips_kk")) cam->target = hips;
        engine::tween::to(*cam, &Awesome2DCamera::extra_offset, {0, -1.5f}, 0.5).replace();
    } else {
        engine::log::info("nemrtvola");
        // Replacing whatever a zoom zone had started on the same offset.
        engine::tween::to(*cam, &Awesome2DCamera::extra_offset, {1.3f, 0}, 0.5).replace();
    }
}

void _game::preber_vlastnosti_levelky() {
    const int L = den();
    const int riadok = L < 100 ? L : L - 100;
    auto* tabulka = go().get_component<vlastnosti_leveliek_skript>();
    // Days without a row (0, 33 and up) keep the controller's own defaults.
    if (!tabulka || riadok < 0 || size_t(riadok) >= tabulka->vlastnost_levelky.size()) return;
    const auto& r = tabulka->vlastnost_levelky[size_t(riadok)];
    if (!r) return;
    level_eaten = r->level_eaten;
    level_destroyed = r->level_destroyed;
    boss_level = r->boss_level;
    vlastne_to_eat = r->vlastne_to_eat;
    vlastne_to_destroy = r->vlastne_to_destroy;
    pozadie = r->pozadie;
    nastav_pozadie();
}

void _game::nastav_pozadie() {
    engine::Object* pc = engine::find_any("pozadie_camera");
    if (!pc) return;
    _moje::print_orange("nastavujem pozadie: " + std::to_string(pozadie));
    const std::string meno = "pozadie0" + std::to_string(pozadie);
    for (size_t i = 0; i < pc->child_count(); ++i) pc->child(i)->set_active(pc->child(i)->name() == meno);
}

void _game::nacitaj_na_pozadi(const std::string& scena) {
    // One frame later, so the frame that asks is not slowed by the start of the load.
    engine::tween::next_frame([this, scena] { ao = engine::get().load_scene_async(scena); }, *this);
}

void _game::spusti_nacitanu_scenu() {
    if (odchadzam_) return;  // a second press of R changes nothing
    const std::string ciel = _menu::scena_po_medziscene;
    priamo_ = !engine::get().scene_exists(kMedziscena);
    // The loading scene brings the menu for a scene the build does not have;
    // without the loading scene this controller loads the scene itself.
    if (!engine::get().scene_exists(priamo_ ? ciel : preloader_skript::ciel(ciel))) {
        _moje::print_red("scene '" + ciel + "' is not in the build");
        engine::set_listener_volume(1);  // the level plays on
        return;
    }
    odchadzam_ = true;
    zakryte_ = false;
    // The intro fade must not switch the cover off while it comes in again.
    if (intro_fade_) engine::tween::cancel(intro_fade_);
    intro_fade_ = 0;
    if (priamo_) ciel_ = ciel;
    else if (!ao) ao = engine::get().load_scene_async(kMedziscena);  // asked for before the intro had started it

    if (!zakrytie) {
        zakryte_ = true;
        return;
    }
    engine::Object& z = zakrytie->go();
    // From wherever the intro left it, so a change in the first seconds does not flicker.
    if (!z.active_self()) {
        z.set_active(true);
        engine::set_graphic_alpha(z, 0, false);
    }
    engine::tween::alpha(z, 1, 0.5).bind(*this).on_complete([this] { zakryte_ = true; });
}

void _game::continue_btn_click() {
    options_menu_odid();
    engine::set_listener_volume(0);
    // Also the pause menu's way out of a day still in play: the rex stands
    // while the cover comes in.
    if (dc) dc->set_enabled(false);
    _menu::scena_po_medziscene = "_menu";
    spusti_nacitanu_scenu();
}

void _game::restart_btn_click() {
    options_menu_odid();
    engine::set_listener_volume(0);
    if (dc) dc->set_enabled(false);
    // A level opened from a file of its own (a sandbox, a test's) comes back
    // from that file; the build's levels come back by name.
    const engine::Scene& scena = engine::get().scene();
    const bool zo_suboru = !scena.file().empty() && scena.file() != engine::get().scene_path(scena.name());
    _menu::scena_po_medziscene = zo_suboru ? scena.file() : scena.name();
    spusti_nacitanu_scenu();
}

void _game::zastav_hru() {
    engine::time().set_time_scale(0);
    engine::set_listener_volume(0);
    if (dc && zivot_dina() > 0) dc->set_enabled(false);
    _moje::zastav_trasenie();
}

void _game::spusti_hru() {
    engine::time().set_time_scale(1);
    engine::set_listener_volume(1);
    if (dc && zivot_dina() > 0) dc->set_enabled(true);
}

void _game::nastav_tlacidla(bool zapnute) {
    for (const char* panel : {"Canvas/well_done/buttons", "Canvas/failed/buttons"})
        if (engine::Object* b = engine::find_any(panel)) b->set_active(zapnute);
}

void _game::on_application_pause(bool paused) {
    // A player away from the game for a while comes back to a paused day,
    // also in its first moments (when the key is still refused).
    if (paused && !options_menu_prislo && !odchadzam_) otvor_pauzu();
}

void _game::options_menu_prid() {
    if (engine::time().time_since_level_load() < 2 || odchadzam_) return;
    otvor_pauzu();
}

void _game::otvor_pauzu() {
    if (ovladanie) ovladanie->set_active(false);
    options_menu_prislo = true;
    if (options_menu) {
        options_menu->go().set_active(true);
        posun_x(*options_menu, 0);
    }
    if (options_poz) {
        engine::set_graphic_alpha(options_poz->go(), 0, false);
        engine::set_graphic_alpha(options_poz->go(), 0.5f, false);
    }
    if (koniec_otazka) koniec_otazka->go().set_active(false);
    nastav_tlacidla(false);
    zastav_hru();
}

void _game::options_menu_odid() {
    if (!well_done_vybehlo && !failed_vybehlo && ovladanie) {
        ovladanie->set_active(true);
        if (auto* o = ovladanie->get_component<_ovladanie>()) o->resetuj_joystick();
    }
    options_menu_prislo = false;
    if (koniec_otazka) koniec_otazka->go().set_active(false);
    if (options_menu) {
        posun_x(*options_menu, kSkryteX);
        options_menu->go().set_active(false);
    }
    nastav_tlacidla(true);
    // The system cursor again (the hand may have been showing over a button).
    if (engine::Component* sc = go().get_component("set_cursor"))
        if (const engine::FieldInfo* ruka = sc->class_info()->field("ruka")) ruka->set(*sc, false, nullptr);
    engine::cursor::reset();
    spusti_hru();
}

// Closing the program by accident from a pause would lose the day: quit asks once.
void _game::koniec_otazka_prid() {
    if (!options_menu_prislo || !koniec_otazka) return;
    koniec_otazka->go().set_active(true);
}

void _game::koniec_otazka_odid() {
    if (koniec_otazka) koniec_otazka->go().set_active(false);
}

bool _game::otazka_otvorena() const { return koniec_otazka && koniec_otazka->go().active_in_hierarchy(); }

void _game::exituj() { engine::get().quit(); }

void _game::aplikuj_mouse_jointy() {
    int pocet = 0;
    for (auto* rb : engine::get().find_components<engine::Rigidbody2D>(true))
        if (!rb->go().get_component<mouse_joint>()) {
            rb->go().add_component<mouse_joint>();
            ++pocet;
        }
    engine::log::info("mouse_joint pridany pre " + std::to_string(pocet) + " rigidbodies");
}

float _game::zivot_dina() const { return dc ? dc->zivot : 100; }

void _game::zavolaj_dina(const char* operacia) {
    if (dc && dc->class_info() && dc->class_info()->method(operacia)) engine::get().call(*dc, operacia);
}

ENGINE_COMPONENT(_game, level_eaten, level_destroyed, boss_level, vlastne_to_eat, vlastne_to_destroy, pozadie, ps,
                 zakrytie, options_menu, options_poz, failed, koniec_otazka, eaten_txt, level_txt, score_txt, dc,
                 score_level, vzor_skore, bordel, textbox_left, textbox_right, ovladanie, go_to_the_finish_ukazane,
                 cas_posledneho_score, hodnota2)
ENGINE_EXEC_ORDER(_game, -1000)
ENGINE_METHODS(_game, zavolaj_well_done, failed_prid, ukaz_blesk, aktualizuj_texty_game, preber_vlastnosti_levelky,
               continue_btn_click, restart_btn_click, options_menu_prid, options_menu_odid, koniec_otazka_prid,
               koniec_otazka_odid, exituj,
               aplikuj_mouse_jointy)
ENGINE_STATICS(_game, well_done_vybehlo, failed_vybehlo, pocet_eaten, pocet_destroyed, to_eat, to_destroy,
               options_menu_prislo)
