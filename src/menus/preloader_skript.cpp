/*
 * Runs the loading bar and hands over to the scene it loads, with a fallback to the menu. update
 * moves a pretended progress, starts the background load once the bar passes a threshold, and then
 * polls that load until it fails or may be activated. The load handle is filled a frame after the
 * request, so the code treats an empty handle as nothing to poll yet. pusti_dalej is the separate
 * step that leaves the previous scene, and its caller keeps the state it works on.
 */
#include "menus/preloader_skript.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "level/_moje.hpp"
#include "menus/_menu.hpp"

namespace {

constexpr const char* kMenu = "_menu";
// The runner's stride: each pose this long, in seconds.
constexpr double kKrok = 0.11;

// "day 7" for "level007"; empty for anything that is not a level.
std::string den_pre(const std::string& scena) {
    // Exactly three digits must follow the word: "level012" builds up 0, 1, 12 and gives "DAY 12",
    // while "level12" and "level000" give an empty text.
    if (scena.size() != 8 || scena.compare(0, 5, "level") != 0) return "";
    int den = 0;
    for (size_t i = 5; i < 8; ++i) {
        if (scena[i] < '0' || scena[i] > '9') return "";
        den = den * 10 + (scena[i] - '0');
    }
    return den > 0 ? "DAY " + std::to_string(den) : "";
}

}  // namespace

std::string preloader_skript::ciel(const std::string& scena) {
    if (!scena.empty() && engine::get().scene_exists(scena)) return scena;
    return kMenu;
}

void preloader_skript::pusti_dalej(bool priamo, std::string& ciel, std::shared_ptr<engine::SceneLoad>& ao) {
    if (priamo) {
        // The name is cleared after the request, so a repeated call on later frames stops here and
        // does not ask for the scene twice.
        if (ciel.empty()) return;
        engine::set_listener_volume(1);
        engine::cursor::reset();
        engine::get().load_scene(ciel);
        ciel.clear();
    } else if (ao && !ao->activation_allowed()) {
        if (ao->failed()) {
            _moje::print_red("the loading scene cannot be loaded: " + ao->error());
            ao.reset();
        } else if (ao->ready_to_activate()) {
            ao->allow_activation();
        }
    }
}

void preloader_skript::start() {
    engine::cursor::reset();
    engine::set_listener_volume(1);
    spustene = false;
    engine::Object* b = engine::find_any("Canvas/bar");
    bar = b ? b->get_component<engine::Image>() : nullptr;
    bezec_ = engine::find_any("Canvas/bar/bar_rex");
    engine::tween::cancel_all();
    if (bar) bar->fill_amount = 0;
    // Which day comes next, under the bar (nothing on the way to the menu,
    // nor for a day the build lacks: the menu comes instead).
    if (engine::Object* k = engine::find_any("Canvas/kam"))
        if (auto* t = k->get_component<engine::Text>()) t->text = den_pre(ciel(_menu::scena_po_medziscene));
    nastav_bezca(0);
}

void preloader_skript::update() {
    // This is the fill left by the previous frame; without a bar object the computed progress
    // stands in, so the load still starts.
    const float naplnenie = bar ? bar->fill_amount : progress_zobrazeny;
    if (!spustene && naplnenie > akoze_nahrava_do) {
        // Set before the scene is checked, so a build with neither scene logs the error once and
        // not on each frame.
        spustene = true;
        const std::string& chcena = _menu::scena_po_medziscene;
        ciel_ = ciel(chcena);
        if (!engine::get().scene_exists(ciel_))
            _moje::print_red("neither scene '" + chcena + "' nor the menu is in the build");
        else {
            if (ciel_ != chcena) _moje::print_orange("scene '" + chcena + "' is not in the build; loading " + ciel_);
            AsynchronousLoad(ciel_);
        }
    }

    const float dt = float(engine::time().unscaled_delta());
    progress_fake += 0.5f * dt;
    progress_zobrazeny = progress_fake;
    // The real figure is shown only when it lags behind and has passed the threshold: with 0.6
    // pretended, a real 0.4 shows 0.4, but a real 0.1 still shows 0.6.
    if (progress < progress_fake && progress > akoze_nahrava_do) progress_zobrazeny = progress;
    if (bar) bar->fill_amount = std::clamp(progress_zobrazeny, 0.0f, 1.0f);
    cas_behu_ += dt;
    nastav_bezca(bar ? bar->fill_amount : 0);

    if (!ao_ || ao_->activation_allowed()) return;
    if (ao_->failed()) {
        // A scene file that does not load: the menu, unless that was the menu.
        _moje::print_red("scene '" + ciel_ + "' cannot be loaded: " + ao_->error());
        ao_.reset();
        // spustene stays true, so the block above will not run again and the menu has to be
        // requested here. If the menu itself failed, the handle stays empty and nothing is
        // retried.
        if (ciel_ != kMenu && engine::get().scene_exists(kMenu)) {
            ciel_ = kMenu;
            AsynchronousLoad(ciel_);
        }
        return;
    }
    // The bar was already drawn above, so this figure reaches it on the next frame.
    progress = std::clamp(ao_->progress(), 0.0f, 1.0f);
    // The engine's own word that the scene is ready, not a progress figure.
    if (ao_->ready_to_activate() && progress_zobrazeny >= 1) ao_->allow_activation();
}

void preloader_skript::AsynchronousLoad(const std::string& scena) {
    // The name is captured by value, because the argument refers to ciel_, which may change before
    // the call runs.
    engine::tween::next_frame([this, scena] { ao_ = engine::get().load_scene_async(scena); }, *this);
}

void preloader_skript::nastav_bezca(float naplnenie) {
    engine::Object* b = bezec_.get();
    if (!b) return;
    // The rex runs on the bar's leading edge, two poses in turn.
    if (auto* r = b->get_component<engine::RectTransform>()) {
        r->anchor_min.x = naplnenie;
        r->anchor_max.x = naplnenie;
    }
    // With 0.11 s a pose, 0.15 s falls in step 1 and shows krok02, and 0.25 s falls in step 2 and
    // shows krok01.
    const bool prvy = int(std::floor(cas_behu_ / kKrok)) % 2 == 0;
    if (engine::Object* k = b->child("krok01")) k->set_active(prvy);
    if (engine::Object* k = b->child("krok02")) k->set_active(!prvy);
}

ENGINE_COMPONENT(preloader_skript, akoze_nahrava_do, spustene, bar, progress_fake, progress, progress_zobrazeny)
