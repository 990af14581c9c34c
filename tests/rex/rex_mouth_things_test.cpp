// What the rex's mouth does with things: the name table of the mouth
// trigger, food and ammunition swallowed, a tin barrel held and spat out,
// a meal with no model, touch controls, and dying with a mouthful.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/store/store_system.hpp"
#include "level/_game.hpp"
#include "level/_ovladanie.hpp"
#include "people/target_skript.hpp"
#include "rex/ammobox_skript.hpp"
#include "rex/dotyk_huba.hpp"
#include "rex/krv_huba_skript.hpp"
#include "rex_fixture.hpp"

using engine::Object;
using engine::Vec3;

// Follows a thing through the mouth: the trigger records it by name, the closing jaw hides the
// real object and shows its model in the head, and the next click swallows it or spits it out.
// While it is held, the controller keeps two handles, the real object in `buduci_vypluty_predmet`
// and the model in `skutocny_predmet_v_hube`, and both must be empty again afterwards. Most tests
// therefore go `into_mouth`, `click`, wait, `click`; the others call the trigger's handlers or the
// blood effect directly, or set the life to zero.
class ThingsTest : public RexTest {
public:
    void SetUp() override {
        RexTest::SetUp();
        load_sandbox("rex_eating.json");
        // With the one step in `load_sandbox` this makes 71 frames, about 1.18 s at 60 frames a
        // second, which gets past the opening second without catches.
        step(70);
        huba = find("trex/trex_anim/hips/spine/neck/head/huba");
        dh = huba->get_component<dotyk_huba>();
        disp = find("trex/trex_anim/hips/spine/neck/head/predmet_zradlo");
    }
    // The body is kinematic while the trigger notices it, so that neither gravity nor a push
    // carries it off, and dynamic afterwards so that it can be thrown when spat out. An object
    // without a body is not moved at all; only the two frames pass.
    void into_mouth(Object* o) {
        auto* b = o->get_component<engine::Rigidbody2D>();
        if (b) b->set_body_type(engine::BodyType::kinematic);
        Vec3 p = huba->position();
        if (b) b->set_position({p.x, p.y});
        step(2);
        if (b) b->set_body_type(engine::BodyType::dynamic);
    }
    // The release is what acts: the first click's release catches, the next one's swallows or
    // spits. By default 8 frames held and 10 after make 18, one short of the script's end at 19.
    void click(int hold = 8, int after = 10) {
        play("0 mouse 0.85 0.7\n0 button left down 0.85 0.7\n" + std::to_string(hold) +
             " button left up 0.85 0.7\nend " + std::to_string(hold + after + 1));
        step(hold + after);
    }
    // An object of this name with a small trigger, for the mouth's name table.
    Object* named(const std::string& name) {
        Object* o = eng->create_object(name);
        o->add_component<engine::BoxCollider2D>()->is_trigger = true;
        return o;
    }
    engine::Collider2D& coll(Object* o) { return *o->get_component<engine::Collider2D>(); }
    Object* huba = nullptr;
    dotyk_huba* dh = nullptr;
    Object* disp = nullptr;
};

TEST_F(ThingsTest, TheMouthTriggerReachesForwardWithTheHeadLow) {
    // Expected reach by head angle. Facing right it falls from 3.15 at 50 degrees to 1.2 at 94,
    // and stays level beyond both; 72 is half way, so 3.15 - 0.975 = 2.175. Facing left the slope
    // runs the other way, from 1.2 at 83 to 3.15 at 125, with its middle at 104.
    struct Row { float uhol; bool vpravo; float x; } rows[] = {
        {40, true, 3.15f}, {50, true, 3.15f}, {72, true, 3.15f - 1.95f * 0.5f}, {94, true, 1.2f}, {120, true, 1.2f},
        {140, false, 3.15f}, {125, false, 3.15f}, {104, false, 3.15f - 1.95f * 0.5f}, {83, false, 1.2f}};
    for (const Row& r : rows)
        EXPECT_NEAR(dotyk_huba::poloha_x(r.uhol, r.vpravo), r.x, 1e-4) << r.uhol << (r.vpravo ? " right" : " left");
    // In the rig: the head aimed low reaches far, aimed high pulls back.
    play("0 mouse 0.9 0.9\nend 30");
    step(30);
    float nizko = huba->local_position().x;
    // Both aims keep the mouse on the right half, so the rex does not turn and only the head's
    // height changes the reach.
    play("0 mouse 0.6 0.02\nend 30");
    step(30);
    EXPECT_GT(nizko, huba->local_position().x + 0.3f);
}

