// Sprite files and material files: sizes, pivots and borders from the files,
// the one case rule for material names, and clear errors for broken files.
#include <SDL.h>
#include <SDL_image.h>

#include "common/engine_fixture.hpp"
#include "common/golden.hpp"
#include "engine/core/project.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

// A private assets folder for each test; the game's own is restored after.
class Assets : public EngineTest {
public:
    // The caches are cleared after the folder is switched, because an entry loaded from the
    // previous folder would otherwise answer for a file of the same name here. The old folder must
    // be read before it is replaced.
    void SetUp() override {
        EngineTest::SetUp();
        saved_ = engine::assets_dir();
        engine::set_assets_dir(dir.file("assets"));
        engine::clear_sprite_cache();
        engine::clear_material_cache();
        engine::log::capture(true);
    }
    // Undoes SetUp and clears the caches again, so that sprites and materials from this test's
    // folder do not reach later tests. The base class goes last, as it was set up first.
    void TearDown() override {
        engine::log::capture(false);
        engine::set_assets_dir(saved_);
        engine::clear_sprite_cache();
        engine::clear_material_cache();
        EngineTest::TearDown();
    }
    // The assets folder in use before the test, put back by TearDown.
    std::string saved_;
};

}  // namespace

TEST_F(Assets, SvgSizePivotAndBorderComeFromTheFiles) {
    // A viewBox of 250 by 50 at 100 pixels per unit gives 2.5 by 0.5 units. The border in the JSON
    // is in pixels too, so 20 and 30 become 0.2 and 0.3.
    dir.write("assets/sprites/ui/bar.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 250 50"><rect width="250" height="50"/></svg>)");
    dir.write("assets/sprites/ui/bar.json", R"({"pivot": [0, 0.5], "border": [20, 10, 30, 10]})");
    // Covers the other spellings of a viewBox: commas, single quotes and a negative origin. The
    // size comes from the width and height alone, and with no JSON beside it the pivot is the
    // centre.
    dir.write("assets/sprites/ui/dot.svg", R"(<svg viewBox='-50,-50,100,100' xmlns='http://www.w3.org/2000/svg'><circle r='50'/></svg>)");
    auto bar = engine::find_sprite("ui/bar");
    ASSERT_TRUE(bar->ok) << bar->error;
    EXPECT_FLOAT_EQ(bar->size.x, 2.5f);
    EXPECT_FLOAT_EQ(bar->size.y, 0.5f);
    EXPECT_EQ(bar->pivot, engine::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(bar->border.x, 0.2f);
    EXPECT_FLOAT_EQ(bar->border.z, 0.3f);
    auto dot = engine::find_sprite("ui/dot");
    ASSERT_TRUE(dot->ok) << dot->error;
    EXPECT_EQ(dot->pivot, engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(dot->size.x, 1.0f);
    // Rasterizing at 100 pixels per unit turns 2.5 by 0.5 units back into 250 by 50 pixels. The
    // caller owns the surface and has to free it.
    SDL_Surface* px = engine::rasterize_sprite(*bar, 100);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->w, 250);
    EXPECT_EQ(px->h, 50);
    SDL_FreeSurface(px);
}

TEST_F(Assets, PngSpritesAreAcceptedAtTheirPixelsPerUnit) {
    testutil::Image img;
    img.w = 64, img.h = 32;
    // Four bytes per pixel, all 255: opaque white.
    img.rgba.assign(64 * 32 * 4, 255);
    ASSERT_TRUE(testutil::save_png(img, dir.file("assets/sprites/photo.png")));
    auto s = engine::find_sprite("photo");
    ASSERT_TRUE(s->ok) << s->error;
    // Without a JSON file the scale is 100 pixels per unit, so 64 pixels are 0.64 units.
    EXPECT_FLOAT_EQ(s->size.x, 0.64f);
    // Written before the first lookup of photo2, since the settings are read along with the
    // sprite. At 32 pixels per unit the same 64 pixels are 2 units wide.
    dir.write("assets/sprites/photo2.json", R"({"pixels_per_unit": 32})");
    ASSERT_TRUE(testutil::save_png(img, dir.file("assets/sprites/photo2.png")));
    EXPECT_FLOAT_EQ(engine::find_sprite("photo2")->size.x, 2.0f);
}

TEST_F(Assets, BrokenSpritesSayWhichFileAndWhyOnce) {
    dir.write("assets/sprites/flat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 0"></svg>)");
    // The SVG itself is valid here; the fault is in side.json, so the message must name the JSON
    // file and the path inside it.
    dir.write("assets/sprites/side.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"></svg>)");
    dir.write("assets/sprites/side.json", R"({"pivot": [0.5]})");
    struct { const char* name; const char* says; } cases[] = {
        {"missing/one", "missing/one.svg: no such sprite"},
        {"flat", "flat.svg: the viewBox has no area"},
        {"side", "side.json: /pivot: expected 2 numbers"},
    };
    for (auto& c : cases) {
        auto s = engine::find_sprite(c.name);
        EXPECT_FALSE(s->ok) << c.name;
        // A failed lookup still returns a sprite object, with ok false and a size of 1 by 1, so
        // callers can read it without a null check.
        EXPECT_EQ(s->size, engine::Vec2(1, 1));
    }
    std::string said = engine::log::captured();
    for (auto& c : cases) EXPECT_NE(said.find(c.says), std::string::npos) << c.says << "\n" << said;
    // An unchanged log length after a second lookup shows that the failure was remembered and not
    // reported again.
    size_t before = said.size();
    engine::find_sprite("missing/one");
    EXPECT_EQ(engine::log::captured().size(), before) << "reported once";
    // A renderer with a broken sprite draws nothing and reports no size.
    load(R"([{"name": "a", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "flat"}}]}])");
    // The broken sprite's own size is 1 by 1, but the renderer has to report zero because nothing
    // is drawn.
    EXPECT_EQ(find("a")->get_component<engine::SpriteRenderer>()->drawn_size(), engine::Vec2(0, 0));
}

TEST_F(Assets, MaterialNamesFollowOneCaseRule) {
    // The capital S matters: lookups ignore case, and the name reported back is spelled as the
    // file is.
    dir.write("assets/materials/Surface.json", R"({"format": "rexdays-material", "version": 1, "stencil": {"ref": 2, "write": true}})");
    dir.write("assets/materials/maska/sprite_mask.json", R"({"format": "rexdays-material", "version": 1, "color_write": false})");
    dir.write("assets/materials/zly.json", R"({"format": "rexdays-material", "version": 1, "blend": "screen"})");
    // The cases cover three paths. An empty name gives the default material, a name matching a
    // file in any case gives that file's spelling, and a name without a file is kept as asked. In
    // the last path the blend follows from words in the name, so GlowAdditive is additive and
    // shadow_multiply multiplies.
    struct {
        const char* asked;
        const char* canonical;
        engine::Material::Blend blend;
    } cases[] = {
        {"", "Sprites-Default", engine::Material::Blend::alpha},
        {"surface", "Surface", engine::Material::Blend::alpha},
        {"SURFACE", "Surface", engine::Material::Blend::alpha},
        {"Maska/Sprite_Mask", "maska/sprite_mask", engine::Material::Blend::alpha},
        {"particle_addative", "particle_addative", engine::Material::Blend::additive},
        {"GlowAdditive", "GlowAdditive", engine::Material::Blend::additive},
        {"shadow_multiply", "shadow_multiply", engine::Material::Blend::multiply},
        {"Sprites-Lit", "Sprites-Lit", engine::Material::Blend::alpha},
    };
    for (auto& c : cases) {
        auto m = engine::find_material(c.asked);
        EXPECT_EQ(m->name, c.canonical) << c.asked;
        EXPECT_EQ(m->blend, c.blend) << c.asked;
    }
    // The values 2 and false come from the JSON files, which shows that the files were read and
    // not just matched by name.
    EXPECT_EQ(engine::find_material("surface")->stencil_ref, 2);
    EXPECT_FALSE(engine::find_material("maska/sprite_mask")->color_write);
    // An unknown blend rejects the whole file: the default material is returned, and the log lists
    // the accepted values.
    auto bad = engine::find_material("zly");
    EXPECT_EQ(bad->name, "Sprites-Default");
    EXPECT_NE(engine::log::captured().find("zly.json: /blend: expected alpha, additive, multiply or opaque"), std::string::npos)
        << engine::log::captured();
    // Renderers report the canonical name, as the game's name tests expect.
    load(R"([{"name": "a", "components": [{"type": "SpriteRenderer", "fields": {"material": "surface"}}]}])");
    EXPECT_EQ(find("a")->get_component<engine::SpriteRenderer>()->material_name(), "Surface");
}
