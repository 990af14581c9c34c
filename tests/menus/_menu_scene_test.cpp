// The menu scene played with the mouse and the keys: the title, the level
// select's pages and locks, starting a day, the panels, the developer panel,
// and pictures of the menu and the level select.
#include <gtest/gtest.h>

#include "engine/store/store_system.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/selectable.hpp"
#include "menus/menu_test_util.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/cursor.hpp"
#include "level/Awesome2DCamera.hpp"
#include "menus/set_cursor.hpp"
#include "menus/zmen_kurzor.hpp"

namespace {

// The padding gives three digits for any day below 100: day 7 looks for lev007, day 32 for lev032.
// A missing button comes back as null, and the tests below dereference the result directly, so a
// renamed button ends in a crash and not in a failed check.
engine::Selectable* tlacidlo(engine::Engine& e, int den) {
    auto* o = e.find_path_suffix("lev_btns/lev" + std::string(den < 10 ? "00" : "0") + std::to_string(den));
    return o ? o->get_component<engine::Selectable>() : nullptr;
}

}  // namespace

// Opens the menu without the usual 3 s wait, so that the fly-in can be sampled part way. Every
// number below counts from the load.
TEST_F(MenuTest, TheTitleFliesInAndPlayOpensTheLevelSelect) {
    open_menu(false);
    // 260 is where the right-hand buttons are parked; at rest they stand at about -125, or -135
    // for how_btn. The same two positions tell the other tests whether the title is showing.
    EXPECT_FLOAT_EQ(anchored_x("play_btn"), 260) << "the buttons wait off the screen";
    // The title starts down at 3 steps of 0.24 s and is in after a fourth.
    seconds(0.1 + 0.72 + 0.1);
    // 0.92 s rounds to 55 frames, just short of the landing at 4 x 0.24 = 0.96 s, so the title
    // must still be above its resting place. The next 0.2 s adds 12 frames and passes it.
    EXPECT_GT(anchored_y("titulok"), -212);
    seconds(0.2);
    EXPECT_FLOAT_EQ(anchored_y("titulok"), -212);
    EXPECT_FLOAT_EQ(anchored_x("how_btn"), -135);
    seconds(2.5);
    EXPECT_FALSE(active("Canvas_zakrytie/zakrytie")) << "the cover has faded out";

    click("play_btn", 1.0);
    EXPECT_TRUE(menu().levelky_ukazane);
    EXPECT_FLOAT_EQ(anchored_y("Canvas/levelky"), 0);
    EXPECT_FLOAT_EQ(anchored_x("play_btn"), 260);
    EXPECT_NE(menu().pole_lev_btns.size(), 0u);
    EXPECT_EQ(menu().pole_lev_btns.size(), 32u);

    click("levelky/back_btn", 1.5);
    EXPECT_FALSE(menu().levelky_ukazane);
    // 1200 is the parked height of the level select, 0 its open one.
    EXPECT_FLOAT_EQ(anchored_y("Canvas/levelky"), 1200);
    EXPECT_FLOAT_EQ(anchored_y("titulok"), -212);
}

// hrana_levelka stays 0 until a day is started, so 0 together with no kliknuty_button in the log
// shows that the click was ignored.
TEST_F(MenuTest, ALockedDayDoesNothingAnUnlockedOneStartsIt) {
    open_menu();
    click("play_btn", 1.0);
    click("lev_btns/lev002");
    EXPECT_EQ(_menu::hrana_levelka, 0) << "day 2 is locked on a first run";
    EXPECT_EQ(logged().find("kliknuty_button"), std::string::npos);

    // The short wait matters: the checks must run while the cover is still coming in. A second
    // later the scene has changed and the menu objects are gone.
    click("lev_btns/lev001", 0.1);
    EXPECT_EQ(_menu::hrana_levelka, 1);
    EXPECT_EQ(_menu::scena_po_medziscene, "level001");
    EXPECT_NE(logged().find("kliknuty_button: 1"), std::string::npos);
    EXPECT_NE(logged().find("scena_po_medziscene: level001"), std::string::npos);
    EXPECT_TRUE(active("Canvas_zakrytie/zakrytie")) << "the cover comes in";
    seconds(1.0);
    EXPECT_EQ(engine::active_scene_name(), "_scene_medzi") << "days start through the loading scene";
}

