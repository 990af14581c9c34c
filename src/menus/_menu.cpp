#include "menus/ovladanie_panel.hpp"
#include "menus/_menu.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/store/base64.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/PlaySound.hpp"
#include "level/_moje.hpp"
#include "menus/player_prefs.hpp"
#include "menus/preloader_skript.hpp"
#include "menus/zmen_kurzor.hpp"

bool _menu::ukaz_hned_levelky = false;
float _menu::zmena_decibelov_sound_fx = -4;
float _menu::zmena_decibelov_music = 0;
std::string _menu::scena_po_medziscene;
int _menu::hrana_levelka = 0;
// The highest unlocked day counts from 1, while the two arrays below are indexed from 0: day 5 is
// entry 4.
int _menu::levelka = 1;
int _menu::typ = 1;
std::vector<int> _menu::pole_hviezdy(32, 0);
std::vector<int> _menu::pole_score(32, 0);

namespace {

constexpr const char* kMedziscena = "_scene_medzi";
constexpr const char* kHudba = "xmelodia1";
// Days on one page of the level select. The label in nastav_bodky() adds 3 to a page's first day,
// so the two have to change together.
constexpr int kNaStranu = 4;

// Where the title's pieces stand in and wait away (canvas units from their anchors).
constexpr float kTlacidloDnu = -135, kTlacidloTichoDnu = -125, kTlacidloVon = 260;
constexpr float kTitulokDnu = -212, kTitulokVon = 66;
// The closed panels wait off the screen to the left, the level select above it.
constexpr float kOptionsVon = -1600, kHowVon = -3200, kCheatVon = -1600, kLevelkyVon = 1200;

// Gives an empty handle when the object or its component is missing, which is why users of the
// fields filled in start() test them first.
template <class T> engine::Handle<T> najdi(const char* cesta) {
    engine::Object* o = engine::find_any(cesta);
    return o ? o->get_component<T>() : nullptr;
}

// A move of a UI piece along one axis from wherever it is now. Earlier moves
// of the same piece are dropped, so a quick second press never fights the first.
engine::tween::Tween posun(engine::RectTransform* r, bool os_x, float ciel, double trvanie, double oneskorenie,
                           engine::tween::Ease krivka = engine::tween::Ease::in_quad) {
    // A missing piece gives an empty tween, so menu_prid() and its siblings can pass on whatever
    // start() found without testing it.
    if (!r) return {};
    engine::Object& o = r->go();
    engine::tween::cancel(o);
    auto t = os_x ? engine::tween::anchored_x(o, ciel, trvanie) : engine::tween::anchored_y(o, ciel, trvanie);
    t.ease(krivka).delay(oneskorenie);
    return t;
}

// A panel comes in from where it waits...
void prid_panel(engine::RectTransform* r, double trvanie) {
    if (!r) return;
    // start() and an earlier odid_panel() leave the panel inactive, so it is woken before it
    // slides to x = 0.
    r->go().set_active(true);
    posun(r, true, 0, trvanie, 0, engine::tween::Ease::linear);
}

// ...and once it is out again it sleeps: a wide screen would show its edge.
void odid_panel(engine::RectTransform* r, float kam) {
    if (!r) return;
    // The callback runs a quarter of a second later, so it holds a reference it can test instead
    // of a bare pointer to an object that may be gone.
    engine::ObjRef ref = &r->go();
    posun(r, true, kam, 0.25, 0).on_complete([ref] {
        if (ref) ref->set_active(false);
    });
}

// An object named by the end of its path ("levelky/total_score"), wherever the scene puts it.
template <class T> engine::Handle<T> najdi_koniec(const char* cesta) {
    engine::Object* o = engine::get().find_path_suffix(cesta);
    return o ? o->get_component<T>() : nullptr;
}

// Takes an index from 0, not a day number. A negative index turns into a huge size_t and fails the
// same test as one past the end, so both give 0 stars.
int hviezdy_levelu(int i) { return size_t(i) < _menu::pole_hviezdy.size() ? _menu::pole_hviezdy[size_t(i)] : 0; }

// Pads with zeros to the three digits used in scene names: 7 gives "007" and 32 gives "032". A
// longer number is left as it is.
std::string tri_cifry(int n) {
    std::string s = std::to_string(n);
    while (s.size() < 3) s = "0" + s;
    return s;
}

// A day is offered only once the build has its scene.
bool den_v_hre(int den) { return engine::get().scene_exists("level" + tri_cifry(den)); }

// A backdrop's dim comes in; it takes the pointer while it is up.
void ukaz_pozadie(engine::RectTransform* poz, double trvanie) {
    if (!poz) return;
    engine::Object& o = poz->go();
    engine::tween::cancel(o);
    o.set_active(true);
    engine::set_graphic_alpha(o, 0, false);
    // The dim waits 0.4 s before it starts, so the options backdrop, with a duration of 0.5,
    // reaches half opacity 0.9 s after the call.
    engine::tween::alpha(o, 0.5f, trvanie).delay(0.4);
}

void skry_pozadie(engine::RectTransform* poz) {
    if (!poz) return;
    engine::Object& o = poz->go();
    engine::tween::cancel(o);
    engine::ObjRef ref = &o;
    engine::tween::alpha(o, 0, 0.2).on_complete([ref] {
        if (ref) ref->set_active(false);
    });
}

}  // namespace

