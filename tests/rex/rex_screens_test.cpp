// The rex's sandbox run seen from outside: the command-line game replays
// tests/scenes/rex_showcase.txt and at several moments dumps its state and
// takes a headless screenshot. The state says where the run is; the pictures
// show the rex drawn where the camera keeps it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/golden.hpp"
#include "common/test_util.hpp"

namespace {

using Json = nlohmann::json;

// The result points into `dump`, so it is valid only as long as that document lives; null means no
// object has exactly this path.
const Json* object_in(const Json& dump, const std::string& path) {
    for (const Json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// Takes the first component of the given type. With none, it returns a static null value, so the
// reference stays valid after the call, but reading a key from it throws.
const Json& fields_of(const Json& obj, const std::string& type) {
    for (const Json& c : obj["components"])
        if (c["type"] == type) return c["fields"];
    static const Json none;
    return none;
}

// The rex's own greens (body, shade, light): olive, unlike the grass and trees.
struct Rex {
    // Number of matching pixels; x and y hold their sums during the scan and their mean
    // afterwards.
    int n = 0;
    double x = 0, y = 0;
};
Rex rex_pixels(const testutil::Image& img) {
    Rex r;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            int dr = p[1] - p[0];
            // The gap between green and red picks out olive: (120, 140, 60) has a gap of 20 and
            // counts, while the purer green (80, 150, 40) has 70 and does not.
            if (p[0] > 70 && p[0] < 175 && p[1] > 90 && p[1] < 190 && p[2] < 90 && dr > 5 && dr < 40) {
                r.x += x;
                r.y += y;
                ++r.n;
            }
        }
    // Without a match the centre stays at 0, 0 instead of becoming 0/0.
    if (r.n) r.x /= r.n, r.y /= r.n;
    return r;
}

}  // namespace

// Each moment is a separate run of the game from the start, stopped after its own frame count, so
// no state carries over between them.
TEST(RexScreens, TheSandboxRunAtSeveralMoments) {
    struct Moment {
        int frame;
        const char* what;
    } moments[] = {{125, "on the platform"}, {185, "dropping through it"}, {350, "climbing the slope"},
                   {606, "landed below the cliff"}, {790, "crouched under the overhang"}};
    testutil::TempDir d;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        std::string png = d.file("rex_" + std::to_string(m.frame) + ".png");
        std::string dump = d.file("rex_" + std::to_string(m.frame) + ".json");
        auto r = testutil::run_game("--headless --scene '" + testutil::fixture("rex_sandbox.json") + "' --input '" +
                                        testutil::fixture("rex_showcase.txt") + "' --frames " +
                                        std::to_string(m.frame) + " --size 640x360 --screenshot '" + png +
                                        "' --dump '" + dump + "'",
                                    d);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        Json state = Json::parse(testutil::read_file(dump));
        const Json* trex = object_in(state, "trex");
        ASSERT_NE(trex, nullptr);
        const Json& dc = fields_of(*trex, "dino_controller");
        float x = trex->at("world").at("position")[0].get<float>();
        float y = trex->at("world").at("position")[1].get<float>();
        float tilt = trex->at("local").at("rotation")[2].get<float>();
        // The labels repeat the frames of the table above: a frame changed in only one place would
        // match no case, and its state checks would be skipped silently.
        switch (m.frame) {
            case 125:
                EXPECT_NEAR(y, 3.4f, 0.05f);
                EXPECT_GT(x, 14);
                EXPECT_LT(x, 22);
                break;
            case 185:
                EXPECT_TRUE(dc["je_v_skoku"].get<bool>());
                // Between the two resting heights: below 3.4 on the platform and above 0 on the
                // ground.
                EXPECT_LT(y, 3.3f);
                EXPECT_GT(y, 0.3f);
                break;
            case 350:
                EXPECT_TRUE(dc["dotyk_walker"].get<bool>());
                EXPECT_NEAR(tilt, 20, 0.5f);
                break;
            case 606:
                EXPECT_GT(x, 58);
                EXPECT_NEAR(y, 0, 0.05f);
                break;
            case 790:
                EXPECT_TRUE(dc["dino_cupi"].get<bool>());
                EXPECT_GT(x, 76);
                EXPECT_LT(x, 84);
                EXPECT_GT(dc["strop_y"].get<float>(), 0) << "under the overhang's low ceiling";
                break;
        }
        testutil::Image img = testutil::load_png(png);
        ASSERT_FALSE(img.empty());
        Rex rex = rex_pixels(img);
        // At 640x360 this asks for more than 5760 pixels.
        EXPECT_GT(rex.n, img.w * img.h / 40) << "the rex is drawn, big";
        EXPECT_GT(rex.x, img.w * 0.2);
        // With the line above, the centre must lie between 128 and 448 of 640 columns.
        EXPECT_LT(rex.x, img.w * 0.7) << "the camera keeps it a little left of the middle, facing ahead";
    }
}
