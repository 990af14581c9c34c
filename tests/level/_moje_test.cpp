// The shared scene utilities on small scenes: the seeded draw, shake
// requests, layers, the on-screen test, template copies, flashes, decals,
// the day from the scene name, and the edge cases of the string helpers.
#include <gtest/gtest.h>

#include <climits>

#include "common/engine_fixture.hpp"
#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/store/store_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/text.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/_moje.hpp"

namespace {

// One scene object as JSON text, without the enclosing array, so a test can wrap it alone or put
// more objects after it. Size 5 is half the height of the view, which the on-screen test counts
// on.
const char* kCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "fields": {"orthographic_size": 5}}, {"type": "Awesome2DCamera"}]})";

// Builds the JSON of one object with a single SpriteRenderer. The fields argument is a complete
// JSON object. The extra text is pasted in front of the components key, so it must bring its own
// trailing comma, as in "active": false followed by a comma. Nothing is escaped.
std::string sprite(const std::string& name, const std::string& fields, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", )" + extra + R"("components": [{"type": "SpriteRenderer", "fields": )" +
           fields + "}]}";
}

}  // namespace

// Each draw seeds a generator with the current seedko and then adds 123 to it, so a fresh
// generator with the same seed predicts the result. The expected range ends at 1001 because the
// engine's upper bound is exclusive while random_range includes 1000.
TEST_F(EngineTest, RandomRangeReseedsFromZeroIn123Steps) {
    // The expected seeds below hold only if the shared counter starts at zero, so this checks the
    // precondition first.
    EXPECT_EQ(_moje::seedko, 0);
    for (int seed : {0, 123, 246, 369}) {
        engine::Random expect{uint32_t(seed)};
        EXPECT_EQ(_moje::random_range(10, 1000), expect.range(10, 1001)) << "seed " << seed;
    }
    // Four draws from zero: 4 x 123 = 492.
    EXPECT_EQ(_moje::seedko, 492);
    // Both ends are included; an empty range gives its start.
    EXPECT_EQ(_moje::random_range(3, 3), 3);
    // Forty draws between 0 and 1 must produce both values. A draw that left out its upper end
    // would give 0 each time and fail here.
    bool zero = false, one = false;
    for (int i = 0; i < 40; ++i) {
        int v = _moje::random_range(0, 1);
        ASSERT_TRUE(v == 0 || v == 1);
        (v ? one : zero) = true;
    }
    EXPECT_TRUE(zero && one);
    // The draw re-seeds the game's generator: what follows repeats too.
    _moje::seedko = 0;
    _moje::random_range(0, 5);
    // The first value taken from the shared generator after a draw. Setting seedko back and
    // repeating the same draw must lead to this same value.
    const uint32_t after = engine::rng().next_u32();
    _moje::seedko = 0;
    _moje::random_range(0, 5);
    EXPECT_EQ(engine::rng().next_u32(), after);
}

// The seed counter grows by 123 per draw and has to pass the largest int without trouble.
TEST_F(EngineTest, RandomRangeSurvivesTheLongestSessions) {
    _moje::seedko = INT_MAX - 60;
    _moje::random_range(0, 9);
    // INT_MAX - 60 + 123 is 63 past the limit, so the counter wraps to INT_MIN + 62. The sum is
    // done in unsigned arithmetic because overflow of a signed int is undefined.
    EXPECT_EQ(_moje::seedko, int(uint32_t(INT_MAX - 60) + 123u));
    // With INT_MAX as the included end, an exclusive bound one higher does not fit an int, yet
    // both values must stay reachable and no others.
    const int v = _moje::random_range(INT_MAX - 1, INT_MAX);
    EXPECT_TRUE(v == INT_MAX - 1 || v == INT_MAX);
}

namespace {
// One call of zatras: the camera's shake before it, the strength asked for and the shake expected
// after it.
struct ShakeCase {
    float duration, amount;  // the running shake
    int intenzita;
    // Duration is 0.15 and amount 0.1 per unit of strength: strength 2 gives 0.3 and 0.2, strength
    // 5 gives 0.75 and 0.5.
    float want_duration, want_amount;
};
class Shake : public EngineTest, public ::testing::WithParamInterface<ShakeCase> {};
}  // namespace

