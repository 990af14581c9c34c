// The people's sandbox (tests/scenes/people_sandbox.json) with the rex
// charging into the crowd (tests/scenes/people_charge.txt): the crowd wakes
// and flees, some stumble, some fall as ragdolls and get up, the dancers stop
// dancing, the hiders stay hidden, and nobody has left the level yet.
#include <fstream>
#include <map>
#include <sstream>

#include "engine/anim/animator.hpp"
#include "people/people_fixture.hpp"

namespace {

// Reads the whole file into a string. A path that can't be opened gives an empty string, not an
// error.
std::string subor(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(PeopleTest, TheRexChargesIntoTheCrowd) {
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(testutil::fixture("people_sandbox.json"), &err)) << err;
    // Unlike play(), this adds no current frame count to the events, so the script's frame numbers
    // are used as they stand. It is set before the first step.
    auto script = std::make_shared<engine::InputScript>(
        engine::InputScript::parse(subor(testutil::fixture("people_charge.txt")), "people_charge.txt"));
    eng->system<engine::InputSystem>()->set_script(script);

    std::vector<panko_controller*> crowd;
    // Positions after one step, the reference for both the hiding and the fleeing checks below.
    std::map<panko_controller*, float> start_x;
    step(1);
    for (auto* p : eng->find_components<panko_controller>(true)) {
        crowd.push_back(p);
        start_x[p] = p->go().position().x;
    }
    ASSERT_EQ(crowd.size(), 18u);
    int stumbles = 0, most_down = 0, falls = 0, got_up = 0;
    // A person not yet in these maps reads as false, so someone already down on the first frame
    // counts as a fall.
    std::map<panko_controller*, bool> was_down, was_stumbling;
    for (int f = 0; f < 420; ++f) {
        step(1);
        int down = 0;
        for (auto* p : crowd) {
            // A person counts as down while it has a ragdoll. Only changes are counted: down from
            // frame 100 to 160 is one fall and one getting up, not 60.
            const bool lezi = p->ragdoll2.get() != nullptr;
            down += lezi;
            if (lezi && !was_down[p]) ++falls;
            if (!lezi && was_down[p]) ++got_up;
            if (p->podknutie && !was_stumbling[p]) ++stumbles;
            was_down[p] = lezi;
            was_stumbling[p] = p->podknutie;
        }
        most_down = std::max(most_down, down);
    }
    EXPECT_GE(stumbles, 2) << "turning away from the rex trips people up";
    EXPECT_GE(falls, 2) << "the rex's feet and the platform's edge fell people";
    EXPECT_GE(got_up, 1) << "and the living get up again";
    EXPECT_FALSE(_game::failed_vybehlo) << "nobody has run off the level yet";

    int awake = 0, fled = 0;
    for (auto* p : crowd) {
        auto* n = p->go().get_component<nastav_panka_skript>();
        if (p->aktivny) ++awake;
        if (n->statik) {
            EXPECT_NEAR(p->go().position().x, start_x[p], 0.2f) << p->go().name() << " hides where it is";
            // Hiders skip the fleeing and dancing checks but have already been counted in awake.
            continue;
        }
        // Distance counts either way: from 5 to 1.5 is 3.5 and fled, exactly 3 is not.
        if (p->aktivny && n->typ_zbran == 0 && !n->samovrah && p->zivot > 0 &&
            std::fabs(p->go().position().x - start_x[p]) > 3)
            ++fled;
        // Only the awake must have stopped; a sleeper may still dance.
        EXPECT_FALSE(p->anim->is_playing("panko_samba") && p->aktivny) << p->go().name() << " stopped dancing";
    }
    EXPECT_GE(awake, 12);
    EXPECT_GE(fled, 8) << "the crowd ran";
}