TEST_F(MenuTest, TheUnlockedDayPicksThePageTheLocksAndTheStars) {
    stand_in_days(32);
    _menu::levelka = 6;
    _menu::pole_hviezdy[0] = 2;
    _menu::pole_hviezdy[1] = 3;
    _menu::ukaz_hned_levelky = true;  // back from a level: the select at once
    _menu::uloz_hru();
    open_menu(false);
    seconds(0.2);
    EXPECT_TRUE(menu().levelky_ukazane);
    EXPECT_FLOAT_EQ(anchored_y("Canvas/levelky"), 0) << "no title animation on the way back";
    // Pages count from zero, and the expected values fit four days to a page: day 6 gives (6 - 1)
    // / 4 = 1, and day 32 gives 7 in the developer panel test. Page 1 is neither the first nor the
    // last, so both arrows must show.
    EXPECT_EQ(eng->find_path_suffix("levelky/levs")->get_component<engine::ScrollView>()->page, 1);
    EXPECT_TRUE(active("levelky/prev"));
    EXPECT_TRUE(active("levelky/next"));

    struct Den { int den; bool odomknuty; int hviezdy; };
    // The days sit on the edges: 1 and 2 carry stars, 3 is open without any, 6 is the last
    // unlocked, 7 the first locked and 32 the last of all. Stars are stored from index 0, so day 1
    // reads pole_hviezdy[0].
    for (Den d : {Den{1, true, 2}, Den{2, true, 3}, Den{3, true, 0}, Den{6, true, 0}, Den{7, false, 0},
                  Den{32, false, 0}}) {
        SCOPED_TRACE("day " + std::to_string(d.den));
        std::string b = "lev_btns/lev" + std::string(d.den < 10 ? "00" : "0") + std::to_string(d.den);
        EXPECT_EQ(tlacidlo(*eng, d.den)->interactable, d.odomknuty);
        EXPECT_EQ(eng->find_path_suffix(b)->get_component<zmen_kurzor>()->aktivovane, d.odomknuty);
        EXPECT_EQ(active(b + "/zamok"), !d.odomknuty);
        EXPECT_EQ(active(b + "/hviezdy"), d.odomknuty);
        EXPECT_FALSE(active(b + "/coskoro")) << "every day is in this build";
        // active() asks about the whole hierarchy, so under a hidden hviezdy the stars read as off
        // whatever their own state. Checking them on a locked day would prove nothing.
        if (!d.odomknuty) continue;
        EXPECT_EQ(active(b + "/hviezdy/hviezda01"), d.hviezdy >= 1);
        EXPECT_EQ(active(b + "/hviezdy/hviezda02"), d.hviezdy >= 2);
        EXPECT_EQ(active(b + "/hviezdy/hviezda03"), d.hviezdy >= 3);
    }
    seconds(0.5);
    // The 5 is the sum of the saved stars, 2 + 3. No score was set, so the total below stays 0.
    EXPECT_EQ(engine::get().find_path_suffix("levelky/total_stars")->get_component<engine::Text>()->text,
              "<size=28><sprite=7></size>5");
    EXPECT_EQ(engine::get().find_path_suffix("levelky/total_score")->get_component<engine::Text>()->text,
              "TOTAL SCORE\n0");
}

// The game as built so far: a day whose scene it lacks is never offered,
// however far the progress says the player has come.
TEST_F(MenuTest, ADayTheBuildLacksIsLockedAndSaysSoon) {
    // This must be an ASSERT: the countdown below stops at the first scene it finds, and without
    // level001 it would run past zero and never end.
    ASSERT_TRUE(eng->scene_exists("level001"));
    ASSERT_FALSE(eng->scene_exists("level004")) << "pick a day the game does not have yet";
    int posledny = 3;
    while (!eng->scene_exists("level00" + std::to_string(posledny))) --posledny;
    // Progress alone would open day 4, so its lock can come only from the missing scene. Days 5
    // and 32 are beyond the progress as well.
    _menu::levelka = 4;  // day 3 won: day 4 is unlocked
    _menu::uloz_hru();
    open_menu();
    click("play_btn", 1.0);
    // When day 1 is the newest one built, posledny is 1 and that day is simply checked twice.
    for (int den : {1, posledny, 4, 5, 32}) {
        SCOPED_TRACE("day " + std::to_string(den));
        const bool hra = den <= posledny;
        std::string b = "lev_btns/lev" + std::string(den < 10 ? "00" : "0") + std::to_string(den);
        EXPECT_EQ(tlacidlo(*eng, den)->interactable, hra);
        EXPECT_EQ(active(b + "/zamok"), !hra);
        EXPECT_EQ(active(b + "/coskoro"), !hra);
        if (!hra) EXPECT_EQ(eng->find_path_suffix(b + "/coskoro")->get_component<engine::Text>()->text, "SOON");
    }
    click("lev_btns/lev004", 1.0);
    EXPECT_EQ(_menu::hrana_levelka, 0) << "a tap on a day still to come does nothing";
    EXPECT_EQ(logged().find("kliknuty_button"), std::string::npos);
    EXPECT_FALSE(active("Canvas_zakrytie/zakrytie"));
    EXPECT_EQ(engine::active_scene_name(), "_menu");

    // Space plays the newest day there is.
    press("space", 0.1);
    // The progress says 4, yet the day started is the newest that has a scene, so the choice is
    // held back by the build as well as by the progress.
    EXPECT_EQ(_menu::hrana_levelka, posledny);
    EXPECT_EQ(_menu::scena_po_medziscene, "level00" + std::to_string(posledny));
}

