// Pointer events on UI controls, driven by replayed input.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_view.hpp"
#include "support/ui_fixture_components.hpp"
#include "ui_test_util.hpp"

using namespace engine;

namespace {

// A button at (-400, 0) on an overlay canvas, bound to the camera's
// test_click_target; a second canvas above holds an inactive full-screen cover.
const char* kButtonScene = R"([
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "test_click_target", "fields": {"label": "game"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "play_btn", "components": [
      {"type": "RectTransform", "fields": {"anchored_position": [-400, 0], "size_delta": [300, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"on_click": [{"ref": "/Main Camera", "method": "clicked"}]}},
      {"type": "test_pointer_log", "fields": {"label": "btn"}},
      {"type": "test_hand_cursor"}],
     "children": [
      {"name": "label", "components": [
        {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}},
        {"type": "Text", "fields": {"text": "PLAY", "raycast_target": true}},
        {"type": "test_pointer_log", "fields": {"label": "label"}}]}]},
    {"name": "lev003", "components": [
      {"type": "RectTransform", "fields": {"anchored_position": [400, 0], "size_delta": [200, 200]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"on_click": [
        {"ref": "/Main Camera", "component": "test_click_target", "method": "clicked_with", "argument": "@."},
        {"ref": "/Main Camera", "method": "number", "argument": 3}]}}]}]},
  {"name": "Canvas_zakrytie", "components": [{"type": "Canvas", "fields": {"order": 5}}], "children": [
    {"name": "zakrytie", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}},
      {"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]}]}
])";

// The returned text is appended straight after words such as "mouse" in a script line, so it
// brings its own leading space. The button covers x from -550 to -250 and y from -50 to 50; the
// point (0, 300) misses it and "lev003" too.
const std::string kOnButton = UiTest::at(-400, 0);
const std::string kOffButton = UiTest::at(0, 300);

}  // namespace

class PointerTest : public UiTest {};

// Runs the same click at time scale 1 and 0, since menus have to work while the game is paused.
// The exact counts catch a click that is delivered twice as well as one that is lost.
TEST_F(PointerTest, AClickCallsTheBoundOperationOnceAlsoWhilePaused) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        if (scale == 0.0f) {  // a fresh engine for the second case
            TearDown();
            SetUp();
        }
        load(kButtonScene);
        eng->time().set_time_scale(scale);
        // Each script line starts with the frame it applies to. The pointer hovers from frame 1,
        // presses at 3, releases at 4 and leaves at 10, so 12 steps play all of it.
        play("1 mouse" + kOnButton + "\n3 button left down" + kOnButton + "\n4 button left up" + kOnButton +
             "\n10 mouse" + kOffButton + "\n");
        step(12);
        EXPECT_EQ(count("game:clicked"), 1);
        EXPECT_EQ(count("btn:click"), 1);
        // The label inside passes its hit on: the button is entered with it, once.
        std::vector<std::string> btn;
        // The log also holds the label's and the camera's entries, so the button's own are picked
        // out to compare their order.
        for (auto& e : log())
            if (e.rfind("btn:", 0) == 0) btn.push_back(e);
        EXPECT_EQ(btn, (std::vector<std::string>{"btn:enter", "btn:down", "btn:up", "btn:click", "btn:exit"}));
        EXPECT_EQ(count("label:enter"), 1);
        EXPECT_EQ(count("label:click"), 0);  // the press went to the button
    }
}

// The first operation sets the time scale to 0 and the second has to run after it within the same
// click. The click at frames 5 and 6 then happens wholly while paused, so each operation is
// counted twice.
TEST_F(PointerTest, AClickThatPausesTheGameLeavesTheNextClickWorking) {
    load(R"([
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "test_click_target", "fields": {"label": "game"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "pause_btn", "components": [
          {"type": "RectTransform", "fields": {"size_delta": [300, 300]}}, {"type": "Image"},
          {"type": "Button", "fields": {"on_click": [{"ref": "/Main Camera", "method": "pause"},
                                                      {"ref": "/Main Camera", "method": "clicked"}]}}]}]}])");
    std::string c = at(0, 0);
    play("1 button left down" + c + "\n2 button left up" + c + "\n5 button left down" + c + "\n6 button left up" + c +
         "\n");
    step(8);
    EXPECT_EQ(eng->time().time_scale(), 0.0f);
    EXPECT_EQ(count("game:pause"), 2);
    EXPECT_EQ(count("game:clicked"), 2);
}

