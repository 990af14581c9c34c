/*
 * Steps a stored choice number round a list of labels and shows the current label.
 */
#include "menus/prepni_stupen.hpp"

#include "engine/core/registry.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/text.hpp"
#include "menus/player_prefs.hpp"

int prepni_stupen::stupen(std::string_view kluc, int pocet, int predvolena) {
    const auto v = player_prefs::volba(kluc);
    // The default is returned unchecked and ukaz uses it as an index, so it must be a valid label
    // number.
    return v && *v >= 0 && *v < pocet ? *v : predvolena;
}

void prepni_stupen::start() { ukaz(); }

void prepni_stupen::ukaz() {
    if (engine::Text* t = popis.get(); t && !popisy.empty())
        t->text = nadpis + popisy[size_t(stupen(kluc, int(popisy.size()), predvolena))];
}

void prepni_stupen::dalsi() {
    if (popisy.empty()) return;
    const int n = int(popisy.size());
    // With three labels, a stored 2 wraps to 0.
    engine::store().set_int(kluc, (stupen(kluc, n, predvolena) + 1) % n);
    engine::store().commit();
    ukaz();
}

ENGINE_COMPONENT(prepni_stupen, kluc, nadpis, popisy, predvolena, popis)
ENGINE_METHODS(prepni_stupen, dalsi)
