// Canvas scaling, anchored rectangles at several screen shapes, camera
// canvases in world space, and the two-way link of rectangle and transform.
#include <gtest/gtest.h>

#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_view.hpp"
#include "ui_test_util.hpp"

using namespace engine;

namespace {
// Anchors that span an axis make size_delta an addition to the parent's size, so -40 leaves a
// margin of 20 units on each side; anchors that meet in a point make it the size itself. "top_bar"
// mixes the two: full width across, 120 units high. "child" shows that a nested rectangle is
// placed against its parent and not against the canvas.
const char* kPanels = R"([
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "stretched", "components": [{"type": "RectTransform", "fields": {
      "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-40, -40]}}]},
    {"name": "right", "components": [{"type": "RectTransform", "fields": {
      "anchor_min": [1, 0.5], "anchor_max": [1, 0.5], "pivot": [1, 0.5], "anchored_position": [-20, 0], "size_delta": [200, 100]}}],
     "children": [
      {"name": "child", "components": [{"type": "RectTransform", "fields": {
        "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size_delta": [10, 10]}}]}]},
    {"name": "top_bar", "components": [{"type": "RectTransform", "fields": {
      "anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1], "size_delta": [0, 120]}}]}]}
])";
}  // namespace

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchoredPanelsKeepTheirEdgesAtEveryScreenShape) {
    // With match 0.5 the scale is the geometric mean of the ratios to 1920 x 1080: 1024 x 768
    // gives sqrt(0.5333 * 0.7111) = 0.6158, and 2340 x 1080 gives sqrt(1.21875 * 1) = 1.1040.
    struct Case {
        int w, h;
        float scale;  // screen pixels per canvas unit, with match 0.5
    } cases[] = {{1280, 720, 1280.0f / 1920}, {2340, 1080, 1.1039701f}, {1024, 768, 0.6158403f}, {1920, 1080, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The shape is set before the scene is loaded, and the checks follow without a step, so
        // they rely on the layout being up to date right after load.
        eng->mutable_config().screen_width = c.w;
        eng->mutable_config().screen_height = c.h;
        load(kPanels);
        auto* cv = find("Canvas")->get_component<Canvas>();
        EXPECT_NEAR(cv->scale_factor(), c.scale, 1e-4);
        Vec2 size = cv->size();
        EXPECT_NEAR(size.x * c.scale, c.w, 1e-2);
        EXPECT_NEAR(size.y * c.scale, c.h, 1e-2);
        // Overlay world positions are screen pixels.
        auto* st = find("Canvas/stretched")->get_component<RectTransform>();
        EXPECT_NEAR(st->size().x, size.x - 40, 1e-3);
        EXPECT_NEAR(st->size().y, size.y - 40, 1e-3);
        Vec3 corners[4];
        // The corners run counter-clockwise: 0 bottom left, 1 bottom right, 2 top right, 3 top
        // left. The checks below index them in this order.
        st->world_corners(corners);
        EXPECT_NEAR(corners[0].x, 20 * c.scale, 1e-2);
        EXPECT_NEAR(corners[2].y, c.h - 20 * c.scale, 1e-2);
        find("Canvas/right")->get_component<RectTransform>()->world_corners(corners);
        EXPECT_NEAR(corners[1].x, c.w - 20 * c.scale, 1e-2);  // right edge 20 units in from the screen's
        // The pivot at half height spreads the 100 units evenly about the middle: at 1280 x 720
        // the bottom edge is at 360 - 33.3 = 326.7 pixels.
        EXPECT_NEAR(corners[1].y, c.h / 2.0f - 50 * c.scale, 1e-2);
        // A child anchored to its parent's bottom-left corner sits on it.
        Vec3 p = find("Canvas/right/child")->position();
        // The array still holds the corners of "right", so this comparison has to come before it
        // is filled again for "top_bar". The child's pivot is [0, 0], which makes its position its
        // own bottom-left corner.
        EXPECT_NEAR(p.x, corners[0].x, 1e-2);
        EXPECT_NEAR(p.y, corners[0].y, 1e-2);
        find("Canvas/top_bar")->get_component<RectTransform>()->world_corners(corners);
        EXPECT_NEAR(corners[3].y, c.h, 1e-2);
        EXPECT_NEAR(corners[2].x - corners[3].x, c.w, 1e-2);
        EXPECT_NEAR(corners[2].y - corners[1].y, 120 * c.scale, 1e-2);
    }
}

TEST_F(LayoutTest, ACameraCanvasFillsTheViewAndMovesWithTheCamera) {
    load(R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [12, 5, -10]},
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"render_mode": "camera", "match_width_or_height": 1}}],
       "children": [
        {"name": "hviezdicky", "components": [{"type": "RectTransform", "fields": {
          "anchor_min": [1, 1], "anchor_max": [1, 1], "anchored_position": [-108, -108], "size_delta": [50, 50]}}],
         "children": [{"name": "hviezda01", "position": [0, 0, 0]}]}]}
    ])");
    Object* slot = find("Canvas/hviezdicky");
    UiCameraView v = ui_camera_view(*eng);
    ASSERT_TRUE(v.ok);
    // 1080 canvas units are the view's 10 world units: 108 units = 1 world unit.
    float right = 12 + v.half_height * v.aspect(), top = 5 + v.half_height;
    // At 1280 x 720 right is 12 + 5 * 1.7778 = 20.889 and top is 10, so the slot belongs at
    // (19.889, 9).
    EXPECT_NEAR(slot->position().x, right - 1, 1e-4);
    EXPECT_NEAR(slot->position().y, top - 1, 1e-4);
    // The star has no RectTransform; a plain transform at local zero has to inherit the slot's
    // place.
    EXPECT_NEAR(find("Canvas/hviezdicky/hviezda01")->position().x, right - 1, 1e-4);
    EXPECT_NEAR(find("Canvas")->position().z, 0, 1e-5);  // plane distance 10 in front of z = -10
    auto* cv = find("Canvas")->get_component<Canvas>();
    Vec2 s = cv->world_to_screen(slot->position());
    EXPECT_NEAR(s.x, 1280 - 108 * (720.0f / 1080), 1e-2);
    Vec3 back = cv->screen_to_world(s);
    EXPECT_NEAR(back.x, slot->position().x, 1e-4);
    find("Main Camera")->set_position({-30, 2, -10});
    step(1);
    // The view taken before the move still serves, as only its size is used: -30 + 8.889 - 1 =
    // -22.111.
    EXPECT_NEAR(slot->position().x, -30 + v.half_height * v.aspect() - 1, 1e-4);
    EXPECT_NEAR(slot->position().y, 2 + v.half_height - 1, 1e-4);
}