// Sets the camera's shake fields by hand and compares them straight after the request, with no
// step in between, so no time passes that could run the shake down.
TEST_P(Shake, AStrongerRunningShakeIsNotCutShort) {
    const ShakeCase& c = GetParam();
    load(std::string("[") + kCamera + "]");
    auto* cam = find("Main Camera")->get_component<Awesome2DCamera>();
    cam->shakeDuration = c.duration;
    cam->shakeAmount = c.amount;
    _moje::zatras(c.intenzita);
    EXPECT_FLOAT_EQ(cam->shakeDuration, c.want_duration);
    EXPECT_FLOAT_EQ(cam->shakeAmount, c.want_amount);
}

// In the first two cases the duration is 0 while the amount is still 10. A shake that has run out
// does not count as stronger, however large its leftover amount.
INSTANTIATE_TEST_SUITE_P(Strengths, Shake,
                         ::testing::Values(
                             // 0 is the lightest shake, 0.5.
                             ShakeCase{0, 10, 0, 0.075f, 0.05f}, ShakeCase{0, 10, 2, 0.3f, 0.2f},
                             // Strength 1 during a running 5 leaves it alone; a 5 during a 1 takes over.
                             ShakeCase{0.75f, 0.5f, 1, 0.75f, 0.5f}, ShakeCase{0.15f, 0.1f, 5, 0.75f, 0.5f},
                             // An equal strength starts afresh.
                             ShakeCase{0.05f, 0.2f, 2, 0.3f, 0.2f}));

TEST_F(EngineTest, ZastavTrasenieEndsTheShake) {
    load(std::string("[") + kCamera + "]");
    _moje::zatras(3);
    _moje::zastav_trasenie();
    EXPECT_FLOAT_EQ(find("Main Camera")->get_component<Awesome2DCamera>()->shakeDuration, 0);
}

// The change reaches the whole subtree, inactive children and text renderers included. A renderer
// on the canvas layer keeps its layer; bar is inactive just as ruka is, so the layer alone makes
// the difference.
TEST_F(EngineTest, ZmenHladinuMovesEveryRendererButTheCanvasOnes) {
    load(R"([{"name": "panko", "components": [], "children": [)" +
         sprite("torso", R"({"sorting_layer": "panko_vzadu"})") + ", " +
         sprite("ruka", R"({"sorting_layer": "panko_vzadu"})", R"("active": false, )") + ", " +
         sprite("bar", R"({"sorting_layer": "canvas"})", R"("active": false, )") + ", " +
         R"({"name": "meno", "components": [{"type": "WorldText", "fields": {"sorting_layer": "poda"}}]}]}])");
    _moje::zmen_hladinu(*find("panko"), "panko_vpredu");
    EXPECT_EQ(find("panko/torso")->get_component<engine::Renderer>()->sorting_layer, "panko_vpredu");
    EXPECT_EQ(find("panko/ruka")->get_component<engine::Renderer>()->sorting_layer, "panko_vpredu");
    EXPECT_EQ(find("panko/meno")->get_component<engine::Renderer>()->sorting_layer, "panko_vpredu");
    EXPECT_EQ(find("panko/bar")->get_component<engine::Renderer>()->sorting_layer, "canvas");
}

// The margin widens the view on all sides, and a negative one narrows it. At x = 8.5 a margin of
// -1 puts the limit at 7.89, so the object is out; a margin of 3 puts it at 11.89.
TEST_F(EngineTest, OnScreenWithANegativeMarginIsFalseNearTheEdge) {
    // The view of a 1280 x 720 screen at size 5: x within +-8.89, y within +-5.
    load(std::string("[") + kCamera + R"(, {"name": "t", "position": [8.5, 0, 0]}])");
    engine::Object& t = *find("t");
    EXPECT_TRUE(_moje::on_screen(t, 0));
    EXPECT_FALSE(_moje::on_screen(t, -1));
    EXPECT_TRUE(_moje::on_screen(t, 3));
    t.set_position({0, 5, 0});  // strictly inside: the edge itself is out
    EXPECT_FALSE(_moje::on_screen(t, 0));
    EXPECT_TRUE(_moje::on_screen(t, 0.01f));
    // With margin 2 the limits are 10.89 and 7, so both coordinates are out; with margin 3 they
    // are 11.89 and 8, so both are in.
    t.set_position({11, 7.5f, 0});
    EXPECT_FALSE(_moje::on_screen(t, 2));
    EXPECT_TRUE(_moje::on_screen(t, 3));
}

