// Rich text as the game writes it, its layout, the font found at run time and
// glyphs rendered into the atlas at the size they are drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/font.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"
#include "ui_test_util.hpp"

using namespace engine;

namespace {
std::string glyphs(const std::vector<RichItem>& items) {
    std::string s;
    for (auto& i : items)
        s += i.kind == RichItem::Kind::newline ? std::string("|")
           : i.kind == RichItem::Kind::sprite  ? "[" + std::to_string(i.sprite_index) + i.sprite_name + "]"
                                               : utf8_encode(i.cp);
    return s;
}
}  // namespace

TEST(RichText, TheGamesTagsParse) {
    // The goal counter: half-size spaces around the colon.
    auto items = parse_rich_text("eaten 3<size=50%> <size=100%>:<size=50%> <size=100%>7", 40);
    EXPECT_EQ(glyphs(items), "eaten 3 : 7");
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[6].size, 40);  // '3'
    EXPECT_EQ(items[7].size, 20);  // the half-size space
    EXPECT_EQ(items[8].size, 40);  // ':'
    EXPECT_EQ(items[9].size, 20);

    // The total-stars label: a star icon at an absolute size, then the number.
    items = parse_rich_text("<size=28><sprite=7></size>42", 60);
    EXPECT_EQ(glyphs(items), "[7]42");
    EXPECT_EQ(items[0].size, 28);
    EXPECT_EQ(items[1].size, 60);

    items = parse_rich_text("<color=red>failed</color> ok <color=#00ff0080>x</color>", 10);
    EXPECT_TRUE(items[0].has_color);
    EXPECT_EQ(items[0].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(items[7].has_color);  // 'o' after the closing tag
    EXPECT_NEAR(items.back().color.a, 128 / 255.0f, 1e-6);

    // Line breaks, written or escaped in data; unknown and broken tags stay text.
    EXPECT_EQ(glyphs(parse_rich_text("GO TO THE \nFINISH", 1)), "GO TO THE |FINISH");
    EXPECT_EQ(glyphs(parse_rich_text("go back and\\neat", 1)), "go back and|eat");
    EXPECT_EQ(glyphs(parse_rich_text("a <wave>b</wave> <size=x>c <b>d</b> e<", 1)), "a <wave>b</wave> <size=x>c d e<");
    EXPECT_EQ(glyphs(parse_rich_text("<sprite name=\"hviezda\"> <sprite index=2>", 1)), "[-1hviezda] [2]");
    EXPECT_EQ(glyphs(parse_rich_text("<color=red>x</color>", 1, false)), "<color=red>x</color>");
    EXPECT_EQ(strip_rich_text("<color=red>day</color> 4<size=50%> </size>"), "day 4 ");
    EXPECT_EQ(glyphs(parse_rich_text("ťava č", 1)), "ťava č");
}

TEST(Fonts, TheGamesFontIsFoundAtRunTimeAndCanBeOverridden) {
    Font::clear_cache();
    auto f = Font::find("");
    ASSERT_TRUE(f->ok()) << "install fonts-dejavu-core";
    EXPECT_NE(f->path().find("DejaVuSans-Bold"), std::string::npos) << f->path();
    EXPECT_GT(f->ascent(100), 50);
    EXPECT_LT(f->descent(100), 0);
    EXPECT_TRUE(f->glyph(U'č').present);
    setenv("REXDAYS_FONT", "DejaVuSerif", 1);
    Font::clear_cache();
    EXPECT_NE(Font::find("")->path().find("DejaVuSerif.ttf"), std::string::npos);
    unsetenv("REXDAYS_FONT");
    Font::clear_cache();
    EXPECT_FALSE(Font::find("NoSuchFontAnywhere")->ok());
}