// The first row that fits decides; bite targets of some kinds only while none is recorded.
TEST_F(ThingsTest, TheMouthTriggerSortsWhatEntersByName) {
    Object* telo = named("torso_ragdoll");
    Object* panko = named("panko_x");
    telo->add_component<target_skript>()->target = panko;
    // The first word of a name does not settle its kind: sud_plechovy02 is taken but sud_dreveny
    // bitten, zralok_col taken but zralok_telo bitten. Trailing numbers make no difference.
    struct Row { const char* meno; int kam; } rows[] = {  // 0 person, 1 to take, 2 to bite, -1 nothing
        {"klobasa_na_zozratie07", 1}, {"sud_plechovy02", 1}, {"kusatko03", 1}, {"vypinac01", 1},
        {"ammobox_lasergun", 1}, {"raketa01", 1}, {"zralok_col", 1}, {"bedna_drevena", 2}, {"sud_dreveny", 2},
        {"nabytok_stol", 2}, {"regal", 2}, {"plynova_bomba_vypluta", 2}, {"zralok_telo", 2}, {"kusavka_lano", 2},
        {"jetpack01", 2}, {"karoseria", -1}, {"strom", -1}, {"panko07", 0}};
    for (const Row& r : rows) {
        // All three records are emptied for each row, since a leftover would fail the next row's
        // null checks and would keep out the kinds that wait for a free bite target.
        dh->panko_na_zozratie.reset();
        dh->predmet_na_zozratie.reset();
        dh->predmet_na_kusnutie.reset();
        Object* o = named(r.meno);
        dh->on_trigger_enter(coll(o));
        EXPECT_EQ(dh->panko_na_zozratie.get(), r.kam == 0 ? o : nullptr) << r.meno;
        EXPECT_EQ(dh->predmet_na_zozratie.get(), r.kam == 1 ? o : nullptr) << r.meno;
        EXPECT_EQ(dh->predmet_na_kusnutie.get(), r.kam == 2 ? o : nullptr) << r.meno;
        EXPECT_EQ(dh->nieco_pri_hube(), r.kam >= 0) << r.meno;
    }
    // A ragdoll torso stands for its person; a cutter or a jetpack waits for the bite target there is.
    dh->on_trigger_enter(coll(telo));
    // The last row's panko07 is still recorded when the torso enters, so a new person replaces an
    // earlier one instead of waiting.
    EXPECT_EQ(dh->panko_na_zozratie.get(), panko);
    Object* bedna = named("bedna_drevena01");
    dh->predmet_na_kusnutie = bedna;
    dh->on_trigger_enter(coll(named("kusavka_iskra")));
    dh->on_trigger_enter(coll(named("jetpack02")));
    EXPECT_EQ(dh->predmet_na_kusnutie.get(), bedna);
    // Leaving forgets it; the ragdoll torso leaving forgets the person.
    dh->on_trigger_exit(coll(bedna));
    EXPECT_FALSE(dh->predmet_na_kusnutie);
    // The mouth's trigger goes off and on again, to report afresh what is still inside.
    auto* spust = huba->get_component<engine::Collider2D>();
    // No frame has run since the exit, so the collider goes off within the call itself; seven
    // frames, about 0.12 s, are enough for it to come back.
    EXPECT_FALSE(spust->enabled());
    step(7);
    EXPECT_TRUE(spust->enabled());
    dh->on_trigger_exit(coll(telo));
    // The record holds the person, not the torso, so the torso's exit has to count for the one it
    // stands for.
    EXPECT_FALSE(dh->panko_na_zozratie);
}

TEST_F(ThingsTest, FoodIsHeldThenSwallowedForPoints) {
    Object* jedlo = find("klobasa_na_zozratie01");
    into_mouth(jedlo);
    ASSERT_EQ(dh->predmet_na_zozratie.get(), jedlo);
    click(8, 16);
    EXPECT_FALSE(jedlo->active_self()) << "the real sausage waits hidden";
    EXPECT_EQ(dc->buduci_vypluty_predmet.get(), jedlo);
    // The model is a child of the display named like the real thing without its number:
    // klobasa_na_zozratie01 is shown by klobasa_na_zozratie.
    Object* model = disp->child("klobasa_na_zozratie");
    EXPECT_EQ(dc->skutocny_predmet_v_hube.get(), model);
    EXPECT_TRUE(disp->active_self());
    EXPECT_TRUE(model->active_self());
    EXPECT_FALSE(disp->child("sud_plechovy")->active_self());
    EXPECT_EQ(dc->typ_zradla, "krv");
    EXPECT_EQ(dc->anim_huba->current_state(), "huba_predmet");
    EXPECT_EQ(model->get_component<engine::SpriteRenderer>()->mask_interaction, "visible_inside");
    click(4, 2);
    // The points come within two frames of the release, long before the model has gone down and
    // the display hides.
    EXPECT_EQ(dc->_game->score_level, 150);
    EXPECT_EQ(::_game::pocet_eaten, 0) << "food is not people";
    step(60);
    EXPECT_FALSE(disp->active_self()) << "gone down the throat";
    // Until now the sausage was only hidden; swallowing destroys it, so the lookup finds nothing.
    EXPECT_EQ(find("klobasa_na_zozratie01"), nullptr);
    EXPECT_EQ(dc->anim_huba->current_state(), "huba_zatvorena");
    EXPECT_FALSE(dc->skutocny_predmet_v_hube);
    EXPECT_FALSE(dc->buduci_vypluty_predmet);
}

