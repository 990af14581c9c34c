// The slider: a press puts the value under the pointer, a held pointer drags
// it (clamped at both ends, also inside a scroll view that would otherwise
// take the drag), the fill and the handle follow, and only changes made by the
// player or set_value run on_value_changed.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "ui_test_util.hpp"

using namespace engine;

namespace {

// A 0..100 slider 800 units wide (x -400..400) inside a paged scroll view.
std::string slider_scene(bool interactable = true) {
    // The flag is spliced into the JSON as the bare word true or false. Every rect here keeps the
    // default position, so canvas x is also the slider's own x, and a pointer at x stands for (x +
    // 400) / 800 * 100. The scroll view has a second page, so a drag that leaked through to it
    // would have somewhere to go.
    return R"([
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "test_click_target", "fields": {"label": "menu"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "view", "components": [
          {"type": "RectTransform", "fields": {"size_delta": [1600, 400]}},
          {"type": "ScrollView", "fields": {"content": "@./obsah", "items_per_page": 1, "page_count": 2}}],
         "children": [
          {"name": "obsah", "components": [{"type": "RectTransform", "fields": {"size_delta": [1600, 400]}}], "children": [
            {"name": "slider", "components": [
              {"type": "RectTransform", "fields": {"size_delta": [800, 40]}},
              {"type": "Image"},
              {"type": "Slider", "fields": {"interactable": )" + std::string(interactable ? "true" : "false") + R"(,
                 "min_value": 0, "max_value": 100, "value": 30, "whole_numbers": true,
                 "fill_rect": "@./fill", "handle_rect": "@./handle",
                 "on_value_changed": [{"ref": "/Main Camera", "method": "clicked"}]}}],
             "children": [
              {"name": "fill", "components": [{"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1],
                                                                                   "size_delta": [0, 0]}}, {"type": "Image"}]},
              {"name": "handle", "components": [{"type": "RectTransform", "fields": {"size_delta": [40, 40]}}, {"type": "Image"}]}]}]}]}]}
    ])";
}

}  // namespace

class SliderTest : public UiTest {
public:
    Slider* slider() { return find("Canvas/view/obsah/slider")->get_component<Slider>(); }
    // child is the name of an object directly under the slider, "fill" or "handle" in this scene.
    RectTransform* rect(const char* child) {
        return find(std::string("Canvas/view/obsah/slider/") + child)->get_component<RectTransform>();
    }
};

TEST_F(SliderTest, APressAndADragMoveTheValueTheFillAndTheHandle) {
    load(slider_scene());
    step(1);
    EXPECT_FLOAT_EQ(slider()->value, 30);
    EXPECT_FLOAT_EQ(rect("fill")->anchor_max.x, 0.3f) << "the start value shows before any input";
    EXPECT_EQ(count("menu:clicked"), 0) << "showing the start value is no change";

    // Press at the quarter point, drag to the three-quarter point, then off the right end.
    play("2 button left down" + at(-200, 0) + "\n" + "4 mouse" + at(200, 0) + "\n" + "6 mouse" + at(900, 0) + "\n" +
         "8 mouse" + at(-900, 30) + "\n" + "10 button left up" + at(-900, 30) + "\n");
    // Each two-frame step takes in one scripted event. x = -200 gives 200 / 800, so 25; x = 200
    // gives 75; 900 and -900 lie past the ends and clamp to 100 and 0. The last step is the
    // release, which leaves 0 in place.
    struct Step {
        int frames;
        float value;
    } steps[] = {{2, 25}, {2, 75}, {2, 100}, {2, 0}, {2, 0}};
    for (const auto& s : steps) {
        step(s.frames);
        EXPECT_FLOAT_EQ(slider()->value, s.value);
        EXPECT_FLOAT_EQ(rect("fill")->anchor_max.x, s.value / 100);
        // Both x anchors sit at the same share, so the handle moves without stretching and its
        // width stays the 40 units of size_delta.
        EXPECT_FLOAT_EQ(rect("handle")->anchor_min.x, s.value / 100);
        EXPECT_FLOAT_EQ(rect("handle")->anchor_max.x, s.value / 100);
    }
    // 30 to 25, 75, 100 and 0 makes four changes.
    EXPECT_EQ(count("menu:clicked"), 4) << "one call per change, none for a move that changes nothing";
    ScrollView* v = find("Canvas/view")->get_component<ScrollView>();
    // From press to release the pointer travels 700 units left, the direction that turns to the
    // next page, so page 0 shows that the scroll view did not act on it.
    EXPECT_EQ(v->page, 0) << "the slider kept the drag from the scroll view";
    EXPECT_FALSE(v->dragging());
}

TEST_F(SliderTest, FromCodeValuesAreClampedAndRoundedAndOnlySetValueNotifies) {
    load(slider_scene());
    step(1);
    // whole_numbers rounds 42.4 to 42, and the fill takes the rounded value, 0.42 rather than
    // 0.424.
    slider()->set_value_without_notify(42.4f);
    EXPECT_FLOAT_EQ(slider()->value, 42);
    EXPECT_FLOAT_EQ(rect("fill")->anchor_max.x, 0.42f);
    EXPECT_EQ(count("menu:clicked"), 0);
    slider()->set_value(250);
    EXPECT_FLOAT_EQ(slider()->value, 100);
    slider()->set_value(-5);
    EXPECT_FLOAT_EQ(slider()->value, 0);
    slider()->set_value(0);  // no change
    // The two calls are 42 to 100 and 100 to 0.
    EXPECT_EQ(count("menu:clicked"), 2);
}

TEST_F(SliderTest, ASliderThatIsNotInteractableDoesNotMove) {
    load(slider_scene(false));
    // On a working slider x = 300 would give about 88 and x = 350 about 94, both far from the
    // starting 30, so any reaction would show.
    play("2 button left down" + at(300, 0) + "\n" + "4 mouse" + at(350, 0) + "\n" + "5 button left up" + at(350, 0) + "\n");
    step(6);
    EXPECT_FLOAT_EQ(slider()->value, 30);
    EXPECT_EQ(count("menu:clicked"), 0);
}