// Does nothing when the shake setting is off or when no object tagged "MainCamera" carries an
// Awesome2DCamera. The new duration and strength replace the ones in the camera script; they are
// not added to them.
void _menu::zemetrasenie(float trvanie, float sila) {
    if (!player_prefs::zapnute(player_prefs::kTrasenie)) return;
    engine::Object* cam = engine::get().find_with_tag("MainCamera");
    auto* script = cam ? cam->get_component<Awesome2DCamera>() : nullptr;
    if (!script) return;
    script->shakeDuration = trvanie;
    script->shakeAmount = sila;
}

void _menu::start() {
    ps = najdi<PlaySound>("Canvas/gramec");
    tit1 = najdi<engine::RectTransform>("titulok");
    play1 = najdi<engine::RectTransform>("play_btn");
    options1 = najdi<engine::RectTransform>("options_btn");
    how1 = najdi<engine::RectTransform>("how_btn");
    zakrytie = najdi<engine::RectTransform>("Canvas_zakrytie/zakrytie");
    levelky = najdi<engine::RectTransform>("Canvas/levelky");
    options_menu = najdi<engine::RectTransform>("options_menu");
    options_poz = najdi<engine::RectTransform>("options_pozadie");
    how_menu = najdi<engine::RectTransform>("how_menu");
    how_poz = najdi<engine::RectTransform>("how_pozadie");
    total_score_txt = najdi_koniec<engine::Text>("levelky/total_score");
    total_stars_txt = najdi_koniec<engine::Text>("levelky/total_stars");
    cheat_menu = najdi<engine::RectTransform>("Canvas/cheat_menu");
    oznam_ = engine::find_any("Canvas/oznam_ukladania");

    if (zakrytie) {
        engine::Object& z = zakrytie->go();
        z.set_active(true);
        engine::set_graphic_alpha(z, 1, false);
        engine::ObjRef ref = &z;
        engine::tween::alpha(z, 0, 2).delay(0.2).on_complete([this, ref] {
            // A scene change that began meanwhile keeps its cover.
            if (ref && !odchadzam_) ref->set_active(false);
        });
    }

    // The closed panels sleep until they are called (their toggles have set themselves up by then).
    for (auto* p : {options_menu.get(), how_menu.get(), cheat_menu.get()})
        if (p) engine::tween::next_frame([ref = engine::ObjRef(&p->go())] { if (ref) ref->set_active(false); }, *this);

    pole_lev_btns.clear();
    if (engine::Object* lb = engine::get().find_path_suffix("levs/lev_btns"))
        lb->walk([&](engine::Object& o) {
            if (&o != lb && o.name().rfind("lev", 0) == 0) pole_lev_btns.push_back(&o);
            return true;
        });

    engine::tween::after(
        0.1,
        [this] {
            if (engine::get().scene_exists(kMedziscena))
                engine::tween::next_frame([this] { ao = engine::get().load_scene_async(kMedziscena); }, *this);
            prve_nacitanie();
            if (total_score_txt) total_score_txt->text = "TOTAL SCORE\n" + std::to_string(total_score());
            if (total_stars_txt) total_stars_txt->text = "<size=28><sprite=7></size>" + std::to_string(total_stars());
            if (ukaz_hned_levelky) {
                levelky_prid();
                zahraj_hudbu();
            } else {
                menu_prid();
                engine::tween::after(4 * pauza, [this] { zahraj_hudbu(); }, *this);
            }
        },
        *this);
}