TEST_F(MenuTest, AnUnlockedLevelOutOfRangeOnDiskStillShowsDayOne) {
    _menu::levelka = 0;
    _menu::uloz_hru();
    // Written after uloz_hru, which saves levelka itself and would replace the -7 if it came
    // later.
    engine::store().set_int("zubrin_levelka", -7);
    open_menu();
    click("play_btn", 1.0);
    EXPECT_TRUE(tlacidlo(*eng, 1)->interactable);
    EXPECT_FALSE(tlacidlo(*eng, 2)->interactable);
    press("space");
    EXPECT_EQ(_menu::scena_po_medziscene, "level001");
}

TEST_F(MenuTest, KeysOpenAndCloseTheOptionsAndSpacePlaysTheNewestDay) {
    stand_in_days(7);
    _menu::levelka = 7;
    _menu::uloz_hru();
    open_menu();
    // Space is pressed on the title first, with day 7 already unlocked, so the 0 below comes from
    // the place and not from a lack of progress.
    press("space");
    EXPECT_EQ(_menu::hrana_levelka, 0) << "space plays only from the level select";
    press("escape");
    EXPECT_TRUE(menu().options_menu_prislo);
    EXPECT_FLOAT_EQ(anchored_x("options_menu"), 0);
    EXPECT_FLOAT_EQ(anchored_x("play_btn"), 260);
    // P closes what Escape opened. The panel goes back to its parking place at -1600 and the title
    // buttons return to rest.
    press("p");
    EXPECT_FALSE(menu().options_menu_prislo);
    EXPECT_FLOAT_EQ(anchored_x("options_menu"), -1600);
    EXPECT_FLOAT_EQ(anchored_x("play_btn"), -125) << "the title comes back quietly";

    click("play_btn", 1.0);
    press("space");
    EXPECT_EQ(_menu::hrana_levelka, 7);
    EXPECT_EQ(_menu::scena_po_medziscene, "level007");
}

TEST_F(MenuTest, HowToPlaySlidesInAndOut) {
    open_menu();
    click("how_btn");
    EXPECT_FLOAT_EQ(anchored_x("how_menu"), 0);
    EXPECT_TRUE(active("how_pozadie"));
    click("how_menu/close_btn");
    // This panel parks at -3200, twice as far out as the options and developer panels at -1600.
    EXPECT_FLOAT_EQ(anchored_x("how_menu"), -3200);
    EXPECT_FALSE(active("how_pozadie"));
    EXPECT_FALSE(active("how_menu")) << "a closed panel sleeps, so a wide screen never shows its edge";
    EXPECT_FLOAT_EQ(anchored_x("options_btn"), -125);
}