TEST_F(ThingsTest, ATinBarrelIsSpatOutForwards) {
    Object* sud = find("sud_plechovy01");
    // Tinted before the catch, so that the model's green of 0.5 can be traced to this very barrel.
    sud->get_component<engine::SpriteRenderer>()->color = {1, 0.5f, 0.5f, 1};
    into_mouth(sud);
    click();
    ASSERT_EQ(dc->buduci_vypluty_predmet.get(), sud);
    Object* model = disp->child("sud_plechovy");
    EXPECT_TRUE(model->active_self());
    EXPECT_FLOAT_EQ(model->get_component<engine::SpriteRenderer>()->color.g, 0.5f) << "the model takes its colour";
    step(30);
    click(4, 1);
    EXPECT_TRUE(sud->active_self()) << "spat out";
    EXPECT_FALSE(disp->active_self());
    // Measured once the barrel is out again: in the next 20 frames, a third of a second, it must
    // travel more than 0.2 to the right, where the mouse keeps the rex facing.
    const float x0 = sud->position().x;
    step(20);
    EXPECT_GT(sud->position().x, x0 + 0.2f) << "thrown the way the rex faces";
    EXPECT_FALSE(dc->skutocny_predmet_v_hube);
    EXPECT_FALSE(dc->buduci_vypluty_predmet);
    step(20);
    EXPECT_EQ(dc->anim_huba->current_state(), "huba_zatvorena");
}

// A thing with no model in the head is held as nothing: it is not the last
// meal that comes out again.
TEST_F(ThingsTest, AThingWithoutAModelDoesNotBringBackTheLastMeal) {
    // One full round of catching and spitting comes first, so that there is a last meal which
    // could wrongly come back.
    Object* sud = find("sud_plechovy01");
    into_mouth(sud);
    click();
    step(30);
    click(4, 40);
    ASSERT_TRUE(sud->active_self());
    Object* vypinac = eng->create_object("vypinac01");
    // Without gravity the switch stays at the mouth after `into_mouth` makes it dynamic again.
    vypinac->add_component<engine::Rigidbody2D>()->gravity_scale = 0;
    vypinac->add_component<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    into_mouth(vypinac);
    ASSERT_EQ(dh->predmet_na_zozratie.get(), vypinac);
    auto* sb = sud->get_component<engine::Rigidbody2D>();
    // Parked as a kinematic body, the barrel has no reason to move by itself, so any shift from x
    // -5 would mean that the mouth had thrown it again.
    sb->set_body_type(engine::BodyType::kinematic);
    sb->set_position({-5, 1});
    sb->set_velocity({0, 0});
    click();
    EXPECT_FALSE(dc->skutocny_predmet_v_hube);
    EXPECT_FALSE(dc->buduci_vypluty_predmet);
    step(30);
    click(4, 5);
    EXPECT_NEAR(sud->position().x, -5, 1e-3) << "the barrel stays where it is";
}

TEST_F(ThingsTest, AnAmmunitionBoxAddsToTheCurrentCountEvenTwiceInARow) {
    dc->weapon_bary_string = {"minigun 40", "lasergun 20"};
    dc->pocet_striel_minigun = 40;
    Object* box = find("ammobox_minigun01");
    into_mouth(box);
    click();
    EXPECT_EQ(dc->typ_zradla, "metal");
    click(4, 2);
    // The box holds 3, so 40 becomes 43. The changed weapon also moves to the end of the list,
    // which is why the order differs from the one set above.
    EXPECT_EQ(dc->weapon_bary_string, (std::vector<std::string>{"lasergun 20", "minigun 43"}));
    EXPECT_EQ(dc->_game->score_level, 250);
    step(60);
    // A second box: it adds to the count the first one left, whether or not
    // the weapon bars have caught up with it yet.
    Object* box2 = eng->create_object("ammobox_minigun02");
    box2->add_component<engine::Rigidbody2D>()->gravity_scale = 0;
    box2->add_component<engine::BoxCollider2D>();
    box2->add_component<ammobox_skript>()->pocet_nabojov = 5;
    dc->cas_vyplutia = -1;
    into_mouth(box2);
    click();
    click(4, 2);
    // 43 + 5 = 48; adding to the count of 40 set at the start would give 45.
    EXPECT_EQ(dc->weapon_bary_string, (std::vector<std::string>{"lasergun 20", "minigun 48"}));
}

