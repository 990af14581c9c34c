#pragma once
// Pictures in tests: PNG load/save, and comparing a rendered picture with a
// stored golden one within a tolerance. On a mismatch the actual picture and
// a difference picture (changed pixels in red over a dimmed copy) are written
// to golden_failures/ under the working directory and the test is told where.
// REXDAYS_UPDATE_GOLDEN=1 in the environment writes missing or different
// goldens instead of failing (then look at them before committing).
#include <cstdint>
#include <string>
#include <vector>

namespace testutil {

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    bool empty() const { return rgba.empty(); }
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

Image load_png(const std::string& path);  // empty when unreadable
bool save_png(const Image& img, const std::string& path);

struct GoldenTolerance {
    int channel = 40;          // a pixel differs when a channel moves more than this
    double fraction = 0.01;    // the pictures match while at most this share of pixels differ
};

// Empty on a match; otherwise why not (with the paths of the written pictures).
std::string compare_with_golden(const Image& actual, const std::string& golden_path,
                                const GoldenTolerance& tol = {});

}  // namespace testutil
