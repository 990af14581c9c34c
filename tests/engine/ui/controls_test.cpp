// The cheat field, bound calls in scene files, tints and the cursor.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ui/cursor.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui_test_util.hpp"

using namespace engine;

namespace {
// The input field covers 400 by 100 units around the point the tests press as (0, 0), and the
// image "elsewhere" sits 300 units away in y, so a press there misses the field. Ending an edit
// calls clicked on the camera's test_click_target, whose label makes the log entry "menu:clicked".
const char* kCheatPanel = R"([
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "test_click_target", "fields": {"label": "menu"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "unlock_input", "components": [
      {"type": "RectTransform", "fields": {"size_delta": [400, 100]}},
      {"type": "Image"},
      {"type": "InputField", "fields": {"text_component": "@./Text", "placeholder": "@./Placeholder",
        "content_type": "integer", "character_limit": 3,
        "on_end_edit": [{"ref": "/Main Camera", "method": "clicked"}]}}],
     "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Placeholder", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "level..."}}]}]},
    {"name": "elsewhere", "components": [{"type": "RectTransform", "fields": {"anchored_position": [0, 300]}}, {"type": "Image"}]}]}
])";
}  // namespace

class ControlsTest : public UiTest {
public:
    // Looks the field up afresh on each call and dereferences the result, so a scene with
    // Canvas/unlock_input must be loaded first.
    InputField* field() { return find("Canvas/unlock_input")->get_component<InputField>(); }
};

TEST_F(ControlsTest, TheCheatFieldTakesTypedDigitsAndConfirms) {
    load(kCheatPanel);
    std::string f = at(0, 0);
    // Each script line starts with the frame it acts on, and %20 is a space, so frame 6 types "2
    // 7". The steps below add up to 3, 7, 10 and 13 frames, which puts each group of checks after
    // one burst of input and before the next.
    play("1 button left down" + f + "\n2 button left up" + f + "\n4 text 3\n5 text x\n6 text 2%207\n" +
         "8 press backspace\n9 text 19\n12 press return\n");
    step(3);
    EXPECT_TRUE(field()->focused());
    // No text arrives before frame 4, so focus alone hides the placeholder.
    EXPECT_FALSE(find("Canvas/unlock_input/Placeholder")->active_self());
    step(4);  // "3", "x" refused, then "2", " " refused, "7"
    EXPECT_EQ(field()->text, "327");
    EXPECT_TRUE(find("Canvas/unlock_input/Text")->get_component<Text>()->caret);
    step(3);  // backspace, then "19" of which one fits the limit of 3
    EXPECT_EQ(field()->text, "321");
    EXPECT_EQ(find("Canvas/unlock_input/Text")->get_component<Text>()->text, "321");
    // Typing and deleting leave on_end_edit alone; the count reaches 1 only after the return at
    // frame 12.
    EXPECT_EQ(count("menu:clicked"), 0);
    step(3);
    EXPECT_FALSE(field()->focused());
    EXPECT_EQ(count("menu:clicked"), 1);
    EXPECT_FALSE(find("Canvas/unlock_input/Text")->get_component<Text>()->caret);
}

TEST_F(ControlsTest, APressElsewhereEndsTheEditAndAnEmptyFieldShowsItsPlaceholder) {
    load(kCheatPanel);
    std::string f = at(0, 0), away = at(0, 300);
    // The first click gives the field focus and the press at frame 5 takes it away. Nothing is
    // typed in between, so the text is still empty when the placeholder is expected back.
    play("1 button left down" + f + "\n2 button left up" + f + "\n5 button left down" + away + "\n6 button left up" +
         away + "\n");
    step(3);
    EXPECT_TRUE(field()->focused());
    step(5);
    EXPECT_FALSE(field()->focused());
    EXPECT_EQ(count("menu:clicked"), 1);  // ending the edit confirms it
    EXPECT_TRUE(find("Canvas/unlock_input/Placeholder")->active_self());
}

