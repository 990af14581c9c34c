/*
 * Loads and saves pictures through SDL and judges a rendered picture against a stored one. The
 * comparison first looks for a missing golden or a different size, then counts differing pixels
 * while painting the difference picture. A match returns early; anything else either replaces the
 * golden or leaves pictures on disk and returns the reason.
 */
#include "common/golden.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testutil {

Image load_png(const std::string& path) {
    Image img;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return img;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the comparison
    // relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return img;
    img.w = s->w;
    img.h = s->h;
    img.rgba.resize(size_t(s->w) * size_t(s->h) * 4);
    SDL_LockSurface(s);
    // Rows are copied one at a time because the surface's pitch may be larger than width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[size_t(y) * size_t(s->w) * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

bool save_png(const Image& img, const std::string& path) {
    if (img.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The surface borrows the image's pixels without copying them, so the image must outlive it,
    // and freeing the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return ok;
}

std::string compare_with_golden(const Image& actual, const std::string& golden_path, const GoldenTolerance& tol) {
    namespace fs = std::filesystem;
    bool update = std::getenv("REXDAYS_UPDATE_GOLDEN") && std::string(std::getenv("REXDAYS_UPDATE_GOLDEN")) == "1";
    // Checked before anything is written, so an empty render cannot replace a golden even in
    // update mode.
    if (actual.empty()) return "nothing was rendered";
    Image golden = load_png(golden_path);
    std::string why;
    Image diff = actual;
    if (golden.empty()) {
        why = golden_path + ": no golden picture";
    } else if (golden.w != actual.w || golden.h != actual.h) {
        why = golden_path + ": golden is " + std::to_string(golden.w) + "x" + std::to_string(golden.h) + ", rendered " +
              std::to_string(actual.w) + "x" + std::to_string(actual.h);
    } else {
        size_t bad = 0, n = size_t(actual.w) * size_t(actual.h);
        for (size_t i = 0; i < n; ++i) {
            int worst = 0;
            // Only red, green and blue are compared; a difference in alpha alone goes unnoticed.
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(actual.rgba[i * 4 + size_t(c)]) - int(golden.rgba[i * 4 + size_t(c)])));
            uint8_t* d = &diff.rgba[i * 4];
            // With a tolerance of 40, a channel that moved by 40 still passes and one that moved
            // by 41 marks the pixel.
            if (worst > tol.channel) {
                ++bad;
                d[0] = 255, d[1] = 0, d[2] = 0;
            } else {
                d[0] = uint8_t(d[0] / 4), d[1] = uint8_t(d[1] / 4), d[2] = uint8_t(d[2] / 4);
            }
            d[3] = 255;
        }
        // At the default 0.01 a 100x100 picture may have 100 differing pixels; the 101st fails it.
        // Returning here also leaves a matching golden untouched in update mode.
        if (double(bad) <= tol.fraction * double(n)) return {};
        why = golden_path + ": " + std::to_string(bad) + " of " + std::to_string(n) + " pixels differ by more than " +
              std::to_string(tol.channel);
    }
    if (update) {
        save_png(actual, golden_path);
        return {};
    }
    std::string stem = fs::path(golden_path).stem().string();
    fs::path out = fs::current_path() / "golden_failures";
    save_png(actual, (out / (stem + ".actual.png")).string());
    // A difference picture exists only when both sizes agree, since the pixels are compared by
    // index.
    if (!golden.empty() && golden.w == actual.w && golden.h == actual.h) save_png(diff, (out / (stem + ".diff.png")).string());
    return why + " (wrote " + (out / (stem + ".actual.png")).string() + " and the difference beside it)";
}

}  // namespace testutil