TEST_F(MenuTest, TheFifthTapOpensTheDeveloperPanelWhereADayNumberUnlocksUpToIt) {
    stand_in_days(32);
    open_menu();
    // A click takes 6 frames plus the 0.1 s wait, so the four taps are 0.2 s apart. The half
    // second after them shows that nothing opens late, and the fifth tap still counts after that
    // pause.
    for (int i = 0; i < 4; ++i) click("cheat_spot", 0.1);
    seconds(0.5);
    EXPECT_FLOAT_EQ(anchored_x("Canvas/cheat_menu"), -1600) << "four taps do nothing";
    click("cheat_spot", 0.5);
    EXPECT_FLOAT_EQ(anchored_x("Canvas/cheat_menu"), 0);

    // The click gives the field the focus; without it the typed text would have nowhere to go.
    click("cheat_menu/unlock_input", 0.1);
    type("3x2");  // the field takes digits only
    // Only 0.1 s passes, so the progress, the log and the store are checked before the reload. The
    // 3 s further down let the fresh menu settle before it is clicked.
    press("return", 0.1);
    EXPECT_EQ(_menu::levelka, 32);
    EXPECT_NE(logged().find("levelka = ;32"), std::string::npos);
    EXPECT_EQ(engine::store().get_int("zubrin_levelka"), 32) << "saved before the menu reloads";
    seconds(3);
    click("play_btn", 1.0);
    EXPECT_TRUE(tlacidlo(*eng, 32)->interactable);
    EXPECT_EQ(eng->find_path_suffix("levelky/levs")->get_component<engine::ScrollView>()->page, 7);
}

TEST_F(MenuTest, TheMenuMusicStartsAsTheTitleLandsOrAtOnceOnTheWayBack) {
    // Looks the source up on each call, because the second open_menu loads the scene afresh and a
    // kept pointer would belong to the old one.
    auto hra = [&] { return find("Canvas/gramec/xmelodia1")->get_component<engine::AudioSource>()->is_playing(); };
    open_menu(false);
    // 0.9 s is just before the title lands at 0.96 s, and 1.2 s is after it. On the way back there
    // is no landing to wait for, so 0.2 s is enough.
    seconds(0.9);
    EXPECT_FALSE(hra());
    seconds(0.3);
    EXPECT_TRUE(hra());

    _menu::ukaz_hned_levelky = true;
    open_menu(false);
    seconds(0.2);
    EXPECT_TRUE(hra());
}

TEST_F(MenuTest, OnlyUnlockedDaysShowTheHand) {
    open_menu();
    click("play_btn", 1.0);
    // Hides the fixture's hover: this one moves the pointer, runs 3 frames and returns whether the
    // hand is shown.
    auto hover = [&](const std::string& path) {
        engine::Vec2 p = where(path);
        play(std::to_string(eng->time().frame_count()) + " mouse " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n", 3);
        return find("Main Camera")->get_component<set_cursor>()->ruka;
    };
    EXPECT_TRUE(hover("lev_btns/lev001"));
    // The locked day comes between two targets that show the hand, so the test sees the hand go
    // away and come back.
    EXPECT_FALSE(hover("lev_btns/lev002"));
    EXPECT_TRUE(engine::cursor::state().system());
    EXPECT_TRUE(hover("levelky/next"));
}

TEST_F(MenuTest, ScreenShakeFollowsTheOption) {
    open_menu();
    auto* cam = find("Main Camera")->get_component<Awesome2DCamera>();
    _menu::zemetrasenie(0.4f, 0.12f);
    EXPECT_FLOAT_EQ(cam->shakeDuration, 0.4f);
    EXPECT_FLOAT_EQ(cam->shakeAmount, 0.12f);
    // Clears what the first call left; otherwise the 0.4 would still be there and the last check
    // would fail even with shaking off.
    cam->shakeDuration = 0;
    engine::store().set_int("screen_shake", 0);
    _menu::zemetrasenie(0.4f, 0.12f);
    EXPECT_FLOAT_EQ(cam->shakeDuration, 0);
}

TEST_F(MenuTest, TheBackgroundShakesAsTheTitleLandsUnlessShakingIsOff) {
    // Reads the field by name through the class info, so the test needs no header for the
    // component's type. A wrong name fails at run time, not when compiling.
    auto trasenie = [&](const char* path) {
        engine::Component* c = find(path)->get_component("nastav_sprite_do_kamery");
        return c->class_info()->field("trvanie_zemetrasenia")->get(*c).get<float>();
    };
    open_menu(false);
    seconds(1.0);
    EXPECT_FLOAT_EQ(trasenie("pozadie_menu/pozadie"), 0);
    seconds(0.1);
    EXPECT_GT(trasenie("pozadie_menu/pozadie"), 0.2f);
    EXPECT_GT(trasenie("pozadie_menu/pozadie/rex_menu"), 0.2f);

    // Set before the menu is loaded again. The check then falls at 1.1 s, the same moment at which
    // the shake was above 0.2 in the first half.
    engine::store().set_int("screen_shake", 0);
    open_menu(false);
    seconds(1.1);
    EXPECT_FLOAT_EQ(trasenie("pozadie_menu/pozadie"), 0);
}

// Fills memory, progress and options with values a first run would not have, so that each later
// check can tell erased from untouched.
TEST_F(MenuTest, ErasingEverythingStartsAFreshMenu) {
    _menu::levelka = 9;
    _menu::pole_score[3] = 5000;
    _menu::uloz_hru();
    engine::store().set_int("bleeding", 1);
    engine::store().set_int("zubrin_music_volume", -80);
    open_menu();
    for (int i = 0; i < 5; ++i) click("cheat_spot", 0.1);
    seconds(0.4);
    // The short wait lets the statics and the store be checked before the scene changes and a new
    // menu saves its starting values.
    click("cheat_menu/delete_btn", 0.1);
    EXPECT_EQ(_menu::levelka, 1) << "the progress in memory goes too";
    EXPECT_EQ(_menu::pole_score[3], 0);
    EXPECT_FALSE(engine::store().has_key("bleeding"));
    // Through the loading scene (at least 2 s) to a fresh menu, whose cover goes after 2.2 s.
    seconds(6);
    EXPECT_EQ(engine::active_scene_name(), "_menu");
    EXPECT_EQ(engine::store().get_int("zubrin_levelka"), 1) << "the fresh menu saved a first run's progress";
    // The fallback of 5 tells a saved 0 from a missing key, which would come back as 5.
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume", 5), 0);
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), 0);
    click("play_btn", 1.0);
    EXPECT_FALSE(tlacidlo(*eng, 2)->interactable);
}

