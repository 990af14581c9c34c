// The small generic components a scene designer puts on objects: fades,
// re-parenting, followers, sprites by chance or in turn, the persistent
// debugging objects.
#include <gtest/gtest.h>

#include "common/engine_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "level/_moje.hpp"
#include "level/nastav_transform.hpp"
#include "level/singleton.hpp"
#include "level/sprite_poradie.hpp"

// Runs small components in scenes of a few objects written as inline JSON: a scene is loaded, a
// frame or more is stepped so that the components act, and the objects are read back. The
// angle-wrapping check is the exception, as it calls a static function with no scene. Two
// components keep static state that outlives a single object: the shared turn of sprite_poradie
// and the surviving instance of singleton. The tests of these two also switch the engine log, and
// put it back afterwards.
TEST_F(EngineTest, SetAlphaFadesAnImageASpriteTreeOrSwitchesTheSpriteOff) {
    load(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "obrazok", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                           {"type": "set_alpha", "fields": {"alpha": 0.7}}]}]},
      {"name": "strom", "components": [{"type": "SpriteRenderer"}, {"type": "set_alpha", "fields": {"alpha": 0.4}}],
       "children": [{"name": "list", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "tien", "components": [{"type": "SpriteRenderer"},
                                      {"type": "set_alpha", "fields": {"alpha": 0.4, "vratene_deti": false}}]}])");
    step(1);
    // After the first frame the image stands at 0 and not at its alpha field of 0.7, while the
    // sprites below already have their 0.4.
    EXPECT_FLOAT_EQ(find("Canvas/obrazok")->get_component<engine::Image>()->color.a, 0);
    EXPECT_FLOAT_EQ(find("strom")->get_component<engine::SpriteRenderer>()->color.a, 0.4f);
    // The child has no set_alpha of its own; its value comes from the one on its parent.
    EXPECT_FLOAT_EQ(find("strom/list")->get_component<engine::SpriteRenderer>()->color.a, 0.4f);
    // With vratene_deti false the renderer is switched off, whatever the alpha field says.
    EXPECT_FALSE(find("tien")->get_component<engine::SpriteRenderer>()->enabled());
}

// The two components differ in how they name the new parent: nastav_parent takes an object
// reference (@vozik), nastav_parent_podla_mena a plain name.
TEST_F(EngineTest, NastavParentMovesUnderATargetKeepingTheWorldPlace) {
    load(R"([
      {"name": "vozik", "position": [10, 0, 0], "components": []},
      {"name": "balik", "position": [12, 1, 0], "components": [{"type": "nastav_parent", "fields": {"target": "@vozik"}}]},
      {"name": "taska", "position": [9, 2, 0], "components": [{"type": "nastav_parent_podla_mena", "fields": {"target": "vozik"}}]}])");
    step(1);
    engine::Object* balik = find("vozik/balik");
    ASSERT_NE(balik, nullptr);
    // World (12, 1, 0) less the parent's (10, 0, 0): the local position is worked out anew so that
    // the object does not jump.
    EXPECT_EQ(balik->local_position(), engine::Vec3(2, 1, 0));
    ASSERT_NE(find("vozik/taska"), nullptr);
    EXPECT_EQ(find("vozik/taska")->position(), engine::Vec3(9, 2, 0));
}

// The offset is fixed at the start: (1, 2, 0) - (3, 0, 0) = (-2, 2, 0). With the target moved to
// (10, 5, 1), the follower belongs at (8, 7, 1).
TEST_F(EngineTest, KopirujPolohuFollowsFromOutsideAndGoesWithItsTarget) {
    load(R"([
      {"name": "auto", "position": [0, 0, 0], "components": [], "children": [
        {"name": "plamen", "position": [1, 2, 0], "rotation": [0, 0, 30],
         "components": [{"type": "kopiruj_polohu_skript", "fields": {"target": "@/auto/karoseria"}}]},
        {"name": "karoseria", "position": [3, 0, 0], "components": []}]}])");
    step(1);
    // Found by its bare name and no longer as auto/plamen, which shows that it has become a root
    // object.
    engine::Object* plamen = find("plamen");
    ASSERT_NE(plamen, nullptr) << "it leaves its parent";
    find("auto/karoseria")->set_position({10, 5, 1});
    step(1);
    EXPECT_EQ(plamen->position(), engine::Vec3(8, 7, 1));
    find("auto/karoseria")->set_active(false);
    step(1);
    // The follower is not a child of its target, so its own active flag must be cleared; the
    // hierarchy would not hide it.
    EXPECT_FALSE(plamen->active_self());
}

