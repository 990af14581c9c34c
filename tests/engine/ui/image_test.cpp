// What images draw: plain, filled bars and dials, and clipping by a mask.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui_test_util.hpp"

using namespace engine;

namespace {
float area(const UiMesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.verts.size(); i += 3) {
        Vec2 p = m.verts[i].pos, q = m.verts[i + 1].pos, r = m.verts[i + 2].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}
}  // namespace

class ImageTest : public UiTest {
public:
    Image* image() { return find("Canvas/bar")->get_component<Image>(); }
    UiMesh mesh() {
        UiMesh m;
        image()->build_mesh(m, UiDrawContext{});
        return m;
    }
};

TEST_F(ImageTest, FillAmountShowsAShareOfTheImage) {
    load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "bar", "components": [{"type": "RectTransform", "fields": {"size_delta": [400, 100]}},
                                     {"type": "Image", "fields": {"type": "filled"}}]}]}])");
    struct Case {
        const char* method;
        int origin;
        float amount;
        bool clockwise;
        float x0, x1;  // the drawn x range (horizontal) or the area share (others)
    } cases[] = {
        {"horizontal", 0, 0.25f, true, -200, -100},
        {"horizontal", 1, 0.25f, true, 100, 200},
        {"vertical", 0, 0.5f, true, 0.5f, 0},
        {"radial360", 0, 0.25f, true, 0.25f, 0},
        {"radial360", 2, 0.625f, false, 0.625f, 0},  // (the share is exact at eighths, where it meets corners)
        {"radial360", 1, 1.0f, true, 1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.amount));
        image()->fill_method = c.method;
        image()->fill_origin = c.origin;
        image()->fill_amount = c.amount;
        image()->fill_clockwise = c.clockwise;
        UiMesh m = mesh();
        if (std::string(c.method) == "horizontal") {
            float lo = 1e9f, hi = -1e9f;
            for (auto& v : m.verts) lo = std::min(lo, v.pos.x), hi = std::max(hi, v.pos.x);
            EXPECT_NEAR(lo, c.x0, 1e-3);
            EXPECT_NEAR(hi, c.x1, 1e-3);
            for (auto& v : m.verts) EXPECT_NEAR(v.uv.x, (v.pos.x + 200) / 400, 1e-5);  // the sprite is cut, not squeezed
        } else {
            EXPECT_NEAR(area(m), c.x0 * 400 * 100, 1.0);
        }
    }
    // Clockwise from the bottom, a quarter dial covers the lower left.
    image()->fill_method = "radial360";
    image()->fill_origin = 0;
    image()->fill_amount = 0.25f;
    for (auto& v : mesh().verts) {
        EXPECT_LE(v.pos.x, 1e-3);
        EXPECT_LE(v.pos.y, 1e-3);
    }
    image()->fill_amount = 0;
    EXPECT_TRUE(mesh().verts.empty());
}

TEST_F(ImageTest, AMaskClipsWhatItsChildrenDrawAndTheCanvasDrawsInOrder) {
    load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "view", "components": [{"type": "RectTransform", "fields": {"size_delta": [200, 200]}}, {"type": "RectMask"}],
       "children": [
        {"name": "wide", "components": [{"type": "RectTransform", "fields": {"size_delta": [600, 100]}},
                                        {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]},
      {"name": "top", "components": [{"type": "RectTransform", "fields": {"size_delta": [10, 10]}},
                                     {"type": "Image", "fields": {"color": [0, 0, 1, 1]}}]}]}])");
    step(1);
    UiSystem* ui = ui_system();
    auto canvases = ui->canvases_in_order();
    ASSERT_EQ(canvases.size(), 1u);
    UiMesh m;
    ui->build_canvas(*canvases[0], 1, m);
    ASSERT_EQ(m.runs.size(), 1u);  // both white: one run
    // The wide image is cut to the 200-unit view: 200 x 100 canvas units, in screen pixels.
    float s = 1280.0f / 1920;
    UiMesh first;
    first.verts.assign(m.verts.begin(), m.verts.end() - 6);
    EXPECT_NEAR(area(first), 200 * s * 100 * s, 1.0);
    for (auto& v : first.verts) EXPECT_NEAR(std::fabs(v.pos.x - 640), 0, 100 * s + 1e-3);
    EXPECT_EQ(m.verts.back().color, Color(0, 0, 1, 1));  // a later sibling draws above
}

TEST_F(ImageTest, SlicedPanelsKeepTheirBordersAndNativeSizesComeFromTheSprite) {
    load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "bar", "components": [{"type": "RectTransform", "fields": {"size_delta": [1000, 300]}},
                                     {"type": "Image", "fields": {"sprite": "ui/panel", "type": "sliced"}}]}]}])");
    UiSpriteInfo info = ui_sprite_info(image()->sprite);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.size, Vec2(408, 408));  // SVG units are canvas units
    EXPECT_EQ(info.border, Vec4(60, 60, 60, 60));
    UiMesh m = mesh();
    EXPECT_EQ(m.verts.size(), 9u * 6u);
    // The bottom-left corner piece: 60 x 60 units showing 60 / 408 of the sprite.
    EXPECT_EQ(m.verts[0].pos, Vec2(-500, -150));
    EXPECT_EQ(m.verts[2].pos, Vec2(-440, -90));
    EXPECT_NEAR(m.verts[2].uv.x, 60.0f / 408, 1e-6);
    // Smaller than its borders, the panel shrinks them in proportion.
    find("Canvas/bar")->get_component<RectTransform>()->size_delta = {60, 300};
    m = mesh();
    EXPECT_NEAR(m.verts[2].pos.x, 0, 1e-4);
    image()->set_native_size();
    EXPECT_EQ(find("Canvas/bar")->get_component<RectTransform>()->size(), Vec2(408, 408));
}
