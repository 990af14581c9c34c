// The window opens where it was last time (size, position, full screen from
// the store) and always inside a display.
#include <gtest/gtest.h>

#include "common/test_util.hpp"
#include "engine/app/window_place.hpp"
#include "engine/store/key_value_store.hpp"

using engine::WindowRect;
using testutil::TempDir;

// The expected rectangles show the rules: the display the window overlaps most is chosen, a window
// that overlaps neither goes to the first, the size is cut to that display and the position is
// clamped into it. For the one hanging off the second display, the right edge is 1920 + 1280 =
// 3200, so x becomes 3200 - 800 = 2400 and y becomes 1024 - 600 = 424.
TEST(WindowPlace, ARememberedPlaceIsFittedIntoADisplay) {
    const std::vector<WindowRect> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowRect wanted, got;
    } cases[] = {
        {"inside the first display", {100, 80, 1280, 720}, {100, 80, 1280, 720}},
        {"inside the second display", {2000, 100, 800, 600}, {2000, 100, 800, 600}},
        {"hanging off the right edge of the second", {2900, 500, 800, 600}, {2400, 424, 800, 600}},
        {"on a display that is gone", {5000, 3000, 800, 600}, {1120, 440, 800, 600}},
        {"larger than the display it covers most", {1900, 0, 3000, 2000}, {1920, 0, 1280, 1024}},
        {"larger than the display under its centre", {0, 0, 2500, 1200}, {0, 0, 1920, 1040}},
        {"above and left of everything", {-900, -700, 640, 360}, {0, 0, 640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowRect r = engine::fit_window(c.wanted, two);
        EXPECT_EQ(r.x, c.got.x);
        EXPECT_EQ(r.y, c.got.y);
        EXPECT_EQ(r.w, c.got.w);
        EXPECT_EQ(r.h, c.got.h);
    }
}

// Two windowed runs on one data dir: the second opens at the first one's
// size and place; one remembered off every display opens inside one.
TEST(WindowPlace, TheWindowComesBackAsItWasLeft) {
    TempDir d;
    auto first = testutil::run_game("--scene level001 --frames 3 --size 700x400", d);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    {
        engine::KeyValueStore s(d.file("data"));
        EXPECT_EQ(s.get_int("window_width"), 700);
        EXPECT_EQ(s.get_int("window_height"), 400);
        // The fallback of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(s.get_int("window_fullscreen", -1), 0);
    }
    // No --size this time, so the 700x400 in the log has to come from the store.
    auto second = testutil::run_game("--scene level001 --frames 3", d);
    ASSERT_EQ(second.exit_code, 0) << second.output;
    std::string log = testutil::read_file(d.file("data/rexdays.log"));
    EXPECT_NE(log.find("window: 700x400 at"), std::string::npos) << log;

    {
        engine::KeyValueStore s(d.file("data"));
        s.set_int("window_x", 90000);
        s.set_int("window_y", -90000);
        // The next run is a program of its own that reads the data folder, so the values must be
        // written out before it starts.
        s.commit();
    }
    auto third = testutil::run_game("--scene level001 --frames 3", d);
    ASSERT_EQ(third.exit_code, 0) << third.output;
    engine::KeyValueStore s(d.file("data"));
    // The test does not know the real display's size, so it only checks that the stored place was
    // pulled back from both extremes.
    EXPECT_LT(s.get_int("window_x"), 90000 - 700);
    EXPECT_GE(s.get_int("window_y"), 0);
}