TEST_F(MenuTest, MutingLeavesTheTimeScaleAlone) {
    open_menu();
    // Called directly and not through a button, so this covers the two methods alone.
    menu().muteMusic();
    EXPECT_FLOAT_EQ(eng->time().time_scale(), 1);
    EXPECT_NE(logged().find("Muting music"), std::string::npos);
    menu().unMuteMusic();
    EXPECT_FLOAT_EQ(eng->time().time_scale(), 1);
    EXPECT_NE(logged().find("Unmuting music"), std::string::npos);
}

// ---- pictures ----------------------------------------------------------------

TEST_F(MenuTest, PicturesOfTheMenuAndTheLevelSelect) {
    _menu::levelka = 6;
    // Replaces the whole list, so stars left by anything earlier cannot get into the pictures.
    _menu::pole_hviezdy = std::vector<int>(32, 0);
    _menu::pole_hviezdy[0] = 3;
    _menu::pole_hviezdy[1] = 2;
    _menu::pole_hviezdy[2] = 1;
    _menu::pole_score[0] = 12500;
    _menu::pole_score[1] = 9750;
    _menu::uloz_hru();
    open_menu();
    testutil::Image menu_pic = draw();
    // Without a GL context the first picture is empty and the test is skipped. That is why the
    // later draws are not checked again.
    if (menu_pic.empty()) GTEST_SKIP() << "no GL context";
    EXPECT_EQ(testutil::compare_with_golden(menu_pic, testutil::fixture("golden/menu_1280x720.png")), "");

    click("play_btn", 1.0);
    // With day 6 unlocked the select opens on the second page, so going back shows the page with
    // the stars, and going forward returns to the page with the first locked days.
    click("levelky/prev", 0.6);
    EXPECT_EQ(testutil::compare_with_golden(draw(), testutil::fixture("golden/menu_levelky_1280x720.png")), "");
    click("levelky/next", 0.6);
    EXPECT_EQ(testutil::compare_with_golden(draw(), testutil::fixture("golden/menu_levelky2_1280x720.png")), "");

    click("levelky/back_btn", 1.5);
    press("escape", 1.0);
    EXPECT_EQ(testutil::compare_with_golden(draw(), testutil::fixture("golden/menu_options_1280x720.png")), "");
}

namespace {
class MenuAt4x3 : public MenuTest {
public:
    // gtest constructs the fixture before it calls SetUp, so these replace the base's 1280 x 720
    // in time for the set-up.
    MenuAt4x3() { width = 1024, height = 768; }
};
}  // namespace