TEST_F(LayoutTest, RectangleAndTransformStayInStepBothWays) {
    load(kPanels);
    auto* rt = find("Canvas/right")->get_component<RectTransform>();
    Object* o = find("Canvas/right");
    Vec3 start = o->local_position();
    // Writing the field (as a tween does) moves the transform at the next layout.
    rt->anchored_position = {-120, 30};
    // Nothing has stepped yet, so the transform must still be exactly where it was.
    EXPECT_EQ(o->local_position(), start);
    step(1);
    EXPECT_NEAR(o->local_position().x, start.x - 100, 1e-3);
    EXPECT_NEAR(o->local_position().y, start.y + 30, 1e-3);
    // Moving the transform (as the stick code puts a ring under a thumb) moves the rectangle.
    o->set_local_position({o->local_position().x + 7, o->local_position().y - 3, 5});
    step(1);
    // The shift of (7, -3) is added to the anchored position written before: -120 + 7 = -113 and
    // 30 - 3 = 27. The depth of 5 has no counterpart in the rectangle, so layout has to leave it
    // alone.
    EXPECT_NEAR(rt->anchored_position.x, -113, 1e-3);
    EXPECT_NEAR(rt->anchored_position.y, 27, 1e-3);
    EXPECT_EQ(o->local_position().z, 5);
    // set_anchored_position moves it at once.
    rt->set_anchored_position({-20, 0});
    EXPECT_NEAR(o->local_position().x, start.x, 1e-3);
    // A new screen shape keeps the anchored position and moves the transform.
    eng->mutable_config().screen_width = 2340;
    eng->mutable_config().screen_height = 1080;
    step(1);
    // Here the layout itself moves the transform. If it took that for a move made from outside, it
    // would write it back and the panel would drift from its edge, hence the exact comparison.
    EXPECT_EQ(rt->anchored_position, Vec2(-20, 0));
    EXPECT_NEAR(o->local_position().x, find("Canvas")->get_component<Canvas>()->size().x / 2 - 20, 1e-3);
}

TEST_F(LayoutTest, TweensSlidePanelsAndFadeTextsThroughTheirFields) {
    load(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "failed", "components": [{"type": "RectTransform", "fields": {"anchored_position": [-1600, 0], "size_delta": [800, 600]}},
                                          {"type": "Image"}],
         "children": [{"name": "dovod_failed_txt", "components": [{"type": "RectTransform"},
                        {"type": "Text", "fields": {"text": "<color=red>food</color> escaped"}}]}]}]}])");
    Object* panel = find("Canvas/failed");
    float x0 = panel->position().x;
    tween::anchored_x(*panel, 0, 0.75);
    tween::alpha(*find("Canvas/failed/dovod_failed_txt"), 0, 1).delay(0.5);
    // At 60 frames a second 46 frames are about 0.77 s: the 0.75 s slide is over, while the fade,
    // which starts after 0.5 s, is under way.
    step(46);
    EXPECT_EQ(panel->get_component<RectTransform>()->anchored_position.x, 0);
    EXPECT_NEAR(panel->position().x - x0, 1600 * (1280.0f / 1920), 1e-2);  // screen pixels moved
    // Mid-fade, the red word fades with the rest.
    auto* t = find("Canvas/failed/dovod_failed_txt")->get_component<Text>();
    EXPECT_GT(t->color.a, 0.1f);
    EXPECT_LT(t->color.a, 0.9f);
    UiMesh m;
    t->build_mesh(m, UiDrawContext{});
    ASSERT_FALSE(m.verts.empty());
    // The first vertex belongs to the red word and the last to the untagged one. The tag supplies
    // red, green and blue only; the alpha comes from the Text's own colour, which is what the
    // tween changes.
    EXPECT_EQ(m.verts.front().color, Color(1, 0, 0, t->color.a));
    EXPECT_EQ(m.verts.back().color, Color(1, 1, 1, t->color.a));
    // 91 frames in all, just past the 1.5 s of delay and fade together.
    step(45);
    EXPECT_EQ(t->color.a, 0);
}
