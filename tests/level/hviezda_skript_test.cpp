// Hidden stars: riding unseen on their carrier, popping out when it goes,
// flying to the HUD slots (the fourth and later to the third).
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/finish_test_util.hpp"
#include "level/hviezda_skript.hpp"
#include "level/well_done_skript.hpp"
#include "support/finish_fixtures.hpp"

namespace {

// Places bins with a star hidden on them, makes the bins vanish, and follows the stars from
// popping out to their arrival at the HUD. This function writes a bin and its star as two JSON
// objects joined by a comma, at the same x and with the same two-digit number, so 1 gives nosic01
// and skryta01. The fixture then finds either of them by that number. A test first lets a second
// pass so that the star attaches, then calls take_away and watches the star, the static star count
// and the slots.
std::string bin(int i, float x, const char* how) {
    char n[32];
    std::snprintf(n, sizeof n, "%02d", i);
    return std::string(R"({"name": "nosic)") + n + R"(", "layer": "objekt", "position": [)" + std::to_string(x) +
           R"(, 0.66, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "world/smetiak"}},
        {"type": "Rigidbody2D", "fields": {"mass": 2}}, {"type": "BoxCollider2D", "fields": {"size": [0.9, 1.25]}},
        {"type": "test_zmizni", "fields": {"kluc": ")" + std::to_string(i) + R"(", "sposob": ")" + how + R"("}}]},
        {"prefab": "level/hviezda", "name": "skryta)" + n + R"(", "position": [)" + std::to_string(x) + ", 0.8, 0]}";
}

class Stars : public FinishTest {
public:
    // Dereferences what it finds, so call it only while the star exists; once a star has arrived
    // its object is gone.
    hviezda_skript& star(int i) {
        char n[32];
        std::snprintf(n, sizeof n, "skryta%02d", i);
        return *find(n)->get_component<hviezda_skript>();
    }
    // Puts a single 0 before the number, so it matches the names from bin only for 1 to 9.
    void take_away(int i) { find("nosic0" + std::to_string(i))->get_component<fixture::test_zmizni>()->zmizni(); }
};

}  // namespace

// The parameter is the sposob handed to the bin's test_zmizni, the way in which the carrier
// disappears.
class StarCarrierGoes : public Stars, public ::testing::WithParamInterface<const char*> {};

TEST_P(StarCarrierGoes, ThePopsOutWithASparkle) {
    load_with_rex("level002", bin(1, -3, GetParam()));
    seconds(1);
    hviezda_skript& s = star(1);
    auto* sprite = s.go().get_component<engine::SpriteRenderer>();
    ASSERT_TRUE(s.hviezda_prichytena) << "it hangs on the bin";
    EXPECT_FALSE(sprite->enabled()) << "unseen while it rides";
    // Taken while the star still rides, as the height that the throw is measured from.
    const float y0 = s.go().position().y;
    take_away(1);
    step(1);
    ASSERT_TRUE(s.hviezda_aktivovana);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(s.go().layer_name(), "crepina");
    EXPECT_EQ(s.cislo_hviezdy, 1);
    EXPECT_EQ(well_done_skript::pocet_hviezd, 1);
    EXPECT_FALSE(s.go().get_component<engine::Collider2D>()->is_trigger);
    EXPECT_TRUE(s.go().child("particles")->get_component<engine::ParticleSystem>()->is_playing());
    step(12);
    EXPECT_GT(s.go().position().y, y0 + 0.5f) << "thrown up";
    EXPECT_GT(s.go().position().x, -3) << "the way the rex faces";
    EXPECT_TRUE(find("Canvas/gramec/respawn")->get_component<engine::AudioSource>()->is_playing());
}

// The same expectations run for three ways of vanishing, so the star has to notice its carrier
// going in whichever way it happens.
INSTANTIATE_TEST_SUITE_P(Ways, StarCarrierGoes, ::testing::Values("znic", "vypni", "skry"));

TEST_F(Stars, AStarWhoseCarrierStaysStaysHidden) {
    load_with_rex("level002", bin(1, -3, "znic"));
    seconds(5);
    EXPECT_TRUE(star(1).hviezda_prichytena);
    EXPECT_FALSE(star(1).hviezda_aktivovana);
    EXPECT_FALSE(star(1).go().get_component<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(well_done_skript::pocet_hviezd, 0);
    EXPECT_FALSE(active("Canvas/scalovacka/hviezdicky/hviezda01"));
}

TEST_F(Stars, EachFliesToItsSlotAndTheFourthToTheThird) {
    load_with_rex("level002", bin(1, -3, "znic") + ", " + bin(2, -5, "znic") + ", " + bin(3, -7, "znic") + ", " +
                                  bin(4, -9, "znic"));
    seconds(1);
    // The bins go ten frames apart, which fixes the order of popping: star i gets cislo_hviezdy i.
    for (int i = 1; i <= 4; ++i) {
        take_away(i);
        step(10);
    }
    // Entry 0 is a filler so that a star's number is its index; 3 and 4 both name hviezda03.
    const char* slots[] = {"", "hviezda01", "hviezda02", "hviezda03", "hviezda03"};
    // Handles and not references, because the stars are destroyed during the loop below and a
    // handle then reads as null.
    engine::Handle<hviezda_skript> stars[5];
    engine::Object* flies_to[5] = {};
    for (int i = 1; i <= 4; ++i) {
        stars[i] = &star(i);
        EXPECT_EQ(stars[i]->cislo_hviezdy, i);
    }
    EXPECT_FALSE(active("Canvas/scalovacka/hviezdicky/hviezda01"));
    // Nine seconds outlast the flights. The target is noted on the first frame with goto_canvas
    // set, since a star that has arrived can no longer be asked.
    for (int f = 0; f < 9 * 60; ++f) {
        step(1);
        for (int i = 1; i <= 4; ++i)
            if (stars[i] && stars[i]->goto_canvas && !flies_to[i]) flies_to[i] = stars[i]->target.get();
    }
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(flies_to[i], find(std::string("Canvas/scalovacka/hviezdicky/") + slots[i] + "/particles")) << i;
        EXPECT_EQ(stars[i].get(), nullptr) << "arrived and gone";
    }
    EXPECT_TRUE(active("Canvas/scalovacka/hviezdicky/hviezda01"));
    EXPECT_TRUE(active("Canvas/scalovacka/hviezdicky/hviezda02"));
    EXPECT_TRUE(active("Canvas/scalovacka/hviezdicky/hviezda03"));
    // The count goes on to 4 although only three slots exist.
    EXPECT_EQ(well_done_skript::pocet_hviezd, 4);
}

TEST_F(Stars, AFlyingStarArrivesAtItsSlotWithTheWinSound) {
    load_with_rex("level002", bin(1, -3, "znic"));
    seconds(1);
    take_away(1);
    // Stops on the first frame without the star, so the sound below is checked right at the
    // arrival. The limit is 490 frames; running out returns -1, which the next assertion also
    // catches.
    int frames = step_until([&] { return find("skryta01") == nullptr; }, 8 * 60 + 10);
    ASSERT_GT(frames, 3 * 60);
    EXPECT_LT(frames, 8 * 60 + 2) << "at most 8 s after popping";
    EXPECT_TRUE(active("Canvas/scalovacka/hviezdicky/hviezda01"));
    EXPECT_TRUE(find("Canvas/gramec/positivewin")->get_component<engine::AudioSource>()->is_playing());
}
