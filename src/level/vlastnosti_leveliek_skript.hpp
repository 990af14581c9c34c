#pragma once
// The level table, on the main camera beside `_game`. Built in code when it
// first becomes active, then handed to `_game`, which copies its day's row.
#include <array>
#include <memory>

#include "engine/core/component.hpp"
#include "level/vlastnosti_levelky.hpp"

class vlastnosti_leveliek_skript : public engine::Component {
public:
    // 50 slots; rows 1..32 are filled, the others stay empty.
    std::array<std::shared_ptr<vlastnosti_levelky>, 50> vlastnost_levelky{};

    void start() override;  // builds the table, then `_game.preber_vlastnosti_levelky()`

    void vytvor_tabulku();
};