TEST_F(EngineTest, OdovzdajTransformHandsItsPoseOnEveryStep) {
    load(R"([
      {"name": "kost", "position": [1, 2, 0], "rotation": [0, 0, 45],
       "components": [{"type": "odovzdaj_transform", "fields": {"target": "@cast"}}]},
      {"name": "cast", "components": []}])");
    step(1);
    // The target's JSON gives no position or rotation, so both values read here were handed over
    // by kost.
    EXPECT_EQ(find("cast")->position(), engine::Vec3(1, 2, 0));
    EXPECT_NEAR(find("cast")->euler().z, 45, 1e-3);
}

// The result lies above -180 and up to 180 inclusive, so -180 comes out as 180. Whole turns drop
// away: 181 - 360 = -179, 540 - 360 = 180, -725 + 720 = -5.
TEST(NastavTransformWrap, AnglesComeTheShortWayRound) {
    struct Case {
        float in, out;
    } cases[] = {{2, 2}, {-358, 2}, {358, -2}, {180, 180}, {-180, 180}, {181, -179}, {540, 180}, {-725, -5}, {0, 0}};
    for (auto c : cases) EXPECT_FLOAT_EQ(nastav_transform::wrap180(c.in), c.out) << c.in;
}

TEST_F(EngineTest, NastavTransformMeasuresTheTurnTheShortWay) {
    // The target turns 2 degrees a step through 360; the follower's body reads it as +120 degrees/s.
    load(R"([
      {"name": "ciel", "rotation": [0, 0, 355], "components": []},
      {"name": "cast", "rotation": [0, 0, 355],
       "components": [{"type": "Rigidbody2D", "fields": {"body_type": "kinematic"}},
                      {"type": "nastav_transform", "fields": {"rb_mode": true, "target": "@ciel"}}]}])");
    auto* nt = find("cast")->get_component<nastav_transform>();
    engine::Object* ciel = find("ciel");
    // Holds the largest distance from 120 degrees/s, which is 2 degrees a step at 60 steps a
    // second.
    float max_abs = 0;
    // The first two steps are left out of the maximum. The third goes from 359 to 361, the
    // crossing itself, where a plain difference of 359 and 1 would read as -358 degrees in one
    // step.
    for (int i = 0; i < 6; ++i) {
        ciel->set_local_euler({0, 0, 355.f + 2.f * float(i + 1)});  // 357, 359, 1, 3 ...
        step(1);
        // (the body joins the world in the first step; its turning reads from then on)
        if (i > 1) max_abs = std::max(max_abs, std::abs(nt->ang_vel - 120.f));
    }
    EXPECT_LT(max_abs, 0.5f) << nt->ang_vel;
    EXPECT_NEAR(nt->vel.x, 0, 1e-3);
}