TEST_F(PointerTest, AButtonPassesItselfAndValuesToItsOperations) {
    load(kButtonScene);
    std::string c = at(400, 0);
    play("1 button left down" + c + "\n2 button left up" + c + "\n");
    step(4);
    // The argument "@." arrives as the button itself, logged by its name, and 3 as a number.
    // "lev003" carries no pointer logger, so the whole log can be compared, which also fixes the
    // order of the two operations.
    EXPECT_EQ(log(), (std::vector<std::string>{"game:clicked_with:lev003", "game:number:3"}));
}

TEST_F(PointerTest, PressingOnOneControlAndReleasingOnAnotherIsNoClick) {
    load(kButtonScene);
    // The press starts on "play_btn" and the release comes over "lev003". The control that was
    // pressed still gets its up, so it is not left held down, but neither of the two counts it as
    // a click.
    play("1 button left down" + kOnButton + "\n3 mouse" + at(400, 0) + "\n4 button left up" + at(400, 0) + "\n");
    step(6);
    EXPECT_EQ(count("btn:down"), 1);
    EXPECT_EQ(count("btn:up"), 1);
    EXPECT_EQ(count("btn:click"), 0);
    EXPECT_EQ(count("game:clicked"), 0);
    EXPECT_EQ(count("game:clicked_with:lev003"), 0);
}

// The cover lies on a canvas of order 5 and so in front of the button. The first press, at frames
// 2 and 3, falls on the cover; the second, at 20 and 21, comes after the cover has been switched
// off.
TEST_F(PointerTest, ACoverBlocksTheButtonUnderIt) {
    load(kButtonScene);
    find("Canvas_zakrytie/zakrytie")->set_active(true);
    play("1 mouse" + kOnButton + "\n2 button left down" + kOnButton + "\n3 button left up" + kOnButton +
         "\n20 button left down" + kOnButton + "\n21 button left up" + kOnButton + "\n");
    step(5);
    EXPECT_TRUE(pointer_over_ui());
    EXPECT_EQ(ui_system()->hovered_object(), find("Canvas_zakrytie/zakrytie"));
    EXPECT_EQ(count("btn:enter"), 0);
    EXPECT_EQ(count("game:clicked"), 0);
    // Gone (even while the pointer rests), the cover uncovers the button.
    find("Canvas_zakrytie/zakrytie")->set_active(false);
    // The script has no pointer event for this frame, so the enter can only come from testing the
    // resting pointer against the scene again.
    step(1);
    EXPECT_EQ(count("btn:enter"), 1);
    step(20);
    EXPECT_EQ(count("game:clicked"), 1);
}

TEST_F(PointerTest, AHoveredControlThatIsDeactivatedIsLeftOnce) {
    load(kButtonScene);
    play("1 mouse" + kOnButton + "\n");
    step(3);
    EXPECT_EQ(count("btn:enter"), 1);
    EXPECT_EQ(cursor::state().texture, "ui/ruka");
    find("Canvas/play_btn")->set_active(false);
    // Several frames pass, so that a leave repeated while the object stays inactive would show up
    // in the counts.
    step(3);
    EXPECT_EQ(count("btn:exit"), 1);
    EXPECT_EQ(count("label:exit"), 1);
    EXPECT_TRUE(cursor::state().system());  // the leave undid the hand cursor
    EXPECT_FALSE(pointer_over_ui());
    find("Canvas/play_btn")->set_active(true);
    step(1);
    EXPECT_EQ(count("btn:enter"), 2);
    // Coming back is a new enter and must not bring a second leave with it.
    EXPECT_EQ(count("btn:exit"), 1);
}

