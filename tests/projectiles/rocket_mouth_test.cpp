// The rex's mouth and rockets: a still rocket (or a "raketa0" thing with no
// rocket script) is dropped, a flying enemy rocket is caught and spat back
// as the rex's own, with its target forgotten.
#include <string>

#include "projectiles_fixture.hpp"
#include "rex/dotyk_huba.hpp"

using engine::Object;
using engine::Vec3;

class RocketMouthTest : public ProjTest {
public:
    void SetUp() override {
        ProjTest::SetUp();
        step(70);  // the mouth takes nothing in the level's first second
        huba = find("trex/trex_anim/hips/spine/neck/head/huba");
        dh = huba->get_component<dotyk_huba>();
    }
    // An enemy rocket standing in the rex's mouth.
    raketa_skript* rocket_in_mouth(bool v_pohybe) {
        // Fired as an enemy rocket of type 2 and given one step before its state is overwritten.
        // Zero speed keeps it from flying out of the mouth, while `v_pohybe` decides whether the
        // mouth sees a still rocket or a flying one.
        Object* h = barrel({-4, 14, 0});
        Object* r = spawner->vypusti_raketu(*h, 2, false, 0, 0, true);
        auto* rs = r->get_component<raketa_skript>();
        step(1);
        rs->rychlost = 0;
        rs->v_pohybe = v_pohybe;
        put_in_mouth(r);
        return rs;
    }
    void put_in_mouth(Object* o) {
        const Vec3 p = huba->position();
        // An object with a body is moved through the body, others directly. The two steps after it
        // let the mouth notice the contact, which the tests then read from predmet_na_zozratie.
        if (auto* b = o->get_component<engine::Rigidbody2D>()) b->set_position({p.x, p.y});
        else o->set_position(p);
        step(2);
    }
    void click(int hold = 8, int after = 10) {
        // With the defaults the button goes down at 0 and up at 8, the script ends at 19 and 18
        // frames are run, so the end line lies just past the stepped frames.
        play("0 mouse 0.85 0.7\n0 button left down 0.85 0.7\n" + std::to_string(hold) +
             " button left up 0.85 0.7\nend " + std::to_string(hold + after + 1));
        step(hold + after);
    }
    Object* huba = nullptr;
    dotyk_huba* dh = nullptr;
};

TEST_F(RocketMouthTest, AStillRocketAndARocketWithoutItsScriptAreDropped) {
    for (bool so_skriptom : {true, false}) {
        SCOPED_TRACE(so_skriptom ? "a still rocket" : "no rocket script");
        if (!so_skriptom) {  // a fresh mouth
            // Restarts the engine inside one test. SetUp finds the mouth and the rex again, so
            // pointers from the first round must not be used after this.
            TearDown();
            SetUp();
        }
        Object* o = nullptr;
        if (so_skriptom) {
            o = &rocket_in_mouth(false)->go();
        } else {
            o = stand_in("raketa01_bez_skriptu", huba->position(), {0.6f, 0.3f}, false, nullptr, true);
            // Replaces the objekt layer that stand_in gave it, so that it differs from a rocket by
            // its missing script and not by its layer.
            o->set_layer("strela");
            put_in_mouth(o);
        }
        ASSERT_EQ(dh->predmet_na_zozratie.get(), o);
        click();
        EXPECT_NE(dc->buduci_vypluty_predmet.get(), o);
        EXPECT_EQ(dh->predmet_na_zozratie.get(), nullptr);
        // Dropped means left active in the scene; a caught rocket is switched off instead.
        EXPECT_TRUE(o->active_self());
    }
}

TEST_F(RocketMouthTest, AnEnemyRocketIsCaughtAndSpatBackAsTheRexsOwnWithItsTargetForgotten) {
    raketa_skript* rs = rocket_in_mouth(true);
    Object* r = &rs->go();
    // Given a target first, otherwise the null check at the end would prove nothing.
    rs->dr->target = find("panko01");
    ASSERT_EQ(dh->predmet_na_zozratie.get(), r);
    click();
    ASSERT_EQ(dc->buduci_vypluty_predmet.get(), r);
    EXPECT_FALSE(r->active_self());
    step(30);
    click(4, 2);
    EXPECT_TRUE(r->active_self()) << "spat out";
    EXPECT_TRUE(rs->moja_strela);
    EXPECT_TRUE(rs->v_pohybe);
    EXPECT_TRUE(rs->navigovana);
    // The rocket was held at speed 0, so these 10 come from the spit. The tolerance leaves room
    // for the few frames flown since.
    EXPECT_NEAR(rs->rychlost, 10.f, 0.2f);
    EXPECT_EQ(rs->dr->target.get(), nullptr);
}

// On day 24 the spat rocket flies straight.
TEST_F(RocketMouthTest, OnDayTwentyFourTheSpatRocketDoesNotHome) {
    std::string text = testutil::read_file(testutil::fixture("projectiles_sandbox.json"));
    const std::string meno = "\"name\": \"projectiles_sandbox\"";
    // Only the scene's name changes, so the name is what turns homing off. The searched text must
    // match the file to the space, or replace throws.
    text.replace(text.find(meno), meno.size(), "\"name\": \"level024\"");
    const std::string path = dir.write("level024.json", text);
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(path, &err)) << err;
    strely = find("strely");
    spawner = strely->get_component<vytvor_strely_skript>();
    rex = find("trex");
    dc = rex->get_component<dino_controller>();
    // The same wait as in the two SetUps, 2 + 70 frames, because the newly loaded level starts its
    // first second again.
    step(72);
    huba = find("trex/trex_anim/hips/spine/neck/head/huba");
    dh = huba->get_component<dotyk_huba>();
    raketa_skript* rs = rocket_in_mouth(true);
    click();
    ASSERT_EQ(dc->buduci_vypluty_predmet.get(), &rs->go());
    step(30);
    click(4, 2);
    EXPECT_TRUE(rs->go().active_self());
    EXPECT_TRUE(rs->moja_strela);
    // The one result that differs from the test above, where the spat rocket is still navigated.
    EXPECT_FALSE(rs->navigovana);
}