void _menu::update() {
    nastav_bodky();
    ukaz_oznam_ukladania();

    if (odchadzam_) {
        if (zakryte_) preloader_skript::pusti_dalej(priamo_, ciel_, ao);
        return;
    }

    // Typing a number into the developer field is not a key command.
    if (pise_sa()) return;
    // Nor is a key the controls panel takes as a new binding.
    if (ovladanie_panel::zachytava()) return;
    auto& in = engine::input();
    if (in.key_down("escape") || in.key_down("p")) {
        if (options_menu_prislo) options_menu_odid();
        else options_menu_prid();
    }
    if (in.key_down("space") && levelky_ukazane && !options_menu_prislo) space_btn_goto_level();
}

// Any input field that has the focus counts, wherever it stands in the scene, and it suspends the
// menu's keys.
bool _menu::pise_sa() const {
    for (auto* f : engine::get().find_components<engine::InputField>())
        if (f->focused()) return true;
    return false;
}

void _menu::ukaz_oznam_ukladania() {
    if (!oznam_) return;
    using Saving = engine::KeyValueStore::Saving;
    const Saving s = engine::store().saving();
    oznam_->set_active(s != Saving::yes);
    if (s == Saving::yes) return;
    if (engine::Object* t = oznam_->child("text"))
        engine::set_text(*t, s == Saving::read_only ? "the game is open in another window: progress can't be saved here"
                                                    : "progress can't be saved");
}

void _menu::zahraj_hudbu() {
    // The track is left running if it already plays, so a second call does not start it over.
    if (ps && !ps->is_playing(kHudba)) ps->zahraj(kHudba);
}

// ---- the title -------------------------------------------------------------

void _menu::menu_prid() {
    // Each piece takes one pause to arrive and starts as the one before it lands: at 0, p, 2p and
    // 3p, so the title is in place at 4p. With a pause of 0.5 s that makes 2 s.
    const float p = pauza;
    posun(play1.get(), true, kTlacidloDnu, p, 0);
    posun(options1.get(), true, kTlacidloDnu, p, p);
    posun(how1.get(), true, kTlacidloDnu, p, 2 * p);
    posun(tit1.get(), false, kTitulokDnu, p, 3 * p);
    // One swish per button, timed to the starts of the three moves above; the first is held back
    // by a tenth of a pause. The bang follows as the title starts to drop, and the shake as it
    // lands.
    for (double kedy : {0.1 * p, 1.0 * p, 2.0 * p})
        engine::tween::after(kedy, [this] { if (ps) ps->zahraj_shot("svih3"); }, *this);
    engine::tween::after(3 * p, [this] { if (ps) ps->zahraj_shot("vybuch_big"); }, *this);
    engine::tween::after(4 * p, [this] { zatras_pozadie(); }, *this);
}

void _menu::menu_prid_potichu() {
    // The quick return after a panel closes: the moves overlap, the last ends at 1.8 pauses
    // instead of 4, and there is neither sound nor shake.
    const float p = pauza;
    posun(play1.get(), true, kTlacidloTichoDnu, p, 0);
    posun(options1.get(), true, kTlacidloTichoDnu, p, 0.2 * p);
    posun(how1.get(), true, kTlacidloTichoDnu, p, 0.4 * p);
    posun(tit1.get(), false, kTitulokDnu, p, 0.8 * p);
}

