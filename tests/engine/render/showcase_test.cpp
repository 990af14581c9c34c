// The showcase scene: golden pictures at 16:9 and at a 19.5:9 phone size, and
// pixel probes that hold whatever the goldens say.
#include <nlohmann/json.hpp>

#include "common/golden.hpp"
#include "common/test_util.hpp"
#include "engine/render/render_system.hpp"
#include "render_fixture.hpp"

namespace {

// Colours the showcase scene sets.
constexpr unsigned kSky = 0x8cc7ee;
constexpr unsigned kCard = 0xd9534f;
const unsigned kLayerColours[] = {0x264653, 0x2a9d8f, 0x8ab17d, 0xe9c46a, 0xf4a261,
                                  0xe76f51, 0xd62828, 0x9b5de5, 0x00bbf9, 0xf15bb5};

class Showcase : public RenderTest {
public:
    Showcase(int w, int h) : RenderTest(w, h) {}
    void load_showcase(int frames) {
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture("showcase.json"), &err)) << err;
        step(frames);
    }
};

class Showcase16x9 : public Showcase {
public:
    Showcase16x9() : Showcase(1280, 720) {}
};
class ShowcasePhone : public Showcase {
public:
    ShowcasePhone() : Showcase(1560, 720) {}
};

}  // namespace

TEST_F(Showcase16x9, MatchesItsGolden) {
    load_showcase(20);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, testutil::fixture("golden/showcase_1280x720.png")), "");
}

TEST_F(ShowcasePhone, MatchesItsGoldenAndSeesMoreOfTheLevel) {
    load_showcase(20);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, testutil::fixture("golden/showcase_1560x720.png")), "");
    // The view is as high as on 16:9 and wider: the trees at x = -7.6 and 7.8
    // are on screen and the view reaches past x = +-10.
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->view_size().y, 10.0f, 1e-4);
    EXPECT_NEAR(cam->view_size().x, 10.0f * 1560 / 720, 1e-3);
}

TEST_F(Showcase16x9, PixelProbes) {
    load_showcase(20);
    auto img = draw();
    ASSERT_FALSE(img.empty());

    // The striped sprite shows only inside the round mask: outside the disc
    // (but inside the sprite's square) is the sky; inside, the stripes.
    EXPECT_TRUE(near(at(img, 2.2f + 1.6f, 1.2f + 1.6f), rgb(kSky))) << str(at(img, 3.8f, 2.8f));
    EXPECT_TRUE(near(at(img, 2.2f - 1.55f, 1.2f - 1.55f), rgb(kSky)));
    EXPECT_FALSE(near(at(img, 2.2f + 0.9f, 1.2f), rgb(kSky), 40));

    // The flashed card is each channel halfway to white; its twin is not.
    auto plain = at(img, -1.5f, 0.9f), flashed = at(img, -0.2f, 0.9f);
    auto card = rgb(kCard);
    EXPECT_TRUE(near(plain, card, 3)) << str(plain);
    std::array<int, 3> want{};
    for (int c = 0; c < 3; ++c) want[size_t(c)] = int(std::lround(card[size_t(c)] + (255 - card[size_t(c)]) * 0.5));
    EXPECT_TRUE(near(flashed, want, 3)) << str(flashed) << " wanted " << str(want);

    // The marker's red corner is top right; on its mirrored copy, top left.
    auto red = rgb(0xe63946), teal = rgb(0x2a9d8f);
    EXPECT_TRUE(near(at(img, -7.0f + 0.42f, 0.9f + 0.42f), red, 12));
    EXPECT_TRUE(near(at(img, -7.0f - 0.42f, 0.9f + 0.42f), teal, 12));
    EXPECT_TRUE(near(at(img, -5.4f - 0.42f, 0.9f + 0.42f), red, 12));
    EXPECT_TRUE(near(at(img, -5.4f + 0.42f, 0.9f + 0.42f), teal, 12));

    // Each card overlaps the next one's left edge: the upper sorting layer
    // covers the lower one although it comes first in the file and has the
    // lower order.
    for (int i = 0; i + 1 < 10; ++i) {
        float x = -4.5f + float(i) * 0.7f + 0.4f;
        EXPECT_TRUE(near(at(img, x, 3.6f), rgb(kLayerColours[i + 1]), 4))
            << "layer " << i + 1 << " over " << i << ": " << str(at(img, x, 3.6f));
    }

    // The glow adds light: the dark card under it is brighter at its centre
    // than at its edge.
    auto middle = at(img, -3.3f, 0.9f), edge = at(img, -3.3f + 0.55f, 0.9f - 0.55f);
    EXPECT_GT(middle[0] + middle[1] + middle[2], edge[0] + edge[1] + edge[2] + 300);

    const auto& stats = rs().last_frame();
    EXPECT_LE(stats.batches, 30) << "sprites from one atlas should share draw calls";
}

// The command line: a headless run writes a PNG of --size, and the picture
// never changes the state the run dumps.
TEST(ShowcaseCommandLine, ScreenshotHasItsSizeAndLeavesTheStateAlone) {
    testutil::TempDir d;
    std::string scene = testutil::fixture("showcase.json");
    auto a = testutil::run_game("--headless --scene '" + scene + "' --frames 30 --dump '" + d.file("a.json") + "'", d);
    ASSERT_EQ(a.exit_code, 0) << a.output;
    auto b = testutil::run_game("--headless --scene '" + scene + "' --frames 30 --size 640x360 --screenshot '" +
                                    d.file("b.png") + "' --dump '" + d.file("b.json") + "'",
                                d);
    ASSERT_EQ(b.exit_code, 0) << b.output;
    auto hash = [&](const std::string& f) {
        return nlohmann::json::parse(testutil::read_file(d.file(f))).at("state_hash").get<std::string>();
    };
    EXPECT_EQ(hash("a.json"), hash("b.json"));
    auto img = testutil::load_png(d.file("b.png"));
    EXPECT_EQ(img.w, 640);
    EXPECT_EQ(img.h, 360);
    // A run without a screenshot never made a GL context.
    EXPECT_EQ(a.output.find("GLES context"), std::string::npos) << a.output;
}

TEST_F(Showcase16x9, HeadlessFramesNeedNoGl) {
    load_showcase(30);
    EXPECT_FALSE(rs().has_gl());
    // The burst went off and is still in flight without anything drawn.
    auto* sparks = find("iskry");
    ASSERT_NE(sparks, nullptr);
}
