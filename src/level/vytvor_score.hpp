#pragma once
// A score placed in a level: pays its points a moment after it appears, with
// the "+" pop-up at its place. Several appearing together pay out a quarter
// of a second apart (0, 0.25, 0.5 ... s), so their values chain in the
// level's score.
//
// The shared times are on the clock of the whole run, and a time from before
// this level was loaded belongs to no batch of it, so a score left over from
// the last level never delays the first of this one.
#include "engine/core/component.hpp"

class vytvor_score : public engine::Component {
public:
    int hodnota = 250;                    // points paid

    static double cas_posledneho_score;   // when the last placed score appeared (seconds of the run)
    static double prodleva;               // and how long it waited

    void start() override;                // schedules the payout
};