void _menu::menu_odid() {
    // The last piece starts at 0.15 s and takes 0.05 s, so the title screen is empty after 0.2 s,
    // well within the 0.45 s that play_btn_click() waits.
    posun(play1.get(), true, kTlacidloVon, 0.05, 0);
    posun(options1.get(), true, kTlacidloVon, 0.05, 0.05);
    posun(how1.get(), true, kTlacidloVon, 0.05, 0.1);
    posun(tit1.get(), false, kTitulokVon, 0.05, 0.15);
}

void _menu::menu_odid_potichu() {
    // The title itself stays where it is; just the three buttons make room for the panel.
    posun(play1.get(), true, kTlacidloVon, 0.05, 0);
    posun(options1.get(), true, kTlacidloVon, 0.05, 0.1);
    posun(how1.get(), true, kTlacidloVon, 0.05, 0.15);
}

void _menu::zatras_pozadie() {
    if (!player_prefs::zapnute(player_prefs::kTrasenie)) return;
    // The background pictures shake themselves once they are told for how long.
    for (const char* cesta : {"pozadie_menu/pozadie", "pozadie_menu/pozadie/rex_menu"}) {
        engine::Object* o = engine::find_any(cesta);
        // The component and its field are looked up by their registered names, so no header is
        // needed here. Renaming either one would stop this shake without an error, because a
        // failed lookup is simply skipped.
        engine::Component* c = o ? o->get_component("nastav_sprite_do_kamery") : nullptr;
        const engine::FieldInfo* f = c ? c->class_info()->field("trvanie_zemetrasenia") : nullptr;
        if (f) f->set(*c, 0.35f, nullptr);
    }
}

// ---- panels ----------------------------------------------------------------

void _menu::options_menu_prid() {
    menu_odid_potichu();
    // update() reads this flag to decide whether Escape opens or closes the panel and whether
    // Space may start a level.
    options_menu_prislo = true;
    ukaz_pozadie(options_poz.get(), 0.5);
    prid_panel(options_menu.get(), 0.25);
    if (ps) ps->zahraj_shot("svih3");
}

void _menu::options_menu_odid() {
    // The options can also be opened over the level select. The title's buttons come back only
    // when that is not showing, or they would slide in over it.
    if (!levelky_ukazane) menu_prid_potichu();
    options_menu_prislo = false;
    skry_pozadie(options_poz.get());
    odid_panel(options_menu.get(), kOptionsVon);
}

void _menu::how_menu_prid() {
    menu_odid_potichu();
    ukaz_pozadie(how_poz.get(), 0.35);
    prid_panel(how_menu.get(), 0.35);
    if (ps) ps->zahraj_shot("svih3");
}

void _menu::how_menu_odid() {
    menu_prid_potichu();
    skry_pozadie(how_poz.get());
    odid_panel(how_menu.get(), kHowVon);
}

void _menu::play_btn_click() {
    menu_odid();
    engine::tween::after(0.45, [this] { levelky_prid(); }, *this);
}

void _menu::back_btn_click() {
    levelky_odid();
    menu_prid();
}

// ---- the level select ------------------------------------------------------

void _menu::levelky_prid() {
    levelky_ukazane = true;
    // The buttons are brought up to date before the slide begins, so the panel comes in already
    // showing the current locks and stars.
    nastav_levelky();
    if (!levelky) return;
    if (ukaz_hned_levelky) {
        // Straight after a level the select has to be there at once, without slide or sound. A
        // move still under way is dropped first, as it would pull the panel off the position set
        // next; x is kept.
        engine::tween::cancel(levelky->go());
        levelky->set_anchored_position({levelky->anchored_position.x, 0});
    } else {
        posun(levelky.get(), false, 0, 0.35, 0);
        if (ps) ps->zahraj_shot("svih3");
    }
}

void _menu::levelky_odid() {
    levelky_ukazane = false;
    // Coming back from a level opens the select once; from now on the title leads.
    ukaz_hned_levelky = false;
    posun(levelky.get(), false, kLevelkyVon, 0.25, 0);
}

