/*
 * Runs the end-of-level panel as a chain of timed steps. Opening it takes the star count, the
 * elapsed time and the level's score, and stores the result at once; delayed calls then lead from
 * the flying stars to a flag that lets the per-frame update count the bonus down, and from there
 * to the buttons. The stored total and the shown count both come from `score_anim`, `cas_anim` and
 * `nasobok`, so these must be set before the result is stored and change only in step afterwards.
 */
#include "level/well_done_skript.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "level/PlaySound.hpp"
#include "level/_game.hpp"
#include "level/_moje.hpp"
#include "menus/_menu.hpp"

int well_done_skript::pocet_hviezd = 0;

namespace {

// Has to agree with the 32 entries that `_menu` keeps in its progress arrays.
constexpr int kPocetLevelov = 32;

// Gives an empty handle when the path finds nothing, which is why the users of these handles test
// them first.
template <class T> engine::Handle<T> pod(engine::Object& o, const char* cesta) {
    engine::Object* c = o.find(cesta);
    return c ? c->get_component<T>() : nullptr;
}

engine::Vec3 ukotvena(const engine::RectTransform& r) { return {r.anchored_position.x, r.anchored_position.y, 0}; }

// A damaged store can leave an array short or empty; the missing levels
// count as never played.
void dopln(std::vector<int>& pole) {
    if (pole.size() < size_t(kPocetLevelov)) pole.resize(size_t(kPocetLevelov), 0);
}

}  // namespace

void well_done_skript::start() {
    // The count is static and would otherwise carry over from the level before.
    pocet_hviezd = 0;
    well_done = go().get_component<engine::RectTransform>();
    buttons = go().child("buttons");
    if (engine::Object* g = engine::find_any("Canvas/gramec")) ps = g->get_component<PlaySound>();
    score_txt = pod<engine::Text>(go(), "score_txt");
    time_txt = pod<engine::Text>(go(), "time_txt");
    napis_txt1 = pod<engine::Text>(go(), "napis_txt1");
    napis_txt2 = pod<engine::Text>(go(), "napis_txt1/napis_txt2");
    hviezda1 = pod<engine::RectTransform>(go(), "hviezdy/hviezda01");
    hviezda2 = pod<engine::RectTransform>(go(), "hviezdy/hviezda02");
    hviezda3 = pod<engine::RectTransform>(go(), "hviezdy/hviezda03");

    if (buttons) buttons->set_local_scale({0, 0, 1});
    // Each star waits large, high above its place, until it flies in.
    const engine::Vec2 cakaren[3] = {{-500, 800}, {0, 800}, {500, 800}};
    engine::Vec3* polohy[3] = {&poloha_h1, &poloha_h2, &poloha_h3};
    engine::RectTransform* hviezdy[3] = {hviezda1.get(), hviezda2.get(), hviezda3.get()};
    // The place laid out in the scene must be read before the star is moved away, as
    // `hviezdy_prid` flies it back there.
    for (int i = 0; i < 3; ++i) {
        if (!hviezdy[i]) continue;
        *polohy[i] = ukotvena(*hviezdy[i]);
        hviezdy[i]->set_anchored_position(cakaren[i]);
        hviezdy[i]->go().set_local_scale({8, 8, 1});
    }
    // Comes last, once the pieces are found and set; `well_done_prid` wakes the panel again.
    go().set_active(false);
}

std::string well_done_skript::napis_podla_hviezd(int hviezdy) {
    if (hviezdy > 2) return "AWESOME!!!";
    if (hviezdy == 2) return "WELL DONE!";
    if (hviezdy == 1) return "GOOD JOB";
    return "MISSION COMPLETED";
}