TEST_F(PointerTest, HoverFollowsAControlMovingUnderAStillPointer) {
    load(kButtonScene);
    play("1 mouse" + at(0, 0) + "\n");
    step(3);
    EXPECT_EQ(count("btn:enter"), 0);
    EXPECT_FALSE(pointer_over_ui());
    // The pointer rests in the gap between the two buttons, which ends at -250 on the left and
    // starts at 300 on the right. Only the field is written here, so within a single step the
    // layout has to move the button and the hover has to find it in its new place.
    find("Canvas/play_btn")->get_component<RectTransform>()->anchored_position = {0, 0};
    step(1);
    EXPECT_EQ(count("btn:enter"), 1);
    EXPECT_TRUE(pointer_over_ui(PointerEvent::kMouse));
    EXPECT_TRUE(find("Canvas/play_btn")->get_component<Button>()->hovered());
}

TEST_F(PointerTest, ATouchIsNeverAlsoTheMouseAndEndingItLeavesOnce) {
    load(kButtonScene);
    play("2 touch 4 began" + kOnButton + "\n3 touch 4 moved" + kOnButton + "\n5 touch 4 ended" + kOnButton + "\n");
    bool mouse_seen = false;
    // A button release shows for one frame only, so the mouse state is looked at after every
    // single step; a check at the end would miss it.
    for (int i = 0; i < 8; ++i) {
        step(1);
        mouse_seen = mouse_seen || input().mouse_present() || input().mouse_button(0) || input().mouse_button_up(0);
    }
    EXPECT_FALSE(mouse_seen);
    // Enters and leaves go deepest first; a click reaches the button's
    // components in their order (the Button's handler, then the logger).
    EXPECT_EQ(log(), (std::vector<std::string>{"label:enter", "btn:enter", "btn:down", "btn:up", "game:clicked",
                                                "btn:click", "label:exit", "btn:exit"}));
    // A lifted finger no longer points anywhere, so the end of the touch brings the leaves without
    // any further event.
    EXPECT_FALSE(pointer_over_ui());
}

TEST_F(PointerTest, ATapWithinOneFrameAndACancelledTouch) {
    load(kButtonScene);
    // Began and ended in the same frame: still a click. Cancelled: a leave, no click.
    play("2 touch 1 began" + kOnButton + "\n2 touch 1 ended" + kOnButton + "\n6 touch 2 began" + kOnButton +
         "\n8 touch 2 cancelled" + kOnButton + "\n");
    step(10);
    EXPECT_EQ(count("game:clicked"), 1);
    // Each touch enters and leaves once, but the single up belongs to the first: a cancelled touch
    // gives its control a leave and no up.
    EXPECT_EQ(count("btn:enter"), 2);
    EXPECT_EQ(count("btn:exit"), 2);
    EXPECT_EQ(count("btn:up"), 1);
}

// The level's touch areas: two images on the moving HUD canvas.
const char* kSticksScene = R"([
  {"name": "Main Camera", "tag": "MainCamera", "position": [50, 3, -10]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"render_mode": "camera"}}], "children": [
    {"name": "ovladanie", "components": [
      {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}}],
     "children": [
      {"name": "btn01", "layer": "ovladanie", "components": [
        {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [300, 300], "size_delta": [500, 500]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 0.2]}},
        {"type": "BoxCollider2D", "fields": {"size": [500, 500], "is_trigger": true}},
        {"type": "test_pointer_log", "fields": {"label": "btn01"}}]},
      {"name": "btn02", "layer": "ovladanie", "components": [
        {"type": "RectTransform", "fields": {"anchor_min": [1, 0], "anchor_max": [1, 0], "anchored_position": [-300, 300], "size_delta": [500, 500]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 0.2]}},
        {"type": "BoxCollider2D", "fields": {"size": [500, 500], "is_trigger": true}},
        {"type": "test_pointer_log", "fields": {"label": "btn02"}}]}]}]}
])";