namespace {
// Pairs of a scene name and the day expected from it.
class SceneDay : public EngineTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};
}  // namespace

TEST_P(SceneDay, ComesFromTheThreeDigitsAfterLevel) {
    load("[]", GetParam().first);
    EXPECT_EQ(_moje::levelka_podla_sceny(), GetParam().second);
}

// Names without the lower-case prefix, with fewer than three digits or with a letter among them
// all give 0, the same result as level000. The scene name also serves as the name of the test
// case.
INSTANTIATE_TEST_SUITE_P(Names, SceneDay,
                         ::testing::Values(std::pair{"level007", 7}, std::pair{"level032", 32},
                                           std::pair{"level104", 104}, std::pair{"level000", 0},
                                           std::pair{"_menu", 0}, std::pair{"_scene_medzi", 0},
                                           std::pair{"level", 0}, std::pair{"level12", 0},
                                           std::pair{"level1a2", 0}, std::pair{"sandbox", 0},
                                           std::pair{"Level007", 0}),
                         [](const auto& info) { return std::string(info.param.first); });

// A count longer than the string gives the whole string, and a zero or negative count gives an
// empty one.
TEST(MojeStrings, LastCharactersNeverReadsOutOfTheString) {
    EXPECT_EQ(_moje::last_characters("lev032", 3), "032");
    EXPECT_EQ(_moje::last_characters("lev032", 6), "lev032");
    EXPECT_EQ(_moje::last_characters("ab", 5), "ab");
    EXPECT_EQ(_moje::last_characters("", 2), "");
    EXPECT_EQ(_moje::last_characters("abc", 0), "");
    EXPECT_EQ(_moje::last_characters("abc", -4), "");
}

// The template stays inactive under zdroje; its copy goes under bordel with the template's name
// plus a suffix. The copy keeps the template's rotation and adds the given angle about z: 10 + 30
// = 40, with y still 180.
TEST_F(EngineTest, VytvorObjektCopiesATemplateIntoBordelAndStartsItThere) {
    load(R"([{"name": "zdroje", "components": [], "children": [
               {"name": "iskra", "active": false, "rotation": [0, 180, 10],
                "components": [{"type": "test_lifecycle", "fields": {"label": "iskra"}}]}]},
             {"name": "bordel", "components": []}])");
    step(1);
    // Clears what loading and the first step may have logged, so that the first entry read later
    // belongs to the copy.
    log().clear();
    _moje::vytvor_objekt("iskra", 3, -2, 30);
    engine::Object* kopia = find("bordel/iskra_kopia_zdroje");
    ASSERT_NE(kopia, nullptr);
    EXPECT_TRUE(kopia->active_in_hierarchy());
    EXPECT_FALSE(find("zdroje/iskra")->active_self());
    EXPECT_EQ(kopia->position(), engine::Vec3(3, -2, 0));
    EXPECT_NEAR(kopia->euler().y, 180, 1e-3);
    EXPECT_NEAR(kopia->euler().z, 40, 1e-3);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log()[0], "iskra:awake");  // the copy wakes only once placed and active
    // A missing template is the scene's mistake: logged, nothing made.
    engine::log::capture(true);
    _moje::vytvor_objekt("nic", 0, 0, 0);
    EXPECT_NE(engine::log::captured().find("'zdroje' has no template 'nic'"), std::string::npos);
    engine::log::capture(false);
    // Still the one copy from before: the failed call added no child.
    EXPECT_EQ(find("bordel")->child_count(), 1u);
}