void well_done_skript::well_done_prid() {
    go().set_active(true);
    engine::log::info("well_done_prid()");

    // Counted once: a star popping out after this moment changes nothing here.
    pocet_hviezd = std::clamp(pocet_hviezd, 0, 3);
    // From here on the animation goes by this copy, so a later change of the static count cannot
    // shift which landing is the last.
    hviezdy_ = pocet_hviezd;

    // Only the stars collected fly in; the others' slots stay empty.
    engine::RectTransform* hviezdy[3] = {hviezda1.get(), hviezda2.get(), hviezda3.get()};
    for (int i = 0; i < 3; ++i)
        if (hviezdy[i]) hviezdy[i]->go().set_active(i < hviezdy_);

    const std::string napis = napis_podla_hviezd(hviezdy_);
    if (napis_txt1) napis_txt1->text = napis;
    if (napis_txt2) napis_txt2->text = napis;

    if (engine::Object* h = engine::find_any("Canvas/scalovacka/hviezdicky")) h->set_active(false);
    engine::tween::anchored_x(go(), 0, 0.35);

    const int sekundy = int(std::floor(engine::time().time_since_level_load()));
    // Whole seconds only: a win after 45.8 s leaves 300 - 45 = 255, and one after 300 s or more
    // leaves 0.
    cas_anim = std::max(0, time_pre_score - sekundy);
    int skore = 0;
    if (engine::Object* cam = engine::get().find_with_tag("MainCamera"))
        if (auto* g = cam->get_component<_game>()) skore = g->score_level;
    // A result is at least 100, also when no `_game` is found, so a recorded level never stays at
    // 0, the mark of one not yet recorded.
    score_anim = std::max(skore, 100);

    if (time_txt) time_txt->text = "time bonus: " + std::to_string(cas_anim);
    if (score_txt) score_txt->text = "score: " + std::to_string(score_anim);

    // The panel's slide takes 0.35 s, so the stars set off just after it has arrived.
    engine::tween::after(0.4, [this] { hviezdy_prid(); }, *this);
    // Runs now, not after the animation: it needs `cas_anim` and `score_anim` as set above, before
    // the count-up starts to change them.
    zapis_score();
}

void well_done_skript::hviezdy_prid() {
    // With no star there is no landing to start the count-up, so it is started here.
    if (hviezdy_ == 0) {
        zapni_pocitanie();
        return;
    }
    engine::RectTransform* hviezdy[3] = {hviezda1.get(), hviezda2.get(), hviezda3.get()};
    const engine::Vec3 polohy[3] = {poloha_h1, poloha_h2, poloha_h3};
    for (int i = 0; i < hviezdy_; ++i) {
        if (!hviezdy[i]) continue;
        engine::Object& h = hviezdy[i]->go();
        const double oneskorenie = 0.26 * i;
        engine::tween::anchored(h, {polohy[i].x, polohy[i].y}, 0.3).delay(oneskorenie);
        engine::tween::rotate_by(h, 360, 0.45).delay(oneskorenie);
        // The landing is the end of the scaling, 0.15 s after the star reaches its place. With
        // three stars the last lands at 0.52 + 0.45 = 0.97 s.
        engine::tween::scale(h, 1, 0.45).delay(oneskorenie).on_complete([this, i] { pristala_hviezda(i + 1); });
    }
}

// Each landing thumps a step higher than the one before.
void well_done_skript::pristala_hviezda(int i) {
    _moje::zatras(2);
    engine::AudioSource* hit = nullptr;
    if (ps)
        if (engine::Object* o = ps->go().child("hit01")) hit = o->get_component<engine::AudioSource>();
    if (i == 1 && hit) hit->pitch = 0.75f;
    if (i == 2 && hit) hit->pitch += 0.25f;
    if (ps) ps->zahraj_shot("hit01");
    if (i == 1 && hit) hit->pitch += 0.25f;
    // Stars start in order and take equally long, so the one whose number equals the count lands
    // last.
    if (i == hviezdy_) zapni_pocitanie();
}

void well_done_skript::zapni_pocitanie() {
    engine::tween::after(0.5, [this] { pocitanie_zapnute = true; }, *this);
}

void well_done_skript::update() {
    if (pocitanie_zapnute) animuj_pocitanie();
}