TEST_F(PointerTest, TwoFingersOnTheTwoTouchAreasAreToldApart) {
    load(kSticksScene);
    // The areas are anchored 300 units in from the bottom corners, so their centres lie at -960 +
    // 300 = -660 or 660 across and -540 + 300 = -240 up.
    std::string left = at(-660, -240), right = at(660, -240);
    play("2 touch 7 began" + left + "\n3 touch 9 began" + right + "\n4 touch 7 moved" + at(-600, -200) +
         "\n6 touch 9 ended" + right + "\n");
    // Stops before frame 6, where finger 9 is lifted, so both fingers are still down for the
    // checks. Finger 7 has moved by then, but stays within its area of 500 units.
    step(5);
    UiSystem* ui = ui_system();
    EXPECT_EQ(ui->hovered_object(7), find("Canvas/ovladanie/btn01"));
    EXPECT_EQ(ui->hovered_object(9), find("Canvas/ovladanie/btn02"));
    EXPECT_EQ(count("btn01:enter"), 1);
    EXPECT_EQ(count("btn02:enter"), 1);
    // Each finger's world point lies on its own area, as the stick code's ray
    // cast sees it.
    auto* cv = find("Canvas")->get_component<Canvas>();
    for (auto [finger, name] : {std::pair{7, "btn01"}, std::pair{9, "btn02"}}) {
        // Touches are looked up by finger id and not by their place in the list. For a finger that
        // is not found the point stays at the screen's bottom-left corner, which is outside both
        // areas, so the check below fails.
        Vec2 screen{};
        for (auto& t : input().touches())
            if (t.finger_id == finger) screen = t.position;
        Vec3 w = cv->screen_to_world(screen);
        auto* rt = find(std::string("Canvas/ovladanie/") + name)->get_component<RectTransform>();
        EXPECT_TRUE(rt->rect().contains(rt->world_to_local(w))) << name;
    }
    // Frame 6 lifts finger 9. Only its own area may be left; the hover of finger 7 is kept apart
    // and has to survive.
    step(2);
    EXPECT_EQ(count("btn02:exit"), 1);
    EXPECT_EQ(count("btn01:exit"), 0);
    EXPECT_EQ(ui->hovered_object(7), find("Canvas/ovladanie/btn01"));
}

TEST_F(PointerTest, TheTouchAreasMoveWithTheCameraEveryFrame) {
    load(kSticksScene);
    // One step first, so that the offset from the camera is taken from a settled frame.
    step(1);
    Object* cam = find("Main Camera");
    Object* area = find("Canvas/ovladanie/btn01");
    Vec3 before = area->position() - cam->position();
    // The camera moves in late update; the canvas follows in the same frame.
    cam->set_position({80, -4, -10});
    step(1);
    Vec3 after = area->position() - cam->position();
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    // Bottom-left area of a 10-unit-high view: left of and below the camera.
    UiCameraView v = ui_camera_view(*eng);
    // The view is 10 units high for 1080 canvas units, hence the division by 108: 80 - 8.889 +
    // 2.778 = 73.889 across and -4 - 5 + 2.778 = -6.222 up.
    EXPECT_NEAR(area->position().x, 80 - v.half_height * v.aspect() + 300.0f / 108.0f, 1e-3);
    EXPECT_NEAR(area->position().y, -4 - v.half_height + 300.0f / 108.0f, 1e-3);
    // The stick code's point query on the layer "ovladanie" finds each area
    // where the camera now looks, and nothing where it was.
    auto* cv = find("Canvas")->get_component<Canvas>();
    unsigned mask = physics::layer_mask({"ovladanie"});
    // These pixels are the centres of the areas: at a scale of 2/3, 200 pixels are 300 canvas
    // units, and 1080 pixels are 1620, which is 300 short of the right edge.
    Vec3 left = cv->screen_to_world({200, 200}), right = cv->screen_to_world({1080, 200});
    // The query gives null where it finds nothing, so this has to stop the test before the next
    // line dereferences the result.
    ASSERT_NE(physics::overlap_point({left.x, left.y}, mask), nullptr);
    EXPECT_EQ(&physics::overlap_point({left.x, left.y}, mask)->go(), area);
    ASSERT_NE(physics::overlap_point({right.x, right.y}, mask), nullptr);
    EXPECT_EQ(physics::overlap_point({right.x, right.y}, mask)->go().name(), "btn02");
    // The camera went from (50, 3) to (80, -4), so taking that move back gives the spot where the
    // centre of the left area used to be. A collider left behind by the canvas would be found
    // there.
    EXPECT_EQ(physics::overlap_point({left.x - 30, left.y + 7}, mask), nullptr);
}