TEST_F(ThingsTest, APersonBeforeAThingInOneClosing) {
    Object* sud = find("sud_plechovy01");
    Object* p = find("objekty/pankovia/panko02");
    into_mouth(sud);
    into_mouth(p);
    // People and things have separate records, so both can wait at once. The barrel has been
    // dynamic for two frames by now, and this checks that it has not dropped out of reach.
    ASSERT_TRUE(dh->panko_na_zozratie && dh->predmet_na_zozratie);
    click();
    EXPECT_EQ(dc->panko_v_papuli.get(), p);
    EXPECT_TRUE(sud->active_self()) << "the barrel needs another bite";
    EXPECT_FALSE(disp->active_self());
}

// With touch controls the second stick is the mouth; the mouse's up from the
// move finger neither swallows nor spits.
TEST_F(ThingsTest, TouchControlsSwallowOnlyOnTheSecondSticksRelease) {
    // The sticks as the rex reads them, set by the test (their own work off).
    _ovladanie::nastav_dotykove_ovladanie(true);
    auto* ov = eng->create_object("ovladanie_test")->add_component<_ovladanie>();
    ASSERT_FALSE(ov->destroyed());
    // Switched off so that its own update cannot overwrite the button flags the test sets by hand.
    ov->set_enabled(false);
    dc->_ovladanie = ov;
    Object* p = find("objekty/pankovia/panko02");
    into_mouth(p);
    ov->btn02_down = true;
    step(10);
    ov->btn02_down = false;
    ov->btn02_released = true;
    step(10);
    ASSERT_EQ(dc->panko_v_papuli.get(), p);
    // The release is a flag that stays up until someone takes it. If the catch left it standing,
    // the same release could count as the swallow too.
    EXPECT_FALSE(ov->btn02_released) << "the catch takes the release";
    play("0 button left down 0.5 0.5\n2 button left up 0.5 0.5\nend 10");
    step(6);
    EXPECT_EQ(::_game::pocet_eaten, 0) << "a mouse up is no release of the stick";
    ov->btn02_down = true;
    step(5);
    ov->btn02_down = false;
    ov->btn02_released = true;
    step(2);
    EXPECT_EQ(::_game::pocet_eaten, 1);
    EXPECT_FALSE(ov->btn02_released);
}

TEST_F(ThingsTest, DyingWithAPersonInTheMouthFreezesThePerson) {
    Object* p = find("objekty/pankovia/panko02");
    into_mouth(p);
    click();
    ASSERT_EQ(dc->panko_v_papuli.get(), p);
    Object* z = dc->zradlo.get();
    ASSERT_TRUE(z->active_self());
    dc->zivot = 0;
    step(1);
    EXPECT_FALSE(z->get_component<engine::Animator>()->enabled()) << "the person's struggle stops";
    // The jaw's animator runs on only because something is held; with an empty mouth, as in the
    // next test, death stops it.
    EXPECT_TRUE(dc->anim_huba->enabled()) << "the mouth holds on to it";
}

TEST_F(ThingsTest, DyingWithAnEmptyMouthFreezesTheJaw) {
    dc->zivot = 0;
    step(1);
    EXPECT_FALSE(dc->anim_huba->enabled());
}

TEST_F(ThingsTest, BloodBurstsOnlyWhenThePlayerWantsBlood) {
    auto* krv = find("trex/trex_anim/hips/spine/neck/head")->get_component<krv_huba_skript>();
    ASSERT_NE(krv, nullptr);
    ASSERT_TRUE(krv->blood1 && krv->blood2 && krv->blood3) << "found under bordel";
    EXPECT_EQ(krv->blood1->parent(), find("bordel"));
    auto* ps = krv->blood1->get_component<engine::ParticleSystem>();
    dc->typ_zradla = "krv";
    krv->akcia01();
    EXPECT_FALSE(ps->is_playing()) << "blood is off on a first run";
    // The setting is read at each burst: the second call obeys it without the scene being loaded
    // again.
    engine::store().set_int("bleeding", 1);
    krv->akcia01();
    EXPECT_TRUE(ps->is_playing());
    EXPECT_TRUE(find("trex/gramec/hlt_rex01")->get_component<engine::AudioSource>() != nullptr);
    // Metal clanks in three pairs.
    dc->typ_zradla = "metal";
    krv->akcia01();
    auto* m3 = find("trex/gramec/metal03")->get_component<engine::AudioSource>();
    EXPECT_TRUE(find("trex/gramec/metal01")->get_component<engine::AudioSource>()->is_playing());
    step(1);
    EXPECT_FALSE(m3->is_playing());
    // metal01 starts within the call, while metal03 is silent one frame later and heard by the
    // thirteenth, about 0.22 s, so the clanks are spread out in time.
    step(12);
    EXPECT_TRUE(m3->is_playing());
}
