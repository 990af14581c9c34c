// The paged level select: eight pages of four buttons, dragged and snapped
// with replayed input, turned from code and by its arrows.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/selectable.hpp"
#include "ui_test_util.hpp"

using namespace engine;

namespace {

// 32 buttons in "lev_btns", 400 units apart, four to a 1600-unit page; they
// are taller than the view, whose mask cuts them off.
std::string level_select() {
    std::string buttons;
    for (int i = 0; i < 32; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "lev%03d", i + 1);
        if (i) buttons += ",";
        buttons += R"({"name": ")" + std::string(name) + R"(", "components": [
          {"type": "RectTransform", "fields": {"anchored_position": [)" + std::to_string(-600 + 400 * i) + R"(, 0], "size_delta": [300, 600]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"on_click": [{"ref": "/Main Camera", "method": "clicked_with", "argument": "@."}]}}]})";
    }
    return R"([
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "test_click_target", "fields": {"label": "menu"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "levs", "components": [
          {"type": "RectTransform", "fields": {"size_delta": [1600, 400]}},
          {"type": "Image", "fields": {"color": [0, 0, 0, 0.3]}},
          {"type": "RectMask"},
          {"type": "ScrollView", "fields": {"content": "@./lev_btns", "previous_button": "@../prev", "next_button": "@../next"}}],
         "children": [
          {"name": "lev_btns", "components": [{"type": "RectTransform", "fields": {"size_delta": [1600, 400]}}],
           "children": [)" + buttons + R"(]}]},
        {"name": "prev", "components": [
          {"type": "RectTransform", "fields": {"anchored_position": [-880, 0], "size_delta": [100, 100]}}, {"type": "Image"},
          {"type": "Button", "fields": {"on_click": [{"ref": "/Canvas/levs", "method": "previous_page"}]}}]},
        {"name": "next", "components": [
          {"type": "RectTransform", "fields": {"anchored_position": [880, 0], "size_delta": [100, 100]}}, {"type": "Image"},
          {"type": "Button", "fields": {"on_click": [{"ref": "/Canvas/levs", "method": "next_page"}]}}]}]}
    ])";
}

}  // namespace

class ScrollViewTest : public UiTest {
public:
    ScrollView* view() { return find("Canvas/levs")->get_component<ScrollView>(); }
    float content_x() { return find("Canvas/levs/lev_btns")->get_component<RectTransform>()->anchored_position.x; }
    // A mouse drag from canvas x `from` to `to` over `frames` frames, starting at `f0`.
    std::string drag(int f0, float from, float to, int frames) {
        std::string s = std::to_string(f0) + " button left down" + at(from, 0) + "\n";
        for (int i = 1; i <= frames; ++i)
            s += std::to_string(f0 + i) + " mouse" + at(from + (to - from) * float(i) / float(frames), 0) + "\n";
        s += std::to_string(f0 + frames + 1) + " button left up" + at(to, 0) + "\n";
        return s;
    }
};

TEST_F(ScrollViewTest, EightPagesWithArrowsHiddenAtTheEnds) {
    load(level_select());
    step(1);
    EXPECT_EQ(view()->pages(), 8);
    EXPECT_FALSE(find("Canvas/prev")->active_self());
    EXPECT_TRUE(find("Canvas/next")->active_self());
    view()->set_page(7);
    EXPECT_EQ(content_x(), -7 * 1600);
    EXPECT_TRUE(find("Canvas/prev")->active_self());
    EXPECT_FALSE(find("Canvas/next")->active_self());
    view()->go_to_page(12);  // clamped
    EXPECT_EQ(view()->page, 7);
    // From code (the menu turns to the newest level's page), settling over unscaled time.
    eng->time().set_time_scale(0);
    view()->go_to_page((6 - 1) / 4);
    step(2);
    EXPECT_GT(content_x(), -7 * 1600.0f);
    EXPECT_LT(content_x(), -1600.0f);
    step(14);  // 0.25 s
    EXPECT_EQ(content_x(), -1600.0f);
    EXPECT_NEAR(view()->position(), 1.0f, 1e-6);
}

TEST_F(ScrollViewTest, ADragTurnsAPageASmallOneSettlesBackAndNeitherClicks) {
    load(level_select());
    struct Case {
        float from, to;
        int frames;
        int page;
    } cases[] = {
        {300, -300, 30, 1},   // slow, past a fifth of the page
        {100, 300, 40, 1},    // slow and short: back
        {100, -60, 2, 2},     // a short quick flick
        {-300, 300, 20, 1},   // and back again
        {-300, 300, 20, 0},
        {-300, 300, 20, 0},   // nothing before page 0
    };
    int f = 1;
    std::string script;
    for (const auto& c : cases) {
        script += drag(f, c.from, c.to, c.frames);
        f += c.frames + 40;
    }
    play(script);
    f = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        step(c.frames + 40);
        EXPECT_EQ(view()->page, c.page);
        EXPECT_EQ(content_x(), -1600.0f * float(c.page));
    }
    EXPECT_EQ(count("menu:clicked_with:lev001"), 0);
    EXPECT_EQ(count("menu:clicked_with:lev002"), 0);
}

TEST_F(ScrollViewTest, ButtonsClickWhereTheyAreAndNotOutsideTheView) {
    load(level_select());
    play("1 button left down" + at(880, 0) + "\n2 button left up" + at(880, 0) + "\n" +  // next arrow
         "40 button left down" + at(-600, 0) + "\n41 button left up" + at(-600, 0) + "\n" +  // first button of page 1
         "50 button left down" + at(-600, 250) + "\n51 button left up" + at(-600, 250) + "\n");  // beyond the mask
    step(60);
    EXPECT_EQ(view()->page, 1);
    EXPECT_EQ(log(), (std::vector<std::string>{"menu:clicked_with:lev005"}));
}
