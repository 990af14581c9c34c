// What the scene loader and the asset loaders do with input beyond their
// limits: every case gives an error naming the file and the place (scene
// files) or a logged error naming the asset, and never a crash, a wrapped
// number, a NaN pose or a runaway allocation. One table for all of them.
#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "common/engine_fixture.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene_file.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/font.hpp"

using namespace engine;

namespace {

// The members are public because the table's functions are not members and reach the fixture
// through a reference.
class LoaderInput : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // A private assets folder (sprites, prefabs); project settings stay the game's.
        old_assets = assets_dir();
        std::filesystem::create_directories(dir.path() / "assets/prefabs/kit");
        std::filesystem::create_directories(dir.path() / "assets/sprites/kit");
        std::filesystem::copy_file(old_assets + "/project.json", dir.file("assets/project.json"));
        // The switch comes after project.json has been copied and the old folder remembered, so
        // the new folder has its settings and TearDown() can go back.
        set_assets_dir(dir.file("assets"));
        // The caches outlive a single test. Without clearing them a prefab or sprite read earlier
        // under the same name could be used in place of this folder's file.
        clear_prefab_cache();
        clear_sprite_cache();
    }
    void TearDown() override {
        // The assets folder is process-wide state, so it is put back before the caches are emptied
        // again; later tests then read from the usual folder.
        set_assets_dir(old_assets);
        clear_prefab_cache();
        clear_sprite_cache();
        EngineTest::TearDown();
    }
    // A scene file whose only object is this, loaded; the error it gives.
    std::string scene_error(const std::string& object) {
        // The object is the first of the list, so the places in the errors begin with /objects/0.
        return load_error(testutil::scene_json("[" + object + "]", "bad"));
    }
    std::string old_assets;
};

// {"name": "o", "children": [ ... n levels ... ]}
std::string nested(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "o", "children": [)";
    // The leaf is a level of its own: nested(n) is n + 1 objects deep. With the limit of 64,
    // nested(64) is one too deep and nested(63) just fits.
    s += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

// nested_list(3) gives [[[]]]. It is built as plain text, so the depth costs the test itself no
// recursion.
std::string nested_list(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }

// Besides returning its text, a case may make checks of its own while it runs; the loop below
// looks at the text alone.
struct Case {
    const char* what;
    std::function<std::string(LoaderInput&)> run;  // the error given or what was logged
    std::vector<std::string> says;                 // each must be in it
};

}  // namespace