// Shadows, surfaces, splatters, masks, glows, the invisible layer and inactive objects get no
// overlay at all, not merely a disabled one.
TEST_F(EngineTest, BlikniFlashesPlainSpritesForAFifthOfASecond) {
    load(R"([{"name": "auto", "components": [], "children": [)" +
         sprite("karoseria", R"({"sprite": "world/sud_plechovy"})") + ", " +
         sprite("tien", R"({"sprite": "world/sud_plechovy", "material": "cierne_pozadie"})") + ", " +
         sprite("povrch", R"({"sprite": "world/sud_plechovy", "material": "Surface"})") + ", " +
         sprite("krv", R"({"sprite": "world/sud_plechovy", "material": "Splatter"})") + ", " +
         sprite("maska", R"({"sprite": "world/sud_plechovy", "material": "maska/sprite_mask"})") + ", " +
         sprite("ziara", R"({"sprite": "world/sud_plechovy", "material": "glow_addative"})") + ", " +
         sprite("neviditelny", R"({"sprite": "world/sud_plechovy"})", R"("layer": "neviditelna_hladina", )") +
         ", " + sprite("vypnuty", R"({"sprite": "world/sud_plechovy"})", R"("active": false, )") + "]}]");
    _moje::blikni(*find("auto"), 2);
    auto overlay = [&](const char* n) { return find(std::string("auto/") + n)->get_component<engine::ColorOverlay>(); };
    ASSERT_NE(overlay("karoseria"), nullptr);
    EXPECT_TRUE(overlay("karoseria")->enabled());
    EXPECT_FLOAT_EQ(overlay("karoseria")->color.r, 0.85f);
    EXPECT_FLOAT_EQ(overlay("karoseria")->color.b, 0.85f);
    for (const char* n : {"tien", "povrch", "krv", "maska", "ziara", "neviditelny", "vypnuty"})
        EXPECT_EQ(overlay(n), nullptr) << n;
    // At 60 steps a second the flash lasts 12 steps: still on after 11, over after 13. At its end
    // the overlay is disabled and its colour is back at zero.
    step(11);
    EXPECT_TRUE(overlay("karoseria")->enabled());
    step(2);
    EXPECT_FALSE(overlay("karoseria")->enabled());
    EXPECT_FLOAT_EQ(overlay("karoseria")->color.g, 0);
    // The overlay made the first time is used again; other kinds flash at half strength.
    _moje::blikni(*find("auto"), 1);
    EXPECT_EQ(find("auto/karoseria")->get_components<engine::ColorOverlay>().size(), 1u);
    EXPECT_FLOAT_EQ(overlay("karoseria")->color.r, 0.5f);
}

// Both conditions are tried apart: first a plain sprite with the setting unset, then the setting
// on with a Surface material. Neither adds a child.
TEST_F(EngineTest, BloodAndBurnsNeedTheBleedingSettingAndAPlainSprite) {
    load(std::string("[") + sprite("ruka", R"({"sprite": "people/arm01", "sorting_layer": "panko_vpredu", "order": 7})") + ", " +
         sprite("zem", R"({"sprite": "world/ground_dirt", "material": "Surface"})") + "]");
    engine::Object& ruka = *find("ruka");
    _moje::krvavnicka(ruka);
    _moje::opekacka(ruka);
    EXPECT_EQ(ruka.child_count(), 0u);
    engine::store().set_int("bleeding", 1);
    _moje::krvavnicka(*find("zem"));
    EXPECT_EQ(find("zem")->child_count(), 0u);
    // Taken after the refused calls, so the difference checked below counts just the draws of the
    // decal that is made.
    const int seed = _moje::seedko;
    _moje::krvavnicka(ruka);
    ASSERT_EQ(ruka.child_count(), 1u);
    engine::Object* d = ruka.child(0);
    EXPECT_EQ(d->name(), "krvavnicka01");
    EXPECT_TRUE(d->active_in_hierarchy());
    EXPECT_EQ(d->local_position(), engine::Vec3(0, 0, 0));
    auto* r = d->get_component_in_children<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sorting_layer, "panko_vpredu");
    // One above the sprite's order of 7 on the same layer, so the decal draws over the sprite it
    // belongs to.
    EXPECT_EQ(r->order, 8);
    // Alpha 60..100 %, then a scale of 2 to 2.5: two draws of the shared sequence.
    EXPECT_EQ(_moje::seedko, seed + 246);
    EXPECT_GE(r->color.a, 0.6f);
    EXPECT_LE(r->color.a, 1.0f);
    EXPECT_GE(d->local_scale().x, 2.0f);
    EXPECT_LE(d->local_scale().x, 2.5f);
    EXPECT_FLOAT_EQ(d->local_scale().x, d->local_scale().y);
    // Burns use a larger scale than blood, 3 to 4.5. The new decal is added behind the first, as
    // child 1.
    _moje::opekacka(ruka);
    ASSERT_EQ(ruka.child_count(), 2u);
    EXPECT_GE(ruka.child(1)->local_scale().x, 3.0f);
    EXPECT_LE(ruka.child(1)->local_scale().x, 4.5f);
}