TEST_F(EngineTest, SpritesByChanceOrInTurn) {
    std::string obrazky = R"(["world/sud_plechovy", "world/sud_dreveny", "world/smetiak"])";
    std::string objs = "[";
    for (int i = 0; i < 4; ++i)
        objs += std::string(i ? ", " : "") + R"({"name": "sud)" + std::to_string(i) +
                R"(", "components": [{"type": "SpriteRenderer"}, {"type": "sprite_poradie", "fields": {"obrazky": )" +
                obrazky + "}}]}";
    objs += R"(, {"name": "nahoda", "components": [{"type": "SpriteRenderer"}, {"type": "sprite_nahoda", "fields": {"obrazky": )" +
            obrazky + R"(}}]}, {"name": "prazdny", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "world/hedge"}},
                   {"type": "sprite_nahoda"}]}, {"name": "podla", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "world/hedge"}},
                   {"type": "sprite_poradie", "fields": {"podla_levelky": true, "obrazky": )" + obrazky + "}}]}]";
    // Capturing starts before the load, so that the complaint about the empty picture list is
    // caught whenever the component makes it.
    engine::log::capture(true);
    load(objs);
    step(1);
    auto s = [&](const std::string& n) { return find(n)->get_component<engine::SpriteRenderer>()->sprite.name; };
    // One turn shared by all of them: 0, 1, 2, then round again.
    EXPECT_EQ(s("sud0"), "world/sud_plechovy");
    EXPECT_EQ(s("sud1"), "world/sud_dreveny");
    EXPECT_EQ(s("sud2"), "world/smetiak");
    EXPECT_EQ(s("sud3"), "world/sud_plechovy");
    // Four barrels have taken their turn and the counter reads 0, the index sud3 got, and not 1,
    // the next in line.
    EXPECT_EQ(sprite_poradie::poradie, 0);
    // With podla_levelky set, the sprite keeps its picture in this scene instead of taking the
    // next in turn.
    EXPECT_EQ(s("podla"), "world/hedge");
    // The chance draw is the shared sequence's first (seed 0).
    engine::Random r(0);
    const char* expect[] = {"world/sud_plechovy", "world/sud_dreveny", "world/smetiak"};
    // Holds only while nahoda makes the first draw from the shared sequence; another component
    // drawing earlier in this scene would shift the result.
    EXPECT_EQ(s("nahoda"), expect[r.range(0, 3)]);
    // An empty list leaves the sprite as it was and only logs the message looked for below.
    EXPECT_EQ(s("prazdny"), "world/hedge");
    EXPECT_NE(engine::log::captured().find("CHYBA !!!  nemas priradene ziadne obrazky!!!"), std::string::npos);
    engine::log::capture(false);
}

TEST_F(EngineTest, TheSingletonStaysAloneAcrossScenesAndKeepsTenLines) {
    const char* objs = R"([{"name": "singleton", "components": [{"type": "singleton"}], "children": [
        {"name": "Canvas_singleton", "components": [{"type": "Canvas"}], "children": [
          {"name": "logicko", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}])";
    // Set before the load, so the singleton finds it already on when it starts.
    singleton::logicko_zapnute = true;
    load(objs);
    step(1);
    engine::log::set_enabled(true);  // it silences the engine for the whole run
    ASSERT_TRUE(singleton::playerInstance);
    // Kept only to compare identity after the second scene has loaded.
    singleton* first = singleton::playerInstance.get();
    // Twelve lines go in and ten stay: 1 and 2 drop off the top, leaving 3 to 12 with one line
    // break apiece.
    for (int i = 1; i <= 12; ++i) singleton::log("riadok " + std::to_string(i));
    const std::string& t = singleton::logicko->text;
    EXPECT_EQ(t.rfind("riadok 3\n", 0), 0u) << t;
    EXPECT_NE(t.find("riadok 12\n"), std::string::npos);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 10);
    // The next scene brings its own copy, which gives way.
    load(objs, "druha");
    step(1);
    // Switched on again after the second load too, so that the tests that follow in this process
    // do not run with a silent log.
    engine::log::set_enabled(true);
    EXPECT_EQ(singleton::playerInstance.get(), first);
    // The same pointer alone would not show that the newcomer is gone, so the objects of that name
    // are counted as well.
    int copies = 0;
    eng->walk([&](engine::Object& o) {
        if (o.name() == "singleton") ++copies;
        return true;
    });
    EXPECT_EQ(copies, 1);
}