void well_done_skript::animuj_pocitanie() {
    // Starting from 0, the first frame with time passed ticks at once. The countdown is then set
    // anew without carrying the overshoot, so a slow frame still gives a single tick.
    frekvencia -= float(engine::time().delta());
    if (frekvencia >= 0) return;
    frekvencia = frekvencia_pov;

    // The end gets a tick of its own after the bonus reaches 0, so the record line is added to the
    // final score text and no later tick overwrites it.
    if (cas_anim <= 0) {
        pocitanie_zapnute = false;
        ukaz_buttons();
        if (napis_new_record && score_txt) score_txt->text += "\n\nNEW RECORD!";
        return;
    }
    // Five seconds of bonus a tick, each worth what it adds to the record, so
    // the count ends on the very score that was recorded.
    const int krok = std::min(cas_anim, 5);
    cas_anim -= krok;
    score_anim += krok * nasobok;
    if (time_txt) time_txt->text = "time bonus: " + std::to_string(cas_anim);
    if (score_txt) score_txt->text = "score: " + std::to_string(score_anim);
    ++cinknutie;
    // The coin sounds on every second tick, so 51 ticks give 25 sounds.
    if (cinknutie % 2 == 0 && ps) ps->zahraj_shot("coin_well_done");
}

void well_done_skript::ukaz_buttons() {
    if (time_txt) time_txt->go().set_active(false);
    engine::tween::after(
        0.1,
        [this] {
            if (ps) ps->zahraj_shot("respawn");
            if (engine::Object* p = go().child("particles_peniaze"))
                if (auto* ps_ = p->get_component<engine::ParticleSystem>()) ps_->play();
        },
        *this);
    if (buttons) engine::tween::scale(*buttons, 1.6f, 0.1).delay(1.4);
}

void well_done_skript::zapis_score() {
    // The menu sets this when a day is picked; 0 means there is no day to record under.
    const int h = _menu::hrana_levelka;
    if (h == 0) {
        _moje::print_red("hru neukladam - hrana levelka je 0!!!!!!!!!!!!!!!!!!");
        return;
    }
    if (h < 1 || h > kPocetLevelov) {
        _moje::print_red("hru neukladam - hrana levelka " + std::to_string(h) + " nie je 1 az 32");
        return;
    }
    // Both arrays are filled up before the references below are taken, since a resize could leave
    // those dangling.
    dopln(_menu::pole_score);
    dopln(_menu::pole_hviezdy);
    // The score the count-up will end on: 1200 points with 255 s left give 1200 + 255 * 20 = 6300.
    const int R = score_anim + cas_anim * nasobok;
    int& skore = _menu::pole_score[size_t(h - 1)];
    int& hviezdy = _menu::pole_hviezdy[size_t(h - 1)];

    // Only ever the best: a worse replay keeps the record, and a level that
    // has never recorded (unlocked by the developer menu, or finished before
    // with no star) takes its first result, so progress is never lost.
    if (R > skore) {
        // Must be read before the old score is overwritten; a first result is stored without being
        // announced as a record.
        napis_new_record = skore != 0;
        skore = R;
    }
    // Stars are kept apart from the score, so a replay with fewer points can still raise them.
    hviezdy = std::max(hviezdy, pocet_hviezd);
    // Only a win on the newest unlocked day opens the next one; replaying an earlier day leaves it
    // alone, and day 32 stays the last.
    if (h == _menu::levelka) _menu::levelka = std::min(_menu::levelka + 1, kPocetLevelov);
    _menu::uloz_hru();
}

ENGINE_COMPONENT(well_done_skript, napis_new_record, nasobok, time_pre_score, well_done, buttons, pocitanie_zapnute,
                 cas_anim, score_anim, frekvencia_pov, frekvencia, ps, score_txt, time_txt, napis_txt1, napis_txt2,
                 hviezda1, hviezda2, hviezda3, poloha_h1, poloha_h2, poloha_h3, cinknutie)
ENGINE_METHODS(well_done_skript, well_done_prid, hviezdy_prid, zapni_pocitanie, animuj_pocitanie, ukaz_buttons,
               zapis_score)
ENGINE_STATICS(well_done_skript, pocet_hviezd)