// The scratch is placed in world coordinates but becomes a child of the sprite. The sprite gains a
// mask, and the scratch is drawn only inside it.
TEST_F(EngineTest, AScratchShowsOnlyOnItsSprite) {
    load(std::string("[") + sprite("karoseria", R"({"sprite": "world/sud_plechovy", "sorting_layer": "poda", "order": 3})",
                         R"("position": [5, 1, 0], )") +
         "]");
    engine::Object& k = *find("karoseria");
    _moje::skrabanec(k, 5.2f, 1.3f);  // always: no blood setting needed
    ASSERT_EQ(k.child_count(), 1u);
    engine::Object* s = k.child(0);
    EXPECT_NEAR(s->position().x, 5.2f, 1e-5);
    EXPECT_NEAR(s->position().y, 1.3f, 1e-5);
    auto* r = s->get_component<engine::SpriteRenderer>();
    EXPECT_EQ(r->order, 4);
    EXPECT_EQ(r->mask_interaction, "visible_inside");
    ASSERT_NE(k.get_component<engine::SpriteMask>(), nullptr);
    // The sorting group takes over the sprite's own layer and order, so the sprite keeps its place
    // among the others in the scene.
    auto* g = k.get_component<engine::SortingGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->sorting_layer, "poda");
    EXPECT_EQ(g->order, 3);
    // A second scratch uses the mask already on the sprite and does not add another.
    _moje::skrabanec(k, 4.8f, 0.9f);
    EXPECT_EQ(k.get_components<engine::SpriteMask>().size(), 1u);
}

// The mask object is switched on but its renderer is switched off, so its shape can mask without
// being drawn itself. The held sprite with the shadow material keeps its mask setting of none.
TEST_F(EngineTest, TheMouthMaskShowsWhatTheRexHoldsInsideItOnly) {
    load(R"([{"name": "zradlo", "components": [], "children": [)" + sprite("hlava", R"({"sprite": "people/head01"})") +
         ", " + sprite("tien", R"({"sprite": "people/head01", "material": "cierne_pozadie"})") + R"(]},)" +
         sprite("maska", R"({"sprite": "rex/huba"})", R"("active": false, )") + "]");
    _moje::aplikuj_masku_zradlo(*find("zradlo"), *find("maska"));
    EXPECT_EQ(find("zradlo/hlava")->get_component<engine::Renderer>()->mask_interaction, "visible_inside");
    EXPECT_EQ(find("zradlo/tien")->get_component<engine::Renderer>()->mask_interaction, "none");
    EXPECT_TRUE(find("maska")->active_self());
    EXPECT_FALSE(find("maska")->get_component<engine::SpriteRenderer>()->enabled());
}

// The fade replaces the whole colour, not just the alpha: the red text turns white at once. A
// duration of 0 applies the end value without a step.
TEST_F(EngineTest, TextFadesEndWhite) {
    load(R"([{"name": "textik", "components": [{"type": "WorldText", "fields": {"color": [1, 0, 0, 1]}}]}])");
    engine::Object& t = *find("textik");
    _moje::tween_alpha_tmpro(t, 0.25f, 0);
    EXPECT_EQ(t.get_component<engine::WorldText>()->color, engine::Color(1, 1, 1, 0.25f));
    _moje::tween_alpha_tmpro(t, 1, 0.5);
    // Half a second is 30 steps; one more makes sure the fade has ended.
    step(31);
    EXPECT_EQ(t.get_component<engine::WorldText>()->color, engine::Color(1, 1, 1, 1));
}

// While the flag is off, a message is dropped and no log object is made. Once it is on, false
// appends on a new line and true replaces the text so far.
TEST_F(EngineTest, TheOnScreenLogOnlyWhenWanted) {
    load("[]");
    _moje::log("nic", false);
    EXPECT_EQ(_moje::log_str, "");
    EXPECT_EQ(find("log_skript_go"), nullptr);
    _moje::ukaz_logicko = true;
    _moje::log("jeden", false);
    _moje::log("dva", false);
    EXPECT_EQ(_moje::log_str, "jeden\ndva");
    _moje::log("tri", true);
    EXPECT_EQ(_moje::log_str, "tri");
    ASSERT_NE(find("log_skript_go"), nullptr);
    step(1);
    EXPECT_EQ(find("log_skript_go/log_box/log_text")->get_component<engine::Text>()->text, "tri");
}