TEST_F(LoaderInput, InputBeyondTheLimitsIsRefusedWithItsPlace) {
    // An unfinished piece of JSON: each case appends the fields object and then }]} to close the
    // component, the list and the object.
    const std::string fields = R"("components": [{"type": "test_refs", "fields": )";
    // Many values lie just past what a type holds. 4294967297 is 2^32 + 1 and would become layer 1
    // if cut to 32 bits; 1e39 fits a double but not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"an int field given 3000000000",
         [&](LoaderInput& t) { return t.scene_error(R"({"name": "a", )" + fields + R"({"count": 3000000000}}]})"); },
         {"bad.json: /objects/0/components/0/fields/count:", "3000000000 is out of range", "-2147483648 to 2147483647"}},
        {"an int field given -3000000000",
         [&](LoaderInput& t) { return t.scene_error(R"({"name": "a", )" + fields + R"({"count": -3000000000}}]})"); },
         {"/objects/0/components/0/fields/count:", "out of range"}},
        {"an int in a list of lists given 2^63",
         [&](LoaderInput& t) {
             // 9223372036854775808 is one more than a signed 64-bit integer holds, so converting
             // it to one before the range check would turn it negative. The place in the message,
             // [1]: [0]:, is the second row's first number.
             return t.scene_error(R"({"name": "a", )" + fields + R"({"table": [[1], [9223372036854775808]]}}]})");
         },
         {"/objects/0/components/0/fields/table:", "[1]: [0]: 9223372036854775808 is out of range"}},
        {"a layer number that would wrap into range",
         [&](LoaderInput& t) { return t.scene_error(R"({"name": "a", "layer": 4294967297})"); },
         {"bad.json: /objects/0/layer:", "expected a layer name"}},
        {"a float field beyond float range",
         [&](LoaderInput& t) { return t.scene_error(R"({"name": "a", )" + fields + R"({"amount": 1e39}}]})"); },
         {"bad.json: /objects/0/components/0/fields/amount:", "1e+39 is beyond the range of a float"}},
        {"a vector field beyond float range",
         [&](LoaderInput& t) { return t.scene_error(R"({"name": "a", )" + fields + R"({"where": [0, -4e38]}}]})"); },
         {"/objects/0/components/0/fields/where:", "-4e+38 is beyond the range of a float"}},
        {"a field value nested 100000 deep",
         [&](LoaderInput& t) {
             // The message has to describe the value without printing it: writing out 100000
             // levels recursively could exhaust the stack just as reading them could.
             return t.scene_error(R"({"name": "a", )" + fields + R"({"count": )" + nested_list(100000) + "}}]}");
         },
         {"/objects/0/components/0/fields/count:", "expected an integer, got a list nested too deep"}},
        {"a position that would make the body's pose NaN",
         [&](LoaderInput& t) {
             // Each number alone fits a float. Scaled by 10 the position becomes 1e39, which is
             // infinity as a float, and the 45 degree rotation then subtracts infinity from
             // infinity, which is NaN. The refusal comes earlier, at the child's own position.
             return t.scene_error(R"({"name": "p", "rotation": [0, 0, 45], "scale": 10, "children": [
                 {"name": "box", "position": [1e38, 1e38], "components": [{"type": "Rigidbody2D"},
                  {"type": "BoxCollider2D"}]}]})");
         },
         {"bad.json: /objects/0/children/0/position/0:", "1e+38 is beyond ±1000000"}},
        {"a scale beyond the limit",
         [&](LoaderInput& t) { return t.scene_error(R"({"name": "p", "scale": [1, 1e20]})"); },
         {"bad.json: /objects/0/scale/1:", "beyond ±10000"}},
        {"a position beyond float range",
         [&](LoaderInput& t) { return t.scene_error(R"({"name": "p", "position": [0, 1e39]})"); },
         {"bad.json: /objects/0/position/1:", "beyond the range of a float"}},
        {"objects nested 7000 deep",
         [&](LoaderInput& t) { return t.scene_error(nested(7000)); },
         {"bad.json: /objects/0/children/0/", "objects nest deeper than 64 levels"}},
        {"objects nested one level too deep",
         [&](LoaderInput& t) { return t.scene_error(nested(kMaxObjectDepth)); },
         {"bad.json: /objects/0/", "objects nest deeper than 64 levels"}},
        {"a prefab that puts its instance past the depth limit",
         [&](LoaderInput& t) {
             // The prefab is 41 levels deep and would pass alone. Under the 30 wrappers added
             // below it reaches 71, past the limit of 64, so the depth has to be carried from the
             // scene into the prefab. The error names both places.
             t.dir.write("assets/prefabs/kit/tower.json",
                         R"({"format": "rexdays-prefab", "version": 1, "root": )" + nested(40) + "}");
             std::string inner = R"({"prefab": "kit/tower"})";
             for (int i = 0; i < 30; ++i) inner = R"({"name": "w", "children": [)" + inner + "]}";
             return t.scene_error(inner);
         },
         {"bad.json: /objects/0:", "objects nest deeper than 64 levels (at prefabs/kit/tower.json: /root/children/0/"}},
        {"prefabs inside each other past the nesting limit, whatever was read before",
         [&](LoaderInput& t) {
             // doll0 holds doll1 and so on up to doll11, which holds nothing: a chain of twelve.
             // The part starting at doll4 is 12 - 4 = 8 long, exactly the limit.
             for (int i = 0; i < 12; ++i)
                 t.dir.write("assets/prefabs/kit/doll" + std::to_string(i) + ".json",
                             R"({"format": "rexdays-prefab", "version": 1, "root": {"name": "d", "children": [)" +
                                 std::string(i < 11 ? R"({"prefab": "kit/doll)" + std::to_string(i + 1) + "\"}" : "") +
                                 "]}}");
             // Eight inside each other load, and stay cached; the twelve that
             // hold them are refused all the same.
             t.load(R"([{"prefab": "kit/doll4"}])");
             return t.scene_error(R"({"prefab": "kit/doll0"})");
         },
         {"bad.json: /objects/0/prefab:", "prefabs nest deeper than 8 inside each other"}},
        {"a sprite that does not exist, headless",
         [&](LoaderInput& t) {
             log::capture(true);
             // A missing sprite does not refuse the scene, so the load succeeds and the evidence
             // is in the log. The second object is inactive and names its sprite in a field of a
             // component that is not a renderer; it has to be reported as well.
             t.load(R"([{"name": "a", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "kit/nope"}}]},
                        {"name": "b", "active": false, "components": [{"type": "test_refs",
                          "fields": {"sprite": "kit/gone"}}]}])");
             std::string out = log::captured();
             log::capture(false);
             return out;
         },
         {"sprite 'kit/nope':", "kit/nope.svg: no such sprite", "sprite 'kit/gone':"}},
        {"an SVG whose view box asks for a huge raster",
         [&](LoaderInput& t) {
             // A format string: %s takes the width and height of the view box.
             const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s">)"
                               R"(<rect width="100" height="100" fill="#4a8"/></svg>)";
             // The filled text is about 125 characters, so nothing is cut off.
             char text[256];
             std::snprintf(text, sizeof text, svg, "100000000 100000000");
             t.dir.write("assets/sprites/kit/huge.svg", text);
             std::snprintf(text, sizeof text, svg, "100000000 100");
             t.dir.write("assets/sprites/kit/wide.svg", text);
             auto huge = find_sprite("kit/huge");
             auto wide = find_sprite("kit/wide");
             EXPECT_TRUE(huge->ok && wide->ok) << huge->error << wide->error;
             // At the game's lowest density the square one would be 1.6e7 pixels a
             // side; the cap gives it as many pixels as it allows, in its shape.
             bool capped = false;
             // 100 view box units count as one unit of density: 100000000 / 100 * 16 = 16000000
             // pixels a side before the cap.
             EXPECT_EQ(sprite_raster_size(*huge, 16, &capped), std::make_pair(5792, 5792));
             EXPECT_TRUE(capped);
             // 100000000 / 100 * 0.001 = 1000 pixels a side, under the cap. `capped` still holds
             // true from the call above, so the check below also shows that the function writes
             // false.
             EXPECT_EQ(sprite_raster_size(*huge, 1e-3f, &capped), std::make_pair(1000, 1000));
             EXPECT_FALSE(capped);
             log::capture(true);
             // The wide image would be 16000000 x 16. Shrinking the long side to 16384 divides by
             // about 977, which leaves the height at 0.016 pixels, so it must be held at 1 for a
             // surface to exist.
             SDL_Surface* s = rasterize_sprite(*wide, 16);
             std::string out = log::captured();
             log::capture(false);
             // An ASSERT cannot be used here, as it returns without a value and this function
             // returns a string. The null check below takes its place.
             EXPECT_NE(s, nullptr) << out;
             if (s) {
                 EXPECT_EQ(s->w, kMaxSpriteSide);
                 EXPECT_EQ(s->h, 1);
                 // The caller owns the surface and has to free it.
                 SDL_FreeSurface(s);
             }
             return out;
         },
         {"sprite 'kit/wide': 16000000 x 16 pixels is over the raster cap", "drawn from 16384 x 1"}},
        {"a font named by REXDAYS_FONT that does not exist",
         [&](LoaderInput&) {
             setenv("REXDAYS_FONT", "NoSuchFontAnywhere", 1);
             // A path found earlier would hide the changed variable, so the cache is emptied once
             // the variable is set.
             Font::clear_cache();
             log::capture(true);
             std::string path = Font::default_path();
             std::string out = log::captured();
             log::capture(false);
             // The environment belongs to the whole process. The variable is removed and the cache
             // emptied again, so later tests do not get the font chosen here.
             unsetenv("REXDAYS_FONT");
             Font::clear_cache();
             EXPECT_NE(path.find("DejaVuSans-Bold"), std::string::npos) << path;  // the next choice, not any font
             return out;
         },
         {"font 'NoSuchFontAnywhere' named by REXDAYS_FONT not found"}},
    };
    // The cases share one engine and run in order. A refused scene leaves the running one alone,
    // so the object "a" looked up after the loop comes from the missing sprite case, the last one
    // that loads a scene. A loading case added after it would change that.
    for (const auto& c : cases) {
        // Puts the case's name on each failure below, also on those raised inside run().
        SCOPED_TRACE(c.what);
        std::string got = c.run(*this);
        for (const auto& s : c.says) EXPECT_NE(got.find(s), std::string::npos) << "wanted: " << s << "\ngot: " << got;
    }
    // The running scene is the one that loaded; nothing of the refused ones is in it.
    EXPECT_NE(find("a"), nullptr);
    EXPECT_EQ(find("leaf"), nullptr);
    // At the limits everything loads.
    load("[" + nested(kMaxObjectDepth - 1) + R"(, {"name": "far", "position": [-1e6, 1e6], "scale": [1e4, -1e4]}, )"
         R"({"name": "n", "components": [{"type": "test_refs", "fields": {"count": -2147483648, "amount": -3.4e38}}]}])");
    // kMaxObjectDepth - 1 wrappers and the leaf make exactly the allowed depth.
    EXPECT_NE(find("leaf"), nullptr);
    // The smallest int survives the load unchanged.
    EXPECT_EQ(find("n")->get_component<fixture::test_refs>()->count, -2147483648);
}