TEST_F(MenuAt4x3, PictureOfTheMenu) {
    open_menu();
    testutil::Image pic = draw();
    if (pic.empty()) GTEST_SKIP() << "no GL context";
    EXPECT_EQ(testutil::compare_with_golden(pic, testutil::fixture("golden/menu_1024x768.png")), "");
}

// ---- every shape of screen ---------------------------------------------------

namespace {

// Runs its tests once for each width and height pair listed at the end. The size is taken in the
// constructor, ahead of SetUp.
class MenuShapes : public MenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {
public:
    MenuShapes() { width = GetParam().first, height = GetParam().second; }
    // Pictures for looking at: written to $REXDAYS_SHOTS when it is set.
    void shot(const std::string& what) {
        const char* kam = std::getenv("REXDAYS_SHOTS");
        // Returns before drawing, so an ordinary run does not pay for the pictures.
        if (!kam) return;
        testutil::Image img = draw();
        if (!img.empty())
            testutil::save_png(img, std::string(kam) + "/" + what + "_" + std::to_string(width) + "x" +
                                        std::to_string(height) + ".png");
    }
};

}  // namespace

// What the pictures showed wrong once, measured: a hovered title button stays
// on the screen, the labels stay in their pills and clear of each other.
TEST_P(MenuShapes, TheTitleTheCalendarAndThePanelsKeepTheirLabelsInside) {
    _menu::levelka = 4;
    _menu::pole_hviezdy = std::vector<int>(32, 0);
    _menu::pole_hviezdy[0] = 3;
    _menu::pole_hviezdy[1] = 2;
    _menu::pole_score[0] = 6790;
    _menu::pole_score[1] = 5210;
    _menu::uloz_hru();
    open_menu();
    shot("menu");
    for (const char* b : {"play_btn", "options_btn", "how_btn"}) {
        SCOPED_TRACE(b);
        // The 20 frames of hover's default let the pill reach its hovered look before it is
        // measured.
        hover(b);
        const std::string pill = std::string(b) + "/stitok";
        EXPECT_LT(span_x(pill).second, float(width)) << "the hovered pill runs off the screen";
        EXPECT_LT(span_x(b).second, float(width));
        auto [l, r] = span_x(pill);
        // Keeps 5% of the pill free: a pill 200 pixels wide takes words up to 190.
        EXPECT_LE(text_width(pill + "/text"), (r - l) * 0.95f) << "the label spills out of its pill";
        if (std::string(b) == "play_btn") shot("menu_hover");
    }
    // Moves the pointer off the last button, so the pictures that follow do not show it hovered.
    hover("titulok");

    click("play_btn", 1.0);
    shot("levelky");
    click("levelky/back_btn", 1.5);

    click("how_btn", 1.0);
    shot("how");
    for (int i = 0; i < 3; ++i) {
        // The columns are named by their offset: i = 0, 1, 2 gives stlpec_-360, stlpec_0 and
        // stlpec_360.
        const std::string t = "how_menu/stlpce/stlpec_" + std::to_string((i - 1) * 360) + "/text";
        auto* txt = eng->find_path_suffix(t)->get_component<engine::Text>();
        const float vyska = txt->go().get_component<engine::RectTransform>()->rect().size().y;
        EXPECT_LE(txt->layout().bounds.size().y, vyska) << t << ": the words run out of their box";
    }
    click("how_menu/close_btn", 1.0);

    for (int i = 0; i < 5; ++i) click("cheat_spot", 0.1);
    seconds(0.5);
    shot("cheat");
    // Must be listed from left to right, since each label is compared with the end of the one
    // before.
    const char* popisy[] = {"cheat_menu/ok_btn/popis", "cheat_menu/delete_btn/popis", "cheat_menu/zavri_btn/popis"};
    // Far to the left of any screen, so the first label passes.
    float koniec = -1e9f;
    for (const char* p : popisy) {
        SCOPED_TRACE(p);
        auto [l, r] = span_x(p);
        // Measures the words and not their box, taking them as centred in it. A box from 100 to
        // 300 with 120 pixels of words gives c = 200 and words from 140 to 260, so the next label
        // has to start beyond 264.
        const float c = (l + r) / 2, w = text_width(p);
        EXPECT_GT(c - w / 2, koniec + 4) << "the label runs into the one before";
        koniec = c + w / 2;
    }
    EXPECT_LT(koniec, span_x("Canvas/cheat_menu").second);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuShapes,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and they must differ, so the size is written as 1280x720.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
