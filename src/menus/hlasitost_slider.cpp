/*
 * Ties a percentage slider to a volume held in whole decibels. A move goes from percent to
 * decibels for the mixer and back to percent for display, while tahane_ remembers a drag until
 * on_pointer_up commits it.
 */
#include "menus/hlasitost_slider.hpp"

#include <cmath>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "menus/player_prefs.hpp"

engine::Slider* hlasitost_slider::posuvnik() {
    // Looked up on first use, so ukaz works whether or not start has run.
    if (!slider) slider = go().get_component<engine::Slider>();
    return slider.get();
}

void hlasitost_slider::popis_ukaz(int percent) {
    if (engine::Text* t = popis.get()) t->text = std::to_string(percent) + " %";
}

void hlasitost_slider::start() {
    ukaz(player_prefs::percenta(player_prefs::hlasitost(hudba ? player_prefs::kHudba : player_prefs::kEfekty)));
}

void hlasitost_slider::ukaz(int percent) {
    // Setting the value without notifying keeps this write from calling posun again.
    if (engine::Slider* s = posuvnik()) s->set_value_without_notify(float(percent));
    popis_ukaz(percent);
}

void hlasitost_slider::posun() {
    engine::Slider* s = posuvnik();
    if (!s) return;
    const int db = player_prefs::decibely(int(std::lround(s->value)));
    // Held by a pointer: the mixer follows now, the store when it lets go.
    const bool tahany = s->pressed();
    player_prefs::nastav_hlasitost(hudba, db, !tahany);
    tahane_ = tahany;
    // The slider snaps to what the store can hold (whole decibels).
    ukaz(player_prefs::percenta(db));
}

void hlasitost_slider::on_pointer_up(const engine::PointerEvent&) {
    // A press that moved nothing leaves nothing to commit.
    if (!tahane_) return;
    tahane_ = false;
    engine::store().commit();
}

ENGINE_COMPONENT(hlasitost_slider, hudba, slider, popis)
ENGINE_METHODS(hlasitost_slider, posun)
