// The rex's eating run seen from outside: the command-line game replays
// tests/scenes/rex_eating_showcase.txt on the eating sandbox (people who
// flee), dumping its state and taking a headless screenshot at the third
// catch, after the third swallow and after the collapse.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/golden.hpp"
#include "common/test_util.hpp"

namespace {

using Json = nlohmann::json;

const Json* object_in(const Json& dump, const std::string& path) {
    for (const Json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const Json& fields_of(const Json& obj, const std::string& type) {
    for (const Json& c : obj["components"])
        if (c["type"] == type) return c["fields"];
    static const Json none;
    return none;
}

// The rex's olive greens, unlike the grass and the trees.
int rex_pixels(const testutil::Image& img) {
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            int dr = p[1] - p[0];
            n += p[0] > 70 && p[0] < 175 && p[1] > 90 && p[1] < 190 && p[2] < 90 && dr > 5 && dr < 40;
        }
    return n;
}

float world_y(const Json& state, const std::string& path) {
    const Json* o = object_in(state, path);
    return o ? o->at("world").at("position")[1].get<float>() : -1e9f;
}

}  // namespace

// In the sanitizer build the leak checker's thread crashes at this child's
// exit when the test binary starts it (never when the same command runs from a
// shell), failing a run that leaked nothing. The same scene's play is
// leak-checked in process by the mouth and life tests.
const char* const kNoChildLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

TEST(RexEatingScreens, CatchSwallowAndCollapse) {
    testutil::TempDir d;
    for (int frame : {600, 660, 1000}) {
        SCOPED_TRACE(frame);
        std::string png = d.file("eat_" + std::to_string(frame) + ".png");
        std::string dump = d.file("eat_" + std::to_string(frame) + ".json");
        auto r = testutil::run_game("--headless --scene '" + testutil::fixture("rex_eating.json") + "' --input '" +
                                        testutil::fixture("rex_eating_showcase.txt") + "' --frames " +
                                        std::to_string(frame) + " --size 640x360 --screenshot '" + png +
                                        "' --dump '" + dump + "'",
                                    d, kNoChildLeakCheck);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        Json state = Json::parse(testutil::read_file(dump));
        const Json& game = state["statics"]["_game"];
        const Json* trex = object_in(state, "trex");
        ASSERT_NE(trex, nullptr);
        const Json& dc = fields_of(*trex, "dino_controller");
        const Json* zradlo = object_in(state, "trex/trex_anim/hips/spine/neck/head/panko_zradlo");
        ASSERT_NE(zradlo, nullptr);
        testutil::Image img = testutil::load_png(png);
        ASSERT_FALSE(img.empty());
        EXPECT_GT(rex_pixels(img), img.w * img.h / 40) << "the rex is drawn, big";
        const std::string head = "trex/trex_coll/head_kk";
        switch (frame) {
            case 600:  // the last person struggles in the mouth
                EXPECT_EQ(game["pocet_eaten"], 2);
                EXPECT_EQ(dc["panko_v_papuli"], "objekty/pankovia/panko01");
                EXPECT_TRUE(zradlo->at("active_self").get<bool>());
                break;
            case 660: {  // all three eaten: the prompt to go to the finish
                EXPECT_EQ(game["pocet_eaten"], 3);
                EXPECT_FALSE(zradlo->at("active_self").get<bool>());
                EXPECT_EQ(fields_of(*object_in(state, "Main Camera"), "_game")["score_level"], 750);
                const Json* box = object_in(state, "Canvas/textboxy/textbox_right");
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(fields_of(*box, "Text")["text"], "GO TO THE \nFINISH");
                EXPECT_GT(world_y(state, head), 3.3f) << "the head held up";
                break;
            }
            case 1000:  // hurt four times: dead, fallen, the level failed
                EXPECT_TRUE(game["failed_vybehlo"].get<bool>());
                EXPECT_EQ(dc["zivot"], 0);
                ASSERT_TRUE(dc["oko"].is_string());
                EXPECT_TRUE(object_in(state, dc["oko"].get<std::string>())->at("active_self").get<bool>());
                EXPECT_LT(world_y(state, head), 2.5f) << "the head on the ground";
                break;
        }
    }
}