void _menu::nastav_levelky() {
    // The unlocked day comes from the disk: whatever it says, day 1 plays and there is no day 33.
    const int u = std::clamp(levelka, 1, kPocetLevelov);
    if (engine::Object* levs = engine::find_any("levs"))
        if (auto* sv = levs->get_component<engine::ScrollView>()) {
            sv->set_page((u - 1) / kNaStranu);
            sv->update_arrows();
        }
    for (size_t i = 0; i < pole_lev_btns.size(); ++i) {
        engine::Object* b = pole_lev_btns[i].get();
        if (!b) continue;
        // A day the build does not have yet stays locked, unlocked or not, and says it is coming.
        const bool v_hre = den_v_hre(int(i) + 1);
        const bool zamknuty = int(i) > u - 1 || !v_hre;
        engine::Object* hviezdy = b->child("hviezdy");
        engine::Object* zamok = b->child("zamok");
        if (engine::Object* coskoro = b->child("coskoro")) coskoro->set_active(!v_hre);
        auto* tlacidlo = b->get_component<engine::Selectable>();
        auto* kurzor = b->get_component<zmen_kurzor>();
        if (tlacidlo) tlacidlo->interactable = !zamknuty;
        if (kurzor) kurzor->aktivovane = !zamknuty;
        if (hviezdy) hviezdy->set_active(!zamknuty);
        if (zamok) zamok->set_active(zamknuty);
        // A locked day's sheet is greyed out; the scene names both looks.
        if (auto* img = b->get_component<engine::Image>())
            if (engine::Object* vzhlad = b->child(zamknuty ? "vzhlad_zamknuty" : "vzhlad_odomknuty"))
                if (auto* vz = vzhlad->get_component<engine::Image>()) img->sprite = vz->sprite;
        if (engine::Object* cislo = b->child("cislo"))
            if (auto* t = cislo->get_component<engine::Text>()) t->color.a = zamknuty ? 0.35f : 1;
        if (zamknuty || !hviezdy) continue;
        const int s = hviezdy_levelu(int(i));
        if (engine::Object* h = hviezdy->child("hviezda03")) h->set_active(s > 2);
        if (engine::Object* h = hviezdy->child("hviezda02")) h->set_active(s > 1);
        if (engine::Object* h = hviezdy->child("hviezda01")) h->set_active(s >= 1);
    }
    strana_bodiek_ = -1;
    nastav_bodky();
}

void _menu::nastav_bodky() {
    engine::Object* levs = levelky ? levelky->go().child("levs") : nullptr;
    auto* sv = levs ? levs->get_component<engine::ScrollView>() : nullptr;
    // update() calls this each time, so it returns early unless the page has changed since the
    // last drawing.
    if (!sv || sv->page == strana_bodiek_) return;
    strana_bodiek_ = sv->page;
    if (engine::Object* bodky = levelky->go().child("bodky"))
        for (size_t i = 0; i < bodky->child_count(); ++i)
            if (auto* img = bodky->child(i)->get_component<engine::Image>())
                img->sprite = std::string(int(i) == strana_bodiek_ ? "ui/page_dot_active" : "ui/page_dot");
    if (engine::Object* m = levelky->go().child("mesiac")) {
        const int od = strana_bodiek_ * kNaStranu + 1;
        // Page 1 reads "DAYS 5 - 8" and page 7 "DAYS 29 - 32". The minimum keeps the second number
        // from passing the last day.
        engine::set_text(*m, "DAYS " + std::to_string(od) + " - " + std::to_string(std::min(od + 3, kPocetLevelov)));
    }
}

void _menu::lev_btn_click(engine::Object* go) {
    if (!go || odchadzam_) return;
    const std::string& meno = go->name();
    if (meno.size() < 6) return;
    const std::string cislo = meno.substr(3, 3);
    int n = 0;
    auto [p, ec] = std::from_chars(cislo.data(), cislo.data() + cislo.size(), n);
    if (ec != std::errc() || p != cislo.data() + cislo.size()) return;
    // Its sheet is locked; nothing else may start a day the build lacks either.
    if (!den_v_hre(n)) {
        _moje::print_red("scene 'level" + cislo + "' is not in the build");
        return;
    }
    hrana_levelka = n;
    engine::log::info("kliknuty_button: " + std::to_string(n));
    scena_po_medziscene = "level" + cislo;
    engine::log::info("scena_po_medziscene: " + scena_po_medziscene);
    spusti_nacitanu_scenu();
}

