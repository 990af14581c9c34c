// The rex's eating run seen from outside: the command-line game replays
// tests/scenes/rex_eating_showcase.txt on the eating sandbox, dumping its
// state and taking a headless screenshot at the third catch, after the third
// swallow and after the collapse.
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

// The rex's olive greens, unlike the grass and the trees: how many and how high.
struct Rex {
    int n = 0;
    double y = 0;
};
Rex rex_pixels(const testutil::Image& img) {
    Rex r;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            int dr = p[1] - p[0];
            if (p[0] > 70 && p[0] < 175 && p[1] > 90 && p[1] < 190 && p[2] < 90 && dr > 5 && dr < 40) {
                r.y += y;
                ++r.n;
            }
        }
    if (r.n) r.y /= r.n;
    return r;
}

}  // namespace

TEST(RexEatingScreens, CatchSwallowAndCollapse) {
    testutil::TempDir d;
    double stoji_y = 0;
    for (int frame : {440, 520, 700}) {
        SCOPED_TRACE(frame);
        std::string png = d.file("eat_" + std::to_string(frame) + ".png");
        std::string dump = d.file("eat_" + std::to_string(frame) + ".json");
        auto r = testutil::run_game("--headless --scene '" + testutil::fixture("rex_eating.json") + "' --input '" +
                                        testutil::fixture("rex_eating_showcase.txt") + "' --frames " +
                                        std::to_string(frame) + " --size 640x360 --screenshot '" + png +
                                        "' --dump '" + dump + "'",
                                    d);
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
        Rex rex = rex_pixels(img);
        EXPECT_GT(rex.n, img.w * img.h / 40) << "the rex is drawn, big";
        switch (frame) {
            case 440:  // the third person struggles in the mouth
                EXPECT_EQ(game["pocet_eaten"], 2);
                EXPECT_EQ(dc["panko_v_papuli"], "objekty/pankovia/panko03");
                EXPECT_TRUE(zradlo->at("active_self").get<bool>());
                break;
            case 520:  // all three eaten: the prompt to go to the finish
                EXPECT_EQ(game["pocet_eaten"], 3);
                EXPECT_FALSE(zradlo->at("active_self").get<bool>());
                EXPECT_EQ(fields_of(*object_in(state, "Main Camera"), "_game")["score_level"], 750);
                stoji_y = rex.y;
                break;
            case 700:  // hurt four times: dead, fallen, the level failed
                EXPECT_TRUE(game["failed_vybehlo"].get<bool>());
                EXPECT_EQ(dc["zivot"], 0);
                EXPECT_TRUE(object_in(state, "trex/trex_anim/hips/spine/neck/head/hjaw/oko")->at("active_self").get<bool>());
                EXPECT_GT(rex.y, stoji_y + img.h * 0.05) << "the body lies lower on the screen than it stood";
                break;
        }
    }
}
