// The walking fixture figure seen from outside: headless screenshots at three
// moments show it walking to the right with its limbs in new poses.
#include <gtest/gtest.h>

#include "common/golden.hpp"
#include "common/test_util.hpp"

namespace {

// Centre of the figure's teal pixels, and how many there are.
struct Blob {
    double x = 0, y = 0;
    int n = 0;
};

Blob figure(const testutil::Image& img) {
    Blob b;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            if (p[1] > 90 && p[1] < 180 && p[0] < 80 && p[2] > 80 && p[2] < 170) {
                b.x += x;
                b.y += y;
                ++b.n;
            }
        }
    if (b.n) b.x /= b.n, b.y /= b.n;
    return b;
}

}  // namespace

TEST(WalkerScreens, TheFigureWalksRightAcrossASequenceOfFrames) {
    testutil::TempDir d;
    std::vector<Blob> seen;
    std::vector<testutil::Image> shots;
    for (int frames : {30, 90, 150}) {
        std::string png = d.file("walker_" + std::to_string(frames) + ".png");
        auto r = testutil::run_game("--headless --scene '" + testutil::fixture("anim_walker.json") + "' --frames " +
                                        std::to_string(frames) + " --size 640x360 --screenshot '" + png + "'",
                                    d);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        shots.push_back(testutil::load_png(png));
        ASSERT_FALSE(shots.back().empty());
        seen.push_back(figure(shots.back()));
        EXPECT_GT(seen.back().n, 500) << "the figure is drawn at frame " << frames;
    }
    // Standing first, then walking: it moves right between the later shots.
    EXPECT_GT(seen[2].x, seen[1].x + 20);
    // And the pose changes: the pictures are not just shifted copies.
    int changed = 0;
    for (size_t i = 0; i < shots[0].rgba.size(); i += 4)
        changed += shots[0].rgba[i + 1] != shots[1].rgba[i + 1];
    EXPECT_GT(changed, 200);
}