void _menu::space_btn_goto_level() {
    if (odchadzam_) return;
    // The newest day the player may play and the build has.
    int u = std::clamp(levelka, 1, kPocetLevelov);
    while (u > 0 && !den_v_hre(u)) --u;
    if (u == 0) return;
    hrana_levelka = u;
    engine::log::info("kliknuty_button: " + std::to_string(u));
    scena_po_medziscene = "level" + tri_cifry(u);
    engine::log::info("scena_po_medziscene: " + scena_po_medziscene);
    spusti_nacitanu_scenu();
}

void _menu::spusti_nacitanu_scenu() {
    if (odchadzam_) return;
    // Without the in-between scene the chosen day is loaded directly, and then its own scene has
    // to exist before the menu commits to leaving.
    priamo_ = !engine::get().scene_exists(kMedziscena);
    if (priamo_ && !engine::get().scene_exists(scena_po_medziscene)) {
        // Until the build has this day the menu stays; the choice is remembered.
        _moje::print_red("scene '" + scena_po_medziscene + "' is not in the build");
        return;
    }
    // From here on further presses return early in the click handlers and in this method, so a
    // second press cannot change the target during the fade.
    odchadzam_ = true;
    zakryte_ = false;
    if (priamo_) ciel_ = scena_po_medziscene;
    else if (!ao) ao = engine::get().load_scene_async(kMedziscena);
    // With no cover in the scene there is no fade to wait for, so it counts as covered at once;
    // otherwise update() would wait forever.
    if (!zakrytie) {
        zakryte_ = true;
        return;
    }
    engine::Object& z = zakrytie->go();
    // The opening fade may still be running and would pull the cover back to clear, so it is
    // dropped before the cover is made active and faded in.
    engine::tween::cancel(z);
    z.set_active(true);
    engine::set_graphic_alpha(z, 0, false);
    // The tween is bound to the menu because its callback writes to a member of it.
    engine::tween::alpha(z, 1, 0.5).bind(*this).on_complete([this] { zakryte_ = true; });
}

// ---- the developer panel ---------------------------------------------------

void _menu::cheat_click() {
    // The fifth click opens the panel and sets the count back to zero, so opening it again takes
    // five more. The clicks need not be quick, as no time limit is kept.
    if (++cheat_clicked < 5) return;
    cheat_clicked = 0;
    prid_panel(cheat_menu.get(), 0.25);
}

void _menu::cheat_menu_odid() { odid_panel(cheat_menu.get(), kCheatVon); }

void _menu::unlock_all_levels() {
    engine::Object* o = engine::find_any("unlock_input");
    auto* pole = o ? o->get_component<engine::InputField>() : nullptr;
    if (!pole) return;
    const std::string& t = pole->text;
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Anything but a whole number is ignored.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return;
    // Numbers outside the range are moved to its nearest end: 0 unlocks day 1 and 99 unlocks day
    // 32. One too large for an int was already ignored above.
    levelka = std::clamp(v, 1, kPocetLevelov);
    engine::log::info("levelka = ;" + std::to_string(levelka));
    // Must be saved before the reload, because the new menu reads the progress back from the store
    // and would overwrite the value set here.
    uloz_hru();
    const std::string& subor = engine::get().scene().file();
    engine::get().load_scene(subor.empty() ? engine::active_scene_name() : subor);
}

// ---- sound and quitting ----------------------------------------------------

// Both leave the time scale alone: muting must not freeze the menu.
void _menu::muteMusic() {
    engine::set_listener_volume(0);
    engine::log::info("Muting music");
}

void _menu::unMuteMusic() {
    // Goes back to full volume, not to whatever volume was set before muting.
    engine::set_listener_volume(1);
    engine::log::info("Unmuting music");
}

