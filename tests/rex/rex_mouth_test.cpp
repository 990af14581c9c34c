// The rex's mouth in its eating sandbox, driven by replayed mouse input:
// people caught on the closing jaw and swallowed on the next click, things
// held and spat out or swallowed, the jaw's clap, the goal prompt.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/text.hpp"
#include "level/_game.hpp"
#include "people/nastav_panka_skript.hpp"
#include "rex/ammobox_skript.hpp"
#include "rex/dotyk_huba.hpp"
#include "rex_fixture.hpp"

using engine::Object;
using engine::Vec3;

class MouthTest : public RexTest {
public:
    void SetUp() override {
        RexTest::SetUp();
        load_sandbox("rex_eating.json");
        step(70);  // the first second of a level never catches anything
        huba = find("trex/trex_anim/hips/spine/neck/head/huba");
        ASSERT_NE(huba, nullptr);
        dh = huba->get_component<dotyk_huba>();
        ASSERT_NE(dh, nullptr);
    }
    // Holds `o` still in front of the mouth, where the trigger is.
    void into_mouth(Object* o) {
        auto* b = o->get_component<engine::Rigidbody2D>();
        if (b) b->set_body_type(engine::BodyType::kinematic);
        Vec3 p = huba->position();
        if (b) {
            b->set_position({p.x, p.y});
            b->set_velocity({0, 0});
        } else {
            o->set_position(p);
        }
        step(2);
    }
    // One click of the left mouse button, aiming low in front of the rex:
    // held for `hold` frames, then let go and `after` frames more.
    void click(int hold = 15, int after = 12) {
        play("0 mouse 0.85 0.7\n0 button left down 0.85 0.7\n" + std::to_string(hold) +
             " button left up 0.85 0.7\nend " + std::to_string(hold + after + 1));
        step(hold + after);
    }
    engine::AudioSource* sound(const char* name) {
        Object* o = find(std::string("trex/gramec/") + name);
        return o ? o->get_component<engine::AudioSource>() : nullptr;
    }
    nastav_panka_skript* display() {
        return find("trex/trex_anim/hips/spine/neck/head/panko_zradlo")->get_component<nastav_panka_skript>();
    }
    Object* huba = nullptr;
    dotyk_huba* dh = nullptr;
};

TEST_F(MouthTest, APersonIsCaughtOnTheClosingJawAndSwallowedOnTheNextClick) {
    Object* p = find("objekty/pankovia/panko02");
    into_mouth(p);
    ASSERT_EQ(dh->panko_na_zozratie.get(), p) << "the person is recorded at the mouth";
    // Pressing opens the mouth; nothing is caught while it is open.
    play("0 mouse 0.85 0.7\n0 button left down 0.85 0.7\nend 200");
    step(15);
    EXPECT_TRUE(dc->otvorenie_huby);
    EXPECT_TRUE(dc->ready_to_eat);
    EXPECT_EQ(dc->anim_huba->current_state(), "huba_otvorena");
    EXPECT_TRUE(p->active_self());
    // Letting go closes the jaw, and the closing jaw takes the person.
    play("0 button left up 0.85 0.7\nend 20");
    step(12);
    EXPECT_FALSE(p->active_self()) << "the person is in the mouth";
    EXPECT_EQ(dc->panko_v_papuli.get(), p);
    EXPECT_FALSE(dc->ready_to_eat);
    EXPECT_FALSE(sound("jaws_clap")->is_playing()) << "no clap on a person";
    EXPECT_EQ(dc->anim_huba->current_state(), "huba_panko");
    auto* n = display();
    auto* np = p->get_component<nastav_panka_skript>();
    EXPECT_TRUE(n->go().active_self()) << "the display shows the caught person";
    EXPECT_EQ(n->typ_string, np->typ_string);
    EXPECT_EQ(n->typ_kosela_string, np->typ_kosela_string);
    EXPECT_EQ(n->typ_zbran_string, "00");
    EXPECT_EQ(::_game::pocet_eaten, 0) << "held, not yet eaten";
    // The next click swallows: opening while holding does not make the mouth ready.
    play("0 mouse 0.85 0.7\n0 button left down 0.85 0.7\n10 button left up 0.85 0.7\nend 40");
    step(10);
    EXPECT_FALSE(dc->ready_to_eat);
    EXPECT_EQ(::_game::pocet_eaten, 0);
    step(2);
    EXPECT_EQ(::_game::pocet_eaten, 1);
    EXPECT_EQ(dc->_game->score_level, 250);
    EXPECT_FALSE(sound("jaws_clap")->is_playing());
    step(80);
    EXPECT_EQ(find("objekty/pankovia/panko02"), nullptr) << "the person is gone";
    EXPECT_FALSE(n->go().active_self()) << "the display hides once swallowed";
    EXPECT_EQ(dc->anim_huba->current_state(), "huba_zatvorena");
}

TEST_F(MouthTest, ClosingOnNothingClapsTheJaws) {
    click(15, 2);
    EXPECT_TRUE(sound("jaws_clap")->is_playing());
    EXPECT_FALSE(dc->panko_v_papuli);
}

// A button still held when the level ends claps the jaw once, not every frame.
TEST_F(MouthTest, AButtonHeldPastTheEndClapsOnce) {
    play("0 mouse 0.85 0.7\n0 button left down 0.85 0.7\nend 400");
    step(10);
    ASSERT_TRUE(dc->otvorenie_huby);
    ::_game::failed_vybehlo = true;
    step(2);
    EXPECT_FALSE(dc->otvorenie_huby);
    EXPECT_TRUE(sound("jaws_clap")->is_playing());
    step(40);
    EXPECT_FALSE(sound("jaws_clap")->is_playing()) << "one clap, long over";
}

// Three people swallowed in a row reach the goal: the prompt to go to the finish.
TEST_F(MouthTest, ThreeSwallowedPeopleChainTheirScoresAndPromptTheFinish) {
    ASSERT_EQ(::_game::to_eat, 3);
    for (const char* meno : {"panko01", "panko02", "panko03"}) {
        Object* p = find(std::string("objekty/pankovia/") + meno);
        ASSERT_NE(p, nullptr) << meno;
        into_mouth(p);
        click(6, 8);
        ASSERT_EQ(dc->panko_v_papuli.get(), p) << meno;
        click(3, 40);
    }
    EXPECT_EQ(::_game::pocet_eaten, 3);
    // Each swallow came within a second of the last: 250, 500, 750.
    EXPECT_EQ(dc->_game->score_level, 250 + 500 + 750);
    step(40);
    Object* box = find("Canvas/textboxy/textbox_right");
    ASSERT_NE(box, nullptr);
    auto* t = box->get_component<engine::Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "GO TO THE \nFINISH");
}
