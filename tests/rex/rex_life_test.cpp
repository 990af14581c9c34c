// The rex's life in its eating sandbox: pain flashes and cries, the life bar
// following the life, death into the ragdoll and the failed level after it.
#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/_game.hpp"
#include "level/nastav_transform.hpp"
#include "level/odovzdaj_transform.hpp"
#include "rex/bar3_skript.hpp"
#include "rex_fixture.hpp"

using engine::Object;

class LifeTest : public RexTest {
public:
    void SetUp() override {
        RexTest::SetUp();
        load_sandbox("rex_eating.json");
        step(40);
        bar = find("Canvas/scalovacka/lifebar_rex")->get_component<bar3_skript>();
        ASSERT_NE(bar, nullptr);
    }
    // Lowers the life as every damage source does, then tells the rex.
    void hit(float kolko) {
        dc->zivot -= kolko;
        dc->rex_bolest();
    }
    int flashing() {
        int n = 0;
        for (auto* o : find("trex/trex_anim")->get_components_in_children<engine::ColorOverlay>(false))
            n += o->enabled();
        return n;
    }
    engine::AudioSource* sound(const char* name) {
        return find(std::string("trex/gramec/") + name)->get_component<engine::AudioSource>();
    }
    Object* part(const char* name) { return find(std::string("trex/trex_coll/") + name); }
    bar3_skript* bar = nullptr;
};

TEST_F(LifeTest, TheLifeBarIsFullAfterTheFirstFramesAndFollowsTheLife) {
    EXPECT_TRUE(bar->go().active_self()) << "a level with the rex shows its life";
    EXPECT_NEAR(bar->hodnota, 100, 0.01) << "tweened up from empty at the start";
    auto* vrch = bar->zaklad->get_component<engine::RectTransform>();
    const float plna = vrch->size().x;
    EXPECT_NEAR(plna, bar->original_size.x, 0.01);
    hit(20);
    step(15);  // a quarter second: half way
    EXPECT_NEAR(bar->hodnota, 90, 1.5);
    step(20);
    EXPECT_NEAR(bar->hodnota, 80, 0.01);
    EXPECT_NEAR(vrch->size().x, 0.8f * plna, 0.5f);
    // Above the start value the bar is simply full.
    dc->zivot = 150;
    step(40);
    EXPECT_NEAR(bar->hodnota, 150, 0.01);
    EXPECT_NEAR(vrch->size().x, plna, 0.01);
}

TEST_F(LifeTest, RapidHitsFlashOncePerFifthOfASecondButCryEachTime) {
    hit(5);
    EXPECT_TRUE(dc->trpenie);
    step(1);
    const int lit = flashing();
    EXPECT_GT(lit, 10) << "every piece of the rex flashes";
    EXPECT_TRUE(sound("au_rex02")->is_playing());
    step(5);
    hit(5);  // 0.1 s after the first: no second flash, a cry all the same
    EXPECT_TRUE(sound("au_rex02")->is_playing());
    step(5);
    EXPECT_EQ(flashing(), lit) << "still the first flash";
    step(3);
    EXPECT_FALSE(dc->trpenie) << "the flash ends 0.2 s after the first hit";
    EXPECT_EQ(flashing(), 0);
    hit(5);
    EXPECT_TRUE(dc->trpenie) << "a new flash once the first has ended";
}