TEST(Fonts, GlyphsAreRenderedAtTheSizeTheyAreDrawn) {
    Font::clear_cache();
    auto f = Font::find("");
    ASSERT_TRUE(f->ok());
    GlyphAtlas& a = GlyphAtlas::instance();
    const AtlasGlyph& small = a.glyph(*f, GlyphAtlas::pixel_size(18), U'H');
    const AtlasGlyph& big = a.glyph(*f, GlyphAtlas::pixel_size(72), U'H');
    ASSERT_TRUE(small.ok);
    ASSERT_TRUE(big.ok);
    EXPECT_NEAR(big.size.y / small.size.y, 4.0f, 0.6f);
    // 'H' stands on the baseline; 'j' hangs below it.
    EXPECT_NEAR(big.offset.y, -1, 1.5);
    EXPECT_LT(a.glyph(*f, 72, U'j').offset.y, -10);
    EXPECT_FALSE(a.glyph(*f, 72, U' ').ok);  // blank: no bitmap
    // The bitmap's pixels are in the page: white, the coverage in alpha.
    const auto& page = a.page(big.page);
    const int P = GlyphAtlas::kPageSize;
    long covered = 0;
    for (int y = int(big.uv.min.y * P); y < int(big.uv.max.y * P); ++y)
        for (int x = int(big.uv.min.x * P); x < int(big.uv.max.x * P); ++x) {
            const uint8_t* p = &page.rgba[(size_t(y) * P + size_t(x)) * 4];
            EXPECT_EQ(p[0], 255);
            covered += p[3] > 128;
        }
    EXPECT_GT(covered, 200);
    EXPECT_EQ(GlyphAtlas::pixel_size(100.4f), 100);
    EXPECT_EQ(GlyphAtlas::pixel_size(1000), 256);
    EXPECT_EQ(GlyphAtlas::pixel_size(47), 48);
}

TEST(RichText, LayoutWrapsAlignsAndSizesLines) {
    Font::clear_cache();
    auto f = Font::find("");
    ASSERT_TRUE(f->ok());
    auto items = parse_rich_text("GO TO THE \nFINISH", 100);
    TextSettings s;
    s.rect = {{-500, -200}, {500, 200}};
    s.alignment = "middle_center";
    TextLayout l = layout_text(*f, items, s);
    ASSERT_EQ(l.line_widths.size(), 2u);
    // Centred lines: equal margins either side.
    EXPECT_NEAR(l.bounds.center().x, 0, 1e-3);
    float first_x = l.items.front().pen.x;
    EXPECT_NEAR(first_x, -l.line_widths[0] / 2, 1e-3);
    EXPECT_NEAR(l.bounds.center().y, 0, 1e-3);
    EXPECT_NEAR(l.items.front().pen.y - l.items.back().pen.y, f->line_height(100), 1e-3);

    // Wrapping at spaces in a narrow box; a word longer than the box breaks.
    s.rect = {{0, -1000}, {400, 0}};
    s.alignment = "upper_left";
    l = layout_text(*f, parse_rich_text("go back and eat them all", 60), s);
    EXPECT_GT(l.line_widths.size(), 1u);
    for (float w : l.line_widths) EXPECT_LE(w, 400.5f);
    EXPECT_EQ(l.items.front().pen.x, 0);
    EXPECT_NEAR(l.items.front().pen.y, -f->ascent(60), 1e-3);
    l = layout_text(*f, parse_rich_text("WWWWWWWWWWWWWWWWWWWW", 60), s);
    EXPECT_GT(l.line_widths.size(), 2u);
    for (float w : l.line_widths) EXPECT_LE(w, 400.5f);

    // Smaller runs on a line take less room; the line is as tall as its largest.
    s.rect = {{0, -1000}, {4000, 0}};
    TextLayout full = layout_text(*f, parse_rich_text("a : b", 100), s);
    TextLayout half = layout_text(*f, parse_rich_text("a<size=50%> <size=100%>:<size=50%> <size=100%>b", 100), s);
    EXPECT_LT(half.line_widths[0], full.line_widths[0]);
    EXPECT_NEAR(half.items.front().pen.y, full.items.front().pen.y, 1e-3);

    s.alignment = "lower_right";
    s.rect = {{0, 0}, {800, 300}};
    l = layout_text(*f, parse_rich_text("x", 50), s);
    EXPECT_NEAR(l.bounds.max.x, 800, 1e-3);
    EXPECT_NEAR(l.bounds.min.y, 0, 1e-3);
}

class TextMeshTest : public UiTest {};