TEST_F(ControlsTest, BoundCallsThatCannotWorkAreLoadErrors) {
    // Each call breaks one rule, and says is a fragment of the message it must give. The first two
    // differ in that naming a component narrows the search to it, which changes the wording.
    struct Case {
        std::string call;
        const char* says;
    } cases[] = {
        {R"({"ref": "/Main Camera", "method": "no_such_op"})", "has no component with an operation 'no_such_op'"},
        {R"({"ref": "/Main Camera", "component": "test_click_target", "method": "nope"})", "has no operation 'nope'"},
        {R"({"ref": "/Main Camera", "method": "clicked_with"})", "needs an argument (object)"},
        {R"({"ref": "/Main Camera", "method": "clicked", "argument": 1})", "takes no argument"},
        {R"({"ref": "/Main Camera", "method": "number", "argument": "@."})", "takes a value of type int"},
        {R"({"ref": "/Main Camera", "method": "number", "argument": "three"})", "takes a int"},
        {R"({"ref": "/Nowhere", "method": "clicked"})", "names no object"},
        {R"({"ref": "/Main Camera", "method": "clicked", "extra": 1})", "no key 'extra'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The call is spliced into the button's on_click list, so loading the scene is enough to
        // report it; no click is played.
        std::string err = load_error(testutil::scene_json(R"([
          {"name": "Main Camera", "components": [{"type": "test_click_target"}]},
          {"name": "b", "components": [{"type": "Button", "fields": {"on_click": [)" + c.call + R"(]}}]}])"));
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // The error must also locate the fault: the button is the second object, hence index 1,
        // and its first component, index 0.
        EXPECT_NE(err.find("/objects/1/components/0/fields/on_click"), std::string::npos) << err;
    }
}

TEST_F(ControlsTest, ACopiedButtonCallsWithItsOwnObject) {
    load(R"([
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "test_click_target", "fields": {"label": "m"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "lev001", "components": [
          {"type": "RectTransform", "fields": {"anchored_position": [-400, 0], "size_delta": [200, 200]}}, {"type": "Image"},
          {"type": "Button", "fields": {"on_click": [{"ref": "/Main Camera", "method": "clicked_with", "argument": "@."}]}}]}]}])");
    // The argument "@." is relative to the object that holds the button, so in the copy it has to
    // mean the copy, not lev001.
    Object* copy = eng->instantiate(*find("Canvas/lev001"), find("Canvas"));
    copy->set_name("lev002");
    // Both buttons are 200 wide and their centres are now 800 apart, so the press at 400 can hit
    // only the copy.
    copy->get_component<RectTransform>()->anchored_position = {400, 0};
    std::string p = at(400, 0);
    play("2 button left down" + p + "\n3 button left up" + p + "\n");
    step(5);
    // Comparing the whole log also proves that the click made a single call and that the original
    // button stayed silent.
    EXPECT_EQ(log(), (std::vector<std::string>{"m:clicked_with:lev002"}));
}

TEST_F(ControlsTest, TintsFollowHoverPressAndTheInteractableFlag) {
    load(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "b", "components": [
          {"type": "RectTransform", "fields": {"size_delta": [200, 200]}}, {"type": "Image", "fields": {"color": [1, 0, 0, 1]}},
          {"type": "Button"}]}]}])");
    auto* img = find("Canvas/b")->get_component<Image>();
    auto* btn = find("Canvas/b")->get_component<Button>();
    std::string c = at(0, 0);
    // Hover, press, release and leave come two frames apart, and the checks fall after frames 3, 5
    // and 9. The last position is well outside the button, which reaches 100 units from its
    // centre.
    play("2 mouse" + c + "\n4 button left down" + c + "\n6 button left up" + c + "\n8 mouse" + at(500, 400) + "\n");
    step(3);
    EXPECT_EQ(img->tint, btn->highlighted_color);
    step(2);
    EXPECT_EQ(img->tint, btn->pressed_color);
    // The image is pure red, so its drawn green stays 0 under the pressed tint.
    EXPECT_EQ(img->draw_color().g, 0.0f);
    EXPECT_EQ(img->color, Color(1, 0, 0, 1));  // the colour itself is left alone
    step(4);
    EXPECT_EQ(img->tint, btn->normal_color);
    // No input is played after frame 8, so the flag alone must change the tint by the next frame.
    btn->interactable = false;
    step(1);
    EXPECT_EQ(img->tint, btn->disabled_color);
}

TEST_F(ControlsTest, TheCursorKeepsItsStateWithoutAWindow) {
    cursor::set(TextureRef("ui/hand"), {6, 3}, cursor::Mode::force_software);
    EXPECT_EQ(cursor::state().texture, "ui/hand");
    EXPECT_EQ(cursor::state().hot_spot, Vec2(6, 3));
    EXPECT_EQ(cursor::state().mode, cursor::Mode::force_software);
    // The cursor functions work on shared state rather than an object, so the reset also keeps
    // this texture and hot spot from reaching later tests.
    cursor::reset();
    EXPECT_TRUE(cursor::state().system());
    EXPECT_EQ(cursor::state().hot_spot, Vec2(0, 0));
}

TEST_F(ControlsTest, TheHandCursorComesFromItsSprite) {
    // SDL returns 0 on success. Skipping here needs no matching quit, because the subsystem was
    // not started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    cursor::set(TextureRef("ui/ruka"), {25, 4});
    SDL_Cursor* hand = SDL_GetCursor();
    // This is worked out before the reset, which puts the default cursor back and would make the
    // comparison meaningless.
    bool made = hand && hand != SDL_GetDefaultCursor();
    cursor::reset();
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    // GTEST_SKIP returns from the test, so the subsystem is shut down before the skip below;
    // otherwise that path would leave video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!made) GTEST_SKIP() << "this video driver has no colour cursors";
}
