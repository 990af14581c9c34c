#pragma once
// Headless engines that draw: a picture of the current frame through the
// render system's offscreen context, and its pixels looked up by world point.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "common/engine_fixture.hpp"
#include "common/golden.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"

class RenderTest : public EngineTest {
public:
    explicit RenderTest(int w = 160, int h = 90) : width(w), height(h) {}
    void configure(engine::EngineConfig& c) override {
        c.screen_width = width;
        c.screen_height = height;
    }
    engine::RenderSystem& rs() { return *eng->system<engine::RenderSystem>(); }
    testutil::Image draw() {
        testutil::Image img;
        img.rgba = rs().render_pixels(*eng, width, height);
        if (!img.rgba.empty()) img.w = width, img.h = height;
        return img;
    }
    // RGB of the pixel showing world point (x, y) through the main camera.
    std::array<int, 3> at(const testutil::Image& img, float x, float y) {
        auto* cam = engine::Camera::main();
        EXPECT_NE(cam, nullptr);
        engine::Vec3 v = cam ? cam->world_to_viewport_point({x, y, 0}) : engine::Vec3(0.5f, 0.5f, 0);
        int px = std::clamp(int(v.x * float(img.w)), 0, img.w - 1);
        int py = std::clamp(int((1 - v.y) * float(img.h)), 0, img.h - 1);
        const uint8_t* p = img.at(px, py);
        return {p[0], p[1], p[2]};
    }
    // A camera at (x, y) looking at a view `ortho` units high (half), on a background.
    static std::string camera(float x = 0, float y = 0, float ortho = 5, const char* bg = "#000000") {
        return R"({"name": "Main Camera", "tag": "MainCamera", "position": [)" + std::to_string(x) + ", " +
               std::to_string(y) + R"(, -10], "components": [{"type": "Camera", "fields": {"orthographic_size": )" +
               std::to_string(ortho) + R"(, "background": ")" + bg + R"("}}]})";
    }

    int width, height;
};

inline std::array<int, 3> rgb(unsigned hex) { return {int(hex >> 16 & 255), int(hex >> 8 & 255), int(hex & 255)}; }

inline bool near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tol = 6) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tol) return false;
    return true;
}

inline std::string str(const std::array<int, 3>& c) {
    std::string s = std::to_string(c[0]);
    s += ", ";
    s += std::to_string(c[1]);
    s += ", ";
    s += std::to_string(c[2]);
    return s;
}