void _menu::exituj() { engine::get().quit(); }

// delete_playerprefs() finds spusti_nacitanu_scenu by its registered name. If it leaves the method
// list, that call silently takes its fallback and the cover no longer fades in.
ENGINE_COMPONENT(_menu, pauza, ps, tit1, play1, options1, how1, zakrytie, levelky, options_menu, options_poz,
                 how_menu, how_poz, total_score_txt, total_stars_txt, pole_lev_btns, cheat_clicked, cheat_menu,
                 options_menu_prislo, levelky_ukazane)
ENGINE_METHODS(_menu, play_btn_click, back_btn_click, lev_btn_click, options_menu_prid, options_menu_odid,
               how_menu_prid, how_menu_odid, cheat_click, cheat_menu_odid, unlock_all_levels, muteMusic,
               unMuteMusic, exituj, space_btn_goto_level, spusti_nacitanu_scenu)
ENGINE_STATICS(_menu, ukaz_hned_levelky, zmena_decibelov_sound_fx, zmena_decibelov_music, scena_po_medziscene,
               hrana_levelka, levelka, typ, pole_hviezdy, pole_score)

// ---- saved progress -----------------------------------------------------------

namespace {

// Changing one of these keys cuts players off from what they have stored under it. This first key
// also serves prve_nacitanie() as the sign that a save exists.
constexpr const char* kKlucLevelka = "zubrin_levelka";
constexpr const char* kKlucTyp = "zubrin_typ";
constexpr const char* kKlucHviezdy = "zubrin_pole_hviezdy";
constexpr const char* kKlucScore = "zubrin_pole_score";
// The array kind in the first byte of a stored block; 1 is an array of int32.
constexpr uint8_t kPoleInt32 = 1;

// 32 entries, whatever came from the disk, each within `[lo, hi]`.
std::vector<int> na_32(std::vector<int> pole, const char* kluc, int lo, int hi) {
    if (pole.size() < size_t(_menu::kPocetLevelov)) {
        // A short record cannot say which levels its entries belong to.
        if (!pole.empty())
            engine::log::warning(std::string(kluc) + " has " + std::to_string(pole.size()) +
                                 " entries instead of 32; the progress starts from zero");
        return std::vector<int>(_menu::kPocetLevelov, 0);
    }
    // A longer record keeps its first 32 entries. Each value is then limited, so a stored 7 stars
    // becomes 3 and a negative score becomes 0.
    pole.resize(_menu::kPocetLevelov);
    for (int& v : pole) v = std::clamp(v, lo, hi);
    return pole;
}

}  // namespace

void _menu::uloz_pole(const std::string& kluc, const std::vector<int>& pole) {
    // One kind byte is followed by four bytes per entry, lowest byte first. Thirty-two entries
    // make 129 bytes, and the value 258 is written as 2, 1, 0, 0. nacitaj_pole() depends on
    // exactly this layout.
    std::vector<uint8_t> blok(1 + 4 * pole.size());
    blok[0] = kPoleInt32;
    for (size_t i = 0; i < pole.size(); ++i) {
        const uint32_t v = uint32_t(pole[i]);
        for (int b = 0; b < 4; ++b) blok[1 + 4 * i + size_t(b)] = uint8_t(v >> (8 * b));
    }
    engine::store().set_string(kluc, engine::base64_encode(blok));
}

std::vector<int> _menu::nacitaj_pole(const std::string& kluc) {
    auto& s = engine::store();
    // A missing key is normal and gives an empty array without a message, while damaged data is
    // logged first. Either way na_32() turns the empty result into 32 zeros.
    if (!s.has_key(kluc)) return {};
    auto blok = engine::base64_decode(s.get_string(kluc));
    // Text that is not Base64 at all is as damaged as a block of the wrong length.
    if (!blok || blok->empty() || (blok->size() - 1) % 4 != 0) {
        engine::log::error("Corrupt preference file for " + kluc);
        return {};
    }
    if ((*blok)[0] != kPoleInt32) {
        engine::log::error(kluc + " is not a " + "Int32" + " array");
        return {};
    }
    std::vector<int> pole((blok->size() - 1) / 4);
    for (size_t i = 0; i < pole.size(); ++i) {
        uint32_t v = 0;
        // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or
        // more would be shifted into the sign bit.
        for (int b = 0; b < 4; ++b) v |= uint32_t((*blok)[1 + 4 * i + size_t(b)]) << (8 * b);
        pole[i] = int32_t(v);
    }
    return pole;
}

