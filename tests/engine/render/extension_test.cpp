// What other subsystems build on: renderer kinds of their own (UI images,
// text, sprite meshes) that emit triangles, textures they make themselves,
// screen-space drawing after the world, and debug lines over everything.
#include "engine/core/debug_draw.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/renderer.hpp"
#include "render_fixture.hpp"

namespace {

// A 2 x 2 checker texture of its own, stretched over a rectangle in the
// world or in screen pixels.
class test_checker : public engine::Renderer {
public:
    bool screen = false;
    engine::Vec2 from{0, 0}, to{1, 1};
    int version = 0;
    int uploads = 0;
    engine::TextureSlot slot;

    bool screen_space() const override { return screen; }
    void emit(engine::DrawList& out) override {
        uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        if (slot.version != uint64_t(version)) ++uploads;
        out.set_texture(out.upload(slot, 2, 2, px, uint64_t(version)));
        engine::Vec2 p[4] = {from, {to.x, from.y}, to, {from.x, to.y}};
        engine::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        out.quad(p, uv, color);
    }
};

class Extension : public RenderTest {
public:
    void TearDown() override {
        engine::debug_draw::set_enabled(false);
        RenderTest::TearDown();
    }
};

}  // namespace

ENGINE_COMPONENT(test_checker, screen, from, to, version)
ENGINE_COMPONENT_BASE(test_checker, Renderer)

TEST_F(Extension, OwnKindsTexturesAndScreenSpaceDrawAfterTheWorld) {
    // A world quad over the whole view on the top layer, and a screen quad
    // over the left half in pixels on the lowest: screen space still wins.
    load(std::string("[") + camera() + R"(,
        {"name": "svet", "components": [{"type": "test_checker", "fields": {"from": [-9, -5], "to": [9, 5], "sorting_layer": "canvas"}}]},
        {"name": "hud", "components": [{"type": "test_checker", "fields": {"screen": true, "from": [0, 0], "to": [80, 90],
            "sorting_layer": "vzadu"}}]}])");
    step();
    auto img = draw();
    ASSERT_FALSE(img.empty());
    auto* hud = find("hud")->get_component<test_checker>();
    // Texel centres fall at a quarter and three quarters of each quad. Rows
    // run top to bottom: blue at the bottom left, green at the top right.
    float w = 80.0f / 9.0f;  // the hud's 80 pixels in world units (9 pixels a unit)
    float left = -80.0f / 9.0f;
    EXPECT_TRUE(near(at(img, left + w * 0.25f, -2.5f), rgb(0x0000ff), 12)) << str(at(img, left + w * 0.25f, -2.5f));
    EXPECT_TRUE(near(at(img, left + w * 0.75f, 2.5f), rgb(0x00ff00), 12)) << str(at(img, left + w * 0.75f, 2.5f));
    EXPECT_TRUE(near(at(img, 4.5f, 2.5f), rgb(0x00ff00), 12));  // the world quad's right half
    EXPECT_TRUE(near(at(img, 4.5f, -2.5f), rgb(0xffffff), 12));
    draw();
    EXPECT_EQ(hud->uploads, 1) << "the same version is not sent again";
    hud->version = 2;
    draw();
    EXPECT_EQ(hud->uploads, 2);
}

TEST_F(Extension, DebugLinesGoOverEverythingWhenOn) {
    load(std::string("[") + camera() + R"(,
        {"name": "svet", "components": [{"type": "test_checker", "fields": {"from": [-9, -5], "to": [9, 5], "sorting_layer": "canvas", "color": "#000000"}}]}])");
    step();
    engine::debug_draw::line({-9, 0}, {9, 0}, engine::Color(1, 1, 0, 1));
    EXPECT_TRUE(near(at(draw(), 0, 0), rgb(0)));
    engine::debug_draw::set_enabled(true);
    auto img = draw();
    int yellow = 0;
    for (float y = -0.3f; y <= 0.3f; y += 0.05f) {
        auto c = at(img, 0, y);  // a line 1.5 pixels wide: no pixel is wholly covered
        if (c[0] > 150 && c[1] > 150 && c[2] < 30) ++yellow;
    }
    EXPECT_GT(yellow, 0) << "a line a pixel or two wide crosses the centre";
    // Gathered per frame: the next frame starts without them.
    step();
    EXPECT_TRUE(near(at(draw(), 0, 0), rgb(0)));
}
