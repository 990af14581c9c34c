// The scene checker on small broken scenes: each fault is reported with the
// object path and what is missing, and a clean level passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/test_util.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"
#include "level/level_test_util.hpp"
#include "scene_check/scene_checker.hpp"

namespace {

using Json = nlohmann::json;

// Runs scene files through the checker and asserts on the report it returns. A test takes a
// fixture file or writes JSON into its temporary folder, passes the path to check(), and looks for
// the expected problem with has(). The parameterised cases further down start from clean_level(),
// make one edit from a table and follow the same path. The sound cache and the registry are shared
// by the whole process, so SetUp and TearDown bracket each test.
class SceneChecker : public ::testing::Test {
public:
    void SetUp() override {
        // Short tones stand in for the level music, as in the level tests.
        for (const char* m : {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2"})
            engine::add_sound(m, leveltest::tone(m, 0.5));
    }
    // Without the reset, static state changed by one checked scene could reach the next test in
    // the same process.
    void TearDown() override {
        engine::clear_sound_cache();
        engine::Registry::instance().reset_statics();
    }
    // The scene runs for one second, which the aim marker case relies on: its problem is logged
    // only while the scene is running.
    scene_check::Report check(const std::string& path) {
        scene_check::Options o;
        o.seconds = 1;
        return scene_check::check_scene_file(path, o);
    }
    // Whether some problem at `path` says `what`.
    static bool has(const scene_check::Report& r, const std::string& path, const std::string& what) {
        // The path must match exactly, while the text may be any part of the message, and both
        // must hold for the same problem. An empty path is no wildcard: it matches only problems
        // reported without an object.
        for (const auto& p : r.problems)
            if (p.path == path && p.what.find(what) != std::string::npos) return true;
        return false;
    }
    // gtest builds a new fixture object for each test, so every broken case can write its own
    // broken.json.
    testutil::TempDir dir;
};

// The smallest clean level: the fixture, with the finish and three stars once
// the game has them.
Json clean_level() {
    // Parsed afresh on each call, so a case can edit its copy without affecting the others.
    Json s = Json::parse(testutil::read_file(testutil::fixture("check/level_ok.json")));
    const std::string prefabs = engine::assets_dir() + "/prefabs/level/";
    if (std::filesystem::exists(prefabs + "ciel.json"))
        s["objects"].push_back({{"prefab", "level/ciel"}, {"position", {24, 0}}});
    // Gives hviezda01, hviezda02 and hviezda03 at x = 12, 14 and 16.
    if (std::filesystem::exists(prefabs + "hviezda.json"))
        for (int i = 0; i < 3; ++i)
            s["objects"].push_back({{"prefab", "level/hviezda"}, {"name", "hviezda0" + std::to_string(i + 1)},
                                    {"position", {12 + 2 * i, 1}}});
    return s;
}

TEST_F(SceneChecker, TheSmallestLevelPasses) {
    auto r = check(dir.write("clean.json", clean_level().dump(1)));
    EXPECT_TRUE(r.ok()) << scene_check::format(r);
    // The file is called clean.json, so this name cannot have come from the file name.
    EXPECT_EQ(r.scene, "level002");
}

TEST_F(SceneChecker, AMissingTemplateIsReportedWithTheFile) {
    auto r = check(testutil::fixture("check/missing_template.json"));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(has(r, "", "does not parse")) << scene_check::format(r);
    // The template is named in a problem with an empty path, as the failure belongs to the file
    // and not to an object.
    EXPECT_TRUE(has(r, "", "level/vybuch_neexistuje")) << scene_check::format(r);
    EXPECT_NE(scene_check::format(r).find("missing_template.json"), std::string::npos);
}

TEST_F(SceneChecker, MissingSoundsAreReportedWhereTheyArePlayed) {
    auto r = check(testutil::fixture("check/missing_sound.json"));
    EXPECT_TRUE(has(r, "Canvas/gramec/svih3", "missing sound")) << scene_check::format(r);
    EXPECT_TRUE(has(r, "reproduktor", "missing sound \"sirena_neexistuje\"")) << scene_check::format(r);
}

// A fault written into the clean level, and where and how it must be reported.
struct Broken {
    // Also becomes the test's name, so it must stay unique once its punctuation and spaces are
    // replaced.
    const char* name;
    // Edits the scene in place, before it is written out and checked.
    std::function<void(Json& scene)> brake;
    const char* path;
    const char* what;
};

// gtest finds this by argument lookup, so it has to stay in Broken's namespace; it prints the name
// instead of the raw bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

// Searches top-level objects only, by name or by prefab. The result refers into the scene, so
// writing to it changes the level; adding to the objects array afterwards may invalidate it.
Json& object(Json& scene, const std::string& name) {
    for (auto& o : scene["objects"])
        if (o.value("name", std::string()) == name || o.value("prefab", std::string()) == name) return o;
    // Throwing fails the test, so a renamed fixture object cannot turn a case into an edit of
    // nothing.
    throw std::runtime_error("no object " + name);
}

const Broken kBroken[] = {
    {"missing sprite",
     [](Json& s) {
         // The extra braces matter: a list of pairs that start with a string becomes a JSON
         // object, and the layer around it keeps components an array.
         s["objects"].push_back({{"name", "lampa"}, {"components", {{{"type", "SpriteRenderer"},
                                                                     {"fields", {{"sprite", "world/lampa_nie"}}}}}}});
     },
     "lampa", "missing sprite \"world/lampa_nie\""},
    {"unknown sorting layer",
     [](Json& s) {
         s["objects"].push_back({{"name", "kamen"}, {"components", {{{"type", "SpriteRenderer"},
                                                                     {"fields", {{"sprite", "world/bench"},
                                                                                 {"sorting_layer", "vpredu"}}}}}}});
     },
     "kamen", "unknown sorting layer \"vpredu\""},
    {"missing clip",
     [](Json& s) {
         s["objects"].push_back({{"name", "vlajka"}, {"components", {{{"type", "Animation"},
                                                                      {"fields", {{"clip", "level/vlajka_nie"}}}}}}});
     },
     "vlajka", "Animation.clip"},
    {"unresolved reference",
     [](Json& s) {
         // The problem is expected on the scene, not on spoj, because the load as a whole fails.
         s["objects"].push_back({{"name", "spoj"}, {"components", {{{"type", "FixedJoint2D"},
                                                                    {"fields", {{"connected_body", "@/nikde"}}}}}}});
     },
     "", "does not load"},
    {"HUD box the controller looks up",
     [](Json& s) { object(s, "level/Canvas")["remove"] = {"textboxy/textbox_left"}; },
     "Canvas/textboxy/textbox_left/sipka", "missing"},
    {"no rex",
     [](Json& s) {
         // Erasing shifts the next object into slot i, so i steps back before the loop advances.
         // At i = 0 it wraps round and ++i returns it to 0.
         auto& o = s["objects"];
         for (size_t i = 0; i < o.size(); ++i)
             if (o[i].value("prefab", std::string()) == "rex/trex") o.erase(i--);
     },
     "trex", "missing"},
    {"no aim marker: a red set-up error while running",
     [](Json& s) {
         auto& o = s["objects"];
         for (size_t i = 0; i < o.size(); ++i)
             if (o[i].value("prefab", std::string()) == "rex/kukatko") o.erase(i--);
     },
     "", "logged while running: the scene has no aim marker"},
    {"nobody to eat on a fixed-goal day",
     [](Json& s) {
         // The rename selects the day whose goal is fixed; children[1] is pankovia, as the path in
         // the next case shows.
         s["name"] = "level008";
         object(s, "objekty")["children"][1]["children"] = Json::array();
     },
     "", "the eat goal is 1 but only 0 people"},
    {"a person above the top border",
     [](Json& s) { object(s, "objekty")["children"][1]["children"][0]["position"] = {8, 45}; },
     "objekty/pankovia/panko01", "above objekty/border_top"},
    {"the first day without its tube",
     [](Json& s) { s["name"] = "level001"; },
     "skumavka", "missing"},
    {"ground made of an edge",
     [](Json& s) {
         s["objects"].push_back({{"name", "zem_hrana"}, {"tag", "poda"},
                                 {"components", {{{"type", "EdgeCollider2D"}, {"fields", {{"points", {{0, 0}, {4, 0}}}}}}}}});
     },
     "zem_hrana", "stops no bullet"},
    {"a shot over the step cap",
     [](Json& s) {
         // The object is inactive, so this also requires the checker to look at inactive objects.
         s["objects"].push_back({{"name", "vzor_rychly"}, {"active", false},
                                 {"components", {{{"type", "vlastnosti_strely_skript"},
                                                  {"fields", {{"typ_strely", 1}, {"rychlost_strely", 150}}}}}}});
     },
     "vzor_rychly", "over the physics step cap"},
    {"a vehicle's detector that shots meet",
     [](Json& s) {
         // The script sits on the parent, but the problem must be reported on the child that has
         // the trigger.
         s["objects"].push_back({{"name", "auto09"}, {"components", {{{"type", "auto_skript"}}}},
                                 {"children", {{{"name", "detektor"}, {"layer", "objekt"},
                                                {"components", {{{"type", "BoxCollider2D"},
                                                                 {"fields", {{"is_trigger", true}}}}}}}}}});
     },
     "auto09/detektor", "which shots meet"},
};

class SceneCheckerBroken : public SceneChecker, public ::testing::WithParamInterface<Broken> {};

TEST_P(SceneCheckerBroken, ReportsThePathAndWhatIsWrong) {
    Json scene = clean_level();
    GetParam().brake(scene);
    auto r = check(dir.write("broken.json", scene.dump(1)));
    // Only the expected problem is required; others caused by the same edit do not fail the case.
    EXPECT_TRUE(has(r, GetParam().path, GetParam().what)) << GetParam().name << "\n" << scene_check::format(r);
}

INSTANTIATE_TEST_SUITE_P(Faults, SceneCheckerBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores here, so "no
                             // rex" becomes "no_rex".
                             std::string n = info.param.name;
                             for (auto& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