TEST_F(LifeTest, DeathTurnsTheRexIntoARagdollAndFailsTheLevelLater) {
    // Running, so the ragdoll has motion to carry on.
    play("0 mouse 0.85 0.5\n0-200 hold right\nend 200");
    step(50);
    const float vx = velocity().x;
    ASSERT_GT(vx, 4);
    dc->zivot = 20;
    step(35);
    hit(25);  // 20 -> -5: dead in the rex's next frame
    EXPECT_FALSE(dc->trpenie) << "no flash: the hit killed it";
    step(1);
    EXPECT_FLOAT_EQ(dc->zivot, 0);
    EXPECT_FALSE(dc->enabled()) << "no more input, steps or head aim";
    EXPECT_TRUE(dc->oko->active_self()) << "the dead eye";
    EXPECT_FALSE(dc->rb->simulated);
    EXPECT_TRUE(sound("smrt_rex01")->is_playing());
    EXPECT_FALSE(find("trex/trex_anim")->get_component<engine::Animator>()->enabled());
    EXPECT_FALSE(find("trex/trex_anim/iks")->active_self());
    for (const char* n : {"hips_kk", "spine_kk", "head_kk", "tail3_kk", "foot_kk", "fingers2_kk"}) {
        Object* p = part(n);
        ASSERT_NE(p, nullptr) << n;
        auto* b = p->get_component<engine::Rigidbody2D>();
        EXPECT_EQ(b->body_type, engine::BodyType::dynamic) << n;
        EXPECT_FLOAT_EQ(b->gravity_scale, 1) << n;
        EXPECT_FALSE(p->get_component_in_children<engine::CapsuleCollider2D>(true)->is_trigger) << n;
        EXPECT_FALSE(p->get_component<nastav_transform>()->enabled()) << n;
        EXPECT_TRUE(p->get_component<odovzdaj_transform>()->enabled()) << n;
        if (auto* h = p->get_component<engine::HingeJoint2D>()) {
            EXPECT_TRUE(h->enabled()) << n;
        }
    }
    // It carries on the run, and no part spins off: a turn through the
    // wrap of the angle would read as a whole turn in one step (21600 a second).
    EXPECT_GT(part("hips_kk")->get_component<engine::Rigidbody2D>()->velocity().x, 0.5f * vx);
    for (size_t i = 0; i < dc->trex_coll->child_count(); ++i) {
        auto* b = dc->trex_coll->child(i)->get_component<engine::Rigidbody2D>();
        EXPECT_LT(std::fabs(b->angular_velocity()), 2000.f) << dc->trex_coll->child(i)->name();
    }
    // The bar heads for -5 and shows empty; the camera turns to the body.
    step(40);
    EXPECT_NEAR(bar->hodnota, -5, 0.01);
    EXPECT_NEAR(bar->zaklad->get_component<engine::RectTransform>()->size().x, 0, 0.01);
    // The failure comes 0.4 s after death, although the rex's own tweens were all cancelled.
    EXPECT_TRUE(::_game::failed_vybehlo);
    EXPECT_EQ(dc->_game->go().get_component<Awesome2DCamera>()->target.get(), part("hips_kk"));
    // The ragdoll has fallen: the skeleton follows it down.
    step(120);
    EXPECT_LT(part("head_kk")->position().y, 3.5f);
    EXPECT_NEAR(find("trex/trex_anim/hips/spine/neck/head")->position().y, part("head_kk")->position().y, 0.01);
}

TEST_F(LifeTest, TheFailureWaitsAFewTenthsOfASecond) {
    dc->zivot = 0;
    step(1);
    ASSERT_FALSE(dc->enabled());
    step(22);
    EXPECT_FALSE(::_game::failed_vybehlo);
    step(3);
    EXPECT_TRUE(::_game::failed_vybehlo);
    auto* t = find("Canvas/failed/dovod_failed_txt")->get_component<engine::Text>();
    EXPECT_EQ(t->text, "") << "no reason given for a dead rex";
    // Damage after death does nothing visible.
    hit(10);
    EXPECT_FALSE(dc->trpenie);
}

// Facing left, the limits are mirrored about the rest pose and a motor turns the other way.
TEST_F(LifeTest, AMirroredRagdollMirrorsItsHingeLimits) {
    play("0 mouse 0.1 0.5\nend 30");
    step(20);
    ASSERT_FALSE(dc->facing_right);
    Object* p = part("shin_kk");
    auto* h = p->get_component<engine::HingeJoint2D>();
    auto* b = p->get_component<engine::Rigidbody2D>();
    auto* n = p->get_component<nastav_transform>();
    h->lower_angle = -10;
    h->upper_angle = 30;
    h->use_motor = true;
    h->motor_speed = 50;
    h->max_motor_torque = 7;
    // No deviation from the rest angle at the moment of death.
    n->zvierac = nastav_transform::wrap180(h->connected_body->rotation() - b->rotation());
    dc->vytvor_ragdoll();
    EXPECT_NEAR(h->lower_angle, -30, 1e-3);
    EXPECT_NEAR(h->upper_angle, 10, 1e-3);
    EXPECT_FLOAT_EQ(h->motor_speed, -50);
    EXPECT_FLOAT_EQ(h->max_motor_torque, 7);
    EXPECT_TRUE(h->use_limits);
}

// Death cancels what the rex owns; a pain flash running then still ends, and
// the bar still reaches the last value.
TEST_F(LifeTest, AFlashRunningAtDeathStillEnds) {
    hit(30);
    step(2);
    ASSERT_TRUE(dc->trpenie);
    ASSERT_GT(flashing(), 0);
    dc->zivot = -10;
    step(20);
    EXPECT_FALSE(dc->enabled());
    EXPECT_FALSE(dc->trpenie);
    EXPECT_EQ(flashing(), 0) << "the ragdoll does not stay grey";
    step(20);
    EXPECT_NEAR(bar->hodnota, -10, 0.01);
}
