// The first day's start, played on the shipped level001: the rex tied up in
// the glass tube, and the three bites on the rope cutter that free it. The
// bites go through `vykonaj_poskodenie_kusnutim`, the operation the mouth
// calls when its jaw closes on a bite target, with the cutter recorded as the
// mouth trigger's bite target.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/project.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/level_test_util.hpp"
#include "people/nastav_panka_skript.hpp"
#include "rex/dino_controller.hpp"
#include "rex/dotyk_huba.hpp"

namespace {

// Stages the rex's escape without mouse input: SetUp loads the level and writes the cutter into
// the mouth trigger's record, and `bite` then calls the controller's bite operation and runs one
// frame. The outcome is read off four places: the controller's phase and counter, the tube's child
// parts, the cutter's lever and the scientist. SetUp runs again for each test, so bite counts
// start at zero, and the target must be recorded before the first bite.
class KusavkaLano : public LevelTest {
public:
    void SetUp() override {
        LevelTest::SetUp();
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(engine::assets_dir() + "/scenes/level001.json", &err)) << err;
        step(2);
        rex = find("trex");
        ASSERT_NE(rex, nullptr);
        dc = rex->get_component<dino_controller>();
        kusavka = find("kusavka_lano");
        skumavka = find("skumavka");
        ASSERT_TRUE(dc && kusavka && skumavka);
        // The mouth trigger has the cutter between its jaws.
        huba = static_cast<dotyk_huba*>(dc->do_huba.get());
        ASSERT_NE(huba, nullptr);
        // Written by hand, so no collider has to reach the mouth. The first three bites share this
        // one record; a test that bites again later writes it anew.
        huba->predmet_na_kusnutie = kusavka;
    }
    void bite() {
        dc->vykonaj_poskodenie_kusnutim();
        step(1);
    }
    // A part that does not exist reads as hidden, the same as one that is switched off.
    bool shown(const char* part) {
        auto* o = skumavka->child(part);
        return o && o->active_self();
    }
    // The angle is local to the cutter, so the reading still holds once the cutter itself is free
    // to fall and turn.
    float lever() { return kusavka->child("prepinac")->local_euler().z; }
    float alpha(const std::string& path) {
        auto* r = find(path)->get_component<engine::Renderer>();
        // -1 lies outside the range of a real alpha, so a missing renderer cannot pass for a fully
        // faded one.
        return r ? r->color.a : -1;
    }
    bool playing(const char* zvuk) {
        auto* s = rex->find(std::string("gramec/") + zvuk);
        return s && s->get_component<engine::AudioSource>()->is_playing();
    }

    engine::Object* rex = nullptr;
    dino_controller* dc = nullptr;
    engine::Object* kusavka = nullptr;
    engine::Object* skumavka = nullptr;
    dotyk_huba* huba = nullptr;
};

TEST_F(KusavkaLano, TheRexStartsTiedUpInTheTube) {
    EXPECT_EQ(dc->dino_sputany_faza, "sputany");
    EXPECT_EQ(find("bite")->parent(), nullptr) << "the hint is taken out of the tube";
    EXPECT_FLOAT_EQ(alpha("wasd/sipka"), 0);
    const engine::Vec3 start = rex->position();
    // The aim marker far behind the rex does not turn it while it is tied up.
    find("kukatko")->set_position({start.x - 12, start.y + 2, 0});
    // Long enough to tell held from loose: after the tube breaks, the same 1.5 s drop the rex by
    // more than 0.5, while here it may move 0.05 at most.
    seconds(1.5);
    EXPECT_TRUE(dc->dino_sputany_nastaveny);
    EXPECT_TRUE(dc->anim_isplaying("dino_sputany"));
    EXPECT_TRUE(dc->facing_right);
    EXPECT_FLOAT_EQ(dc->pridavok, 20);
    EXPECT_NEAR(rex->position().y, start.y, 0.05) << "the tube's joint holds the rex";
    auto* pc = find("objekty/pankovia/panko_pocitac")->get_component<nastav_panka_skript>();
    EXPECT_EQ(pc->vzd_aktivny, 0) << "the scientist does not notice the rex yet";
}