bool _menu::uloz_hru() {
    auto& s = engine::store();
    s.set_int(kKlucLevelka, levelka);
    s.set_int(kKlucTyp, typ);
    uloz_pole(kKlucHviezdy, pole_hviezdy);
    uloz_pole(kKlucScore, pole_score);
    // A save that did not reach the disk is never reported as done; the
    // values stay in the store for the next commit, and the menu says so.
    if (!s.commit()) {
        engine::log::warning("progress not saved: it is kept for this run only");
        return false;
    }
    engine::log::info("hra ulozena.............");
    return true;
}

void _menu::nacitaj_hru() {
    auto& s = engine::store();
    // A missing or foreign value would lock every level or unlock a 33rd.
    levelka = std::clamp(s.get_int(kKlucLevelka), 1, kPocetLevelov);
    typ = s.get_int(kKlucTyp);
    // A level has 0 to 3 stars, and a score just has to be non-negative; na_32() also guarantees
    // the length, so the arrays have an entry for each day.
    pole_hviezdy = na_32(nacitaj_pole(kKlucHviezdy), kKlucHviezdy, 0, 3);
    pole_score = na_32(nacitaj_pole(kKlucScore), kKlucScore, 0, std::numeric_limits<int>::max());
    engine::log::info("hra nacitana.............");
}

void _menu::prve_nacitanie() {
    // On the first run the values in memory are written out, so the load that follows finds a
    // complete record. An existing save is not touched.
    if (!engine::store().has_key(kKlucLevelka)) uloz_hru();
    nacitaj_hru();
}

namespace {
int sucet(const std::vector<int>& pole) {
    // Added up in 64 bits, since two large scores can already exceed an int. A sum beyond the
    // range is shown as 2147483647 instead of wrapping to a negative number.
    int64_t s = 0;
    for (int v : pole) s += v;
    return int(std::clamp<int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int _menu::total_score() { return sucet(pole_score); }
int _menu::total_stars() { return sucet(pole_hviezdy); }

void _menu::delete_playerprefs() {
    engine::log::warning("deleting every key of the store: progress, settings and blood are all erased");
    engine::store().delete_all();
    engine::store().commit();
    // The progress in memory goes too, or the next menu would write it straight back.
    levelka = 1;
    typ = 1;
    pole_hviezdy.assign(kPocetLevelov, 0);
    pole_score.assign(kPocetLevelov, 0);
    hrana_levelka = 0;
    scena_po_medziscene = "chyba";
    // The menu's own scene change (the cover, then the loading scene) when it
    // has one; otherwise straight to the loading scene.
    const engine::ClassInfo* c = engine::Registry::instance().find("_menu");
    // Called through the registry, so it takes the same path as a button press, including the
    // checks on odchadzam_ and on the scenes.
    if (const engine::MethodInfo* m = c ? c->method("spusti_nacitanu_scenu") : nullptr)
        m->call(*this, nullptr, nullptr);
    else
        engine::get().load_scene("_scene_medzi");
}

// The progress' operations for buttons and data, registered apart from the
// menu's own list so each half of the class keeps its registration beside it.
[[maybe_unused]] static const bool rx_methods_menu_progress = [] {
    // Runs during static initialisation and declares the class under the same name and type as the
    // main registration. The constant exists just to make the lambda run; its value is not read.
    auto& info = engine::Registry::instance().declare_raw("_menu", typeid(_menu));
    engine::detail::add_method(info, "prve_nacitanie", &_menu::prve_nacitanie);
    engine::detail::add_method(info, "delete_playerprefs", &_menu::delete_playerprefs);
    return true;
}();
