// Spline strips, polygons and lines: their geometry, and what they draw.
#include "engine/render/line_renderer.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/spline_strip.hpp"
#include "render_fixture.hpp"

using engine::Vec2;

namespace {
float area(const std::vector<Vec2>& p, const std::vector<uint32_t>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 u = p[tris[i + 1]] - p[tris[i]], v = p[tris[i + 2]] - p[tris[i]];
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}
class Geometry : public RenderTest {};
}  // namespace

TEST(Triangulate, ConcaveOutlinesInEitherWindingCoverTheirArea) {
    // An L shape of area 3, a comb with collinear runs of area 5.
    std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vec2> comb = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (auto poly : {l, comb}) {
        float want = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 &a = poly[i], &b = poly[(i + 1) % poly.size()];
            want += (a.x * b.y - b.x * a.y) * 0.5f;
        }
        EXPECT_NEAR(area(poly, engine::triangulate(poly)), want, 1e-4);
        std::reverse(poly.begin(), poly.end());
        EXPECT_NEAR(area(poly, engine::triangulate(poly)), want, 1e-4);
    }
    EXPECT_TRUE(engine::triangulate({{0, 0}, {1, 1}}).empty());
}

TEST(SplineStripCurve, PassesThroughItsPointsWithTheTangentsAsked) {
    engine::SplineStrip s;
    s.points = {{0, 0}, {1, 1}, {2, 0}};
    s.smooth = false;
    auto lin = s.sample();
    ASSERT_EQ(lin.size(), 3u);  // straight spans need no samples between points
    EXPECT_EQ(lin[1], Vec2(1, 1));
    s.smooth = true;
    auto smooth = s.sample();
    EXPECT_EQ(smooth.size(), 1u + 2u * 8u);
    EXPECT_NEAR(smooth[8].x, 1, 1e-5);
    EXPECT_NEAR(smooth[8].y, 1, 1e-5);
    // A smooth curve bulges above the straight line on its way up.
    EXPECT_GT(smooth[4].y, 0.5f);
    // The rope's way: continuous points with explicit opposite tangents.
    s.clear_points();
    for (int i = 0; i < 3; ++i) s.insert_point(i, {float(i), 0});
    s.set_tangent_mode(1, 1);
    s.set_left_tangent(1, {-0.25f, -1});
    s.set_right_tangent(1, {0.25f, 1});
    EXPECT_EQ(s.tangent_modes.size(), 3u);
    EXPECT_EQ(s.right_tangent(1), Vec2(0.25f, 1));
    auto rope = s.sample();
    EXPECT_LT(rope[7].y, 0.0f);  // arriving from below
    EXPECT_GT(rope[9].y, 0.0f);  // leaving upwards
    s.remove_point(0);
    EXPECT_EQ(s.point_count(), 2);
    EXPECT_EQ(s.tangent_modes.size(), 2u);
    EXPECT_EQ(s.left_tangent(0), Vec2(-0.25f, -1));
}

TEST_F(Geometry, StripsPolygonsAndLinesDrawWhereTheySay) {
    load(std::string("[") + camera() + R"(,
        {"name": "zem", "components": [{"type": "PolygonRenderer", "fields": {
            "points": [[-8, -5], [8, -5], [8, -2], [0, 0], [-8, -2]], "gradient": true,
            "gradient_top": "#00ff00", "gradient_bottom": "#0000ff"}}]},
        {"name": "okraj", "position": [0, 3, 0], "scale": [2, 2, 1], "components": [{"type": "SplineStrip", "fields": {
            "points": [[-3, 0], [3, 0]], "width": 0.5, "color": "#ff0000"}}]},
        {"name": "laser", "components": [{"type": "LineRenderer", "fields": {
            "positions": [[-8, 4.5, 0], [8, 4.5, 0]], "start_width": 0.4, "end_width": 0.4, "start_color": "#ffffff",
            "end_color": "#ffff00"}}]}])");
    step();
    auto img = draw();
    ASSERT_FALSE(img.empty());
    // The polygon's gradient: green at its peak, blue at its bottom; its notch above stays black.
    auto peak = at(img, 0, -0.3f), low = at(img, 0, -4.8f);
    EXPECT_GT(peak[1], 200);
    EXPECT_GT(low[2], 200);
    EXPECT_TRUE(near(at(img, -6, -0.5f), rgb(0)));
    // The strip is 0.5 wide in its object's units, scaled by 2: 1 unit, from 2.5 to 3.5.
    EXPECT_TRUE(near(at(img, 0, 3.35f), rgb(0xff0000)));
    EXPECT_TRUE(near(at(img, 0, 2.65f), rgb(0xff0000)));
    EXPECT_TRUE(near(at(img, 0, 3.75f), rgb(0)));
    EXPECT_TRUE(near(at(img, 6.5f, 3), rgb(0)));  // the strip ends at x = 6
    // The line fades from white to yellow along its length.
    auto left = at(img, -7.5f, 4.5f), right = at(img, 7.5f, 4.5f);
    EXPECT_GT(left[2], 200);
    EXPECT_LT(right[2], 60);
    EXPECT_GT(right[0], 200);
}