TEST_F(KusavkaLano, ThreeBitesCrackAndBreakTheTube) {
    const engine::Vec3 start = rex->position();
    engine::Object* pocitac = find("objekty/pankovia/panko_pocitac");

    bite();
    EXPECT_EQ(dc->pocet_kusnuti_skumavka, 1);
    EXPECT_TRUE(shown("prasklina1"));
    EXPECT_NEAR(pocitac->local_euler().y, 180, 0.01) << "the scientist turns to the tube";
    EXPECT_NEAR(lever(), 15, 0.01);
    EXPECT_TRUE(playing("metal_break"));
    seconds(1.1);
    // Half way through the hint's fade, its words and its bubble fade together.
    auto* slova = find("bite/textik")->get_component<engine::WorldText>();
    auto* bublina = find("bite/textik/bublina")->get_component<engine::SpriteRenderer>();
    EXPECT_LT(slova->color.a, 0.6f);
    EXPECT_NEAR(bublina->color.a, slova->color.a, 0.05f);
    EXPECT_EQ(pocitac->get_component<nastav_panka_skript>()->vzd_aktivny, 5);
    EXPECT_EQ(pocitac->get_component<nastav_panka_skript>()->vzd_aktivny_zozadu, 5);
    seconds(0.6);
    EXPECT_FALSE(find("bite")->active_self()) << "the hint faded and went";
    EXPECT_EQ(dc->dino_sputany_faza, "sputany");

    bite();
    EXPECT_FALSE(shown("prasklina1"));
    EXPECT_TRUE(shown("prasklina2"));
    EXPECT_NEAR(lever(), 30, 0.01);

    bite();
    EXPECT_EQ(dc->dino_sputany_faza, "none");
    for (const char* gone : {"gradient", "bubliny", "prasklina2"}) EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_TRUE(shown("crepiny_sklo"));
    EXPECT_TRUE(shown("skumavka_rozbita"));
    EXPECT_FALSE(skumavka->get_component<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(skumavka->get_component<engine::FixedJoint2D>()->enabled());
    EXPECT_TRUE(kusavka->child("iskra_elektrika")->active_self());
    EXPECT_EQ(kusavka->get_component<engine::SortingGroup>()->sorting_layer, "vzadu");
    auto* rb = kusavka->get_component<engine::Rigidbody2D>();
    EXPECT_FALSE(rb->freeze_x || rb->freeze_y || rb->freeze_rotation) << "the cutter is let go";
    EXPECT_NEAR(lever(), 45, 0.01);
    int straps = 0;
    rex->walk([&](engine::Object& o) {
        if (o.name().rfind("popruh", 0) == 0) straps += o.active_self() ? 100 : 1;
        return true;
    });
    EXPECT_EQ(straps, 4) << "the four straps come off with the rope";

    // Out of the tube: the rex falls to the floor, aims as usual, the arrow appears.
    seconds(1.5);
    EXPECT_LT(rex->position().y, start.y - 0.5);
    EXPECT_FLOAT_EQ(dc->pridavok, 35);
    EXPECT_NEAR(alpha("wasd/sipka"), 1, 0.01);
    EXPECT_FALSE(dc->anim_isplaying("dino_sputany"));
}

TEST_F(KusavkaLano, LaterBitesOnlyClank) {
    for (int i = 0; i < 3; ++i) bite();
    seconds(1.5);
    // Silence here shows that the clank heard below belongs to the fourth bite and is not left
    // over from the first three.
    EXPECT_FALSE(playing("metal02"));
    huba->predmet_na_kusnutie = kusavka;  // the jaws close on it again
    bite();
    // The counter runs on past three, so it cannot be used as the lever's angle divided by 15.
    EXPECT_EQ(dc->pocet_kusnuti_skumavka, 4);
    EXPECT_NEAR(lever(), 45, 0.01) << "the lever turns for the first three bites only";
    EXPECT_TRUE(playing("metal02"));
    EXPECT_EQ(dc->dino_sputany_faza, "none");
}

TEST_F(KusavkaLano, ABiteOnNothingDoesNothing) {
    // With no target recorded the call leaves even the counter alone, so only bites on something
    // bring the tube closer to breaking.
    huba->predmet_na_kusnutie.reset();
    bite();
    EXPECT_EQ(dc->pocet_kusnuti_skumavka, 0);
    EXPECT_FALSE(shown("prasklina1"));
}

}  // namespace
