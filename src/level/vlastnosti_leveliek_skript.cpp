/*
 * Unpacks a compact constant table into row objects and then has the `_game` on the same object
 * take its values from them. The table must be complete before that call. Days index the array
 * directly, so slot 0 stays empty.
 */
#include "level/vlastnosti_leveliek_skript.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "level/_game.hpp"

namespace {
// The table's rows are filled by position, so the order of these fields must match the order of
// the values in each row.
struct Row {
    bool eaten, destroyed, boss;
    int to_eat, to_destroy;
};
// Days 1..32: eating or destruction, boss or not, fixed goals (0 = count them).
constexpr Row kTable[32] = {
    {true, false, false, 0, 0},  {true, false, false, 0, 0},  {true, false, false, 0, 0},
    {false, true, true, 0, 1},   {true, false, false, 0, 0},  {true, false, false, 0, 0},
    {false, true, false, 0, 0},  {true, false, true, 1, 0},   {true, false, false, 0, 0},
    {true, false, false, 0, 0},  {true, false, true, 2, 0},   {true, false, false, 0, 0},
    {false, true, true, 0, 1},   {true, false, false, 0, 0},  {true, false, false, 0, 0},
    {false, true, true, 0, 1},   {false, true, false, 0, 0},  {true, false, false, 0, 0},
    {false, true, true, 0, 1},   {true, false, false, 0, 0},  {true, false, false, 0, 0},
    {true, false, true, 2, 0},   {true, false, false, 0, 0},  {true, false, true, 0, 0},
    {true, false, false, 0, 0},  {true, false, true, 0, 0},   {true, false, false, 0, 0},
    {true, false, true, 1, 0},   {false, true, false, 0, 0},  {true, false, false, 0, 0},
    {true, false, false, 0, 0},  {false, true, true, 0, 0},
};
}  // namespace

void vlastnosti_leveliek_skript::vytvor_tabulku() {
    // New rows are made on each call, so anyone still holding a row from an earlier call keeps the
    // old one unchanged.
    for (int i = 1; i <= 32; ++i) vlastnost_levelky[size_t(i)] = std::make_shared<vlastnosti_levelky>();
    for (int i = 1; i <= 32; ++i) {
        auto& r = *vlastnost_levelky[size_t(i)];
        // Days count from 1 and the table from 0: day 4 reads kTable[3], a boss level with a
        // destroy goal of 1.
        const Row& t = kTable[i - 1];
        r.level_eaten = t.eaten;
        r.level_destroyed = t.destroyed;
        r.boss_level = t.boss;
        r.vlastne_to_eat = t.to_eat;
        r.vlastne_to_destroy = t.to_destroy;
        // The same background for all days, which is why the table has no column for it.
        r.pozadie = 3;
    }
}

void vlastnosti_leveliek_skript::start() {
    vytvor_tabulku();
    if (auto* g = go().get_component<_game>()) g->preber_vlastnosti_levelky();
}

ENGINE_COMPONENT(vlastnosti_leveliek_skript)