TEST_F(TextMeshTest, TextAndWorldTextDrawGlyphsAndSprites) {
    load(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "score_txt", "components": [
          {"type": "RectTransform", "fields": {"size_delta": [800, 200]}},
          {"type": "Text", "fields": {"text": "<size=28><sprite=0></size> <color=yellow>42</color>", "font_size": 60,
                                      "sprites": ["ui/hviezda"], "color": [1, 1, 1, 0.5]}}]}]},
      {"name": "skore_obj", "children": [{"name": "skore_anim", "components": [{"type": "WorldText", "fields": {"text": "+250"}}]}]}
    ])");
    auto* t = find("Canvas/score_txt")->get_component<Text>();
    UiMesh m;
    UiDrawContext ctx;
    ctx.pixels_per_unit = 2;
    t->build_mesh(m, ctx);
    int glyph_tris = 0, sprite_tris = 0;
    for (auto& r : m.runs) {
        if (r.source == UiMesh::Source::glyphs) glyph_tris += int(r.count) / 3;
        if (r.source == UiMesh::Source::sprite) {
            sprite_tris += int(r.count) / 3;
            EXPECT_EQ(r.sprite, "ui/hviezda");
        }
    }
    EXPECT_EQ(glyph_tris, 4);  // "4" and "2"; spaces draw nothing
    EXPECT_EQ(sprite_tris, 2);
    // The coloured digits keep the text's alpha.
    EXPECT_EQ(m.verts[0].color, Color(1, 1, 0, 0.5f));
    EXPECT_TRUE(set_text(*find("skore_obj/skore_anim"), "+500"));
    auto* wt = find("skore_obj/skore_anim")->get_component<WorldText>();
    EXPECT_EQ(wt->text, "+500");
    UiMesh w;
    wt->build_mesh(w, 100);
    ASSERT_FALSE(w.verts.empty());
    // Centred on the object, half a unit per em.
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : w.verts) lo = std::min(lo, v.pos.x), hi = std::max(hi, v.pos.x);
    EXPECT_NEAR((lo + hi) / 2, 0, 0.05f);
    EXPECT_LT(hi - lo, 4 * 0.5f);
    EXPECT_FALSE(set_text(*find("skore_obj"), "x"));
}

TEST_F(TextMeshTest, AnOutlineRimsTheGlyphsUnderTheTextInItsOwnColour) {
    load(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "eaten_txt", "components": [
          {"type": "RectTransform", "fields": {"size_delta": [800, 200]}},
          {"type": "Text", "fields": {"text": "6<color=red>:</color>", "font_size": 60, "color": [1, 1, 1, 0.5],
                                      "outline_color": [0, 0, 0.2, 0.8], "outline_width": 3}}]}]}
    ])");
    auto* t = find("Canvas/eaten_txt")->get_component<Text>();
    UiMesh m;
    UiDrawContext ctx;
    ctx.pixels_per_unit = 2;
    t->build_mesh(m, ctx);
    // Two glyphs: eight rim copies first, then the text itself on top.
    ASSERT_EQ(m.verts.size(), size_t(9 * 2 * 6));
    for (size_t i = 0; i < 8 * 2 * 6; ++i) EXPECT_EQ(m.verts[i].color, Color(0, 0, 0.2f, 0.4f)) << i;
    EXPECT_EQ(m.verts[8 * 12].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(m.verts[8 * 12 + 6].color, Color(1, 0, 0, 0.5f));
    // Each copy is the glyph moved by the width, all round.
    float lo = 1e9f, hi = -1e9f, lo_text = 1e9f;
    for (size_t i = 0; i < m.verts.size(); ++i) {
        lo = std::min(lo, m.verts[i].pos.x), hi = std::max(hi, m.verts[i].pos.x);
        if (i >= 8 * 12) lo_text = std::min(lo_text, m.verts[i].pos.x);
    }
    EXPECT_NEAR(lo, lo_text - 3, 1e-3f);
    t->outline_width = 0;
    UiMesh plain;
    t->build_mesh(plain, ctx);
    EXPECT_EQ(plain.verts.size(), size_t(2 * 6));
}
