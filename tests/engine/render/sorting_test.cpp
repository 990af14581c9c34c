// Drawing order and masks, seen in the pixels of small scenes: a 160 x 90
// picture of a view 10 units high (16 pixels per unit), black background.
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "render_fixture.hpp"

namespace {

std::string card(const std::string& name, float x, float y, const std::string& fields, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "showcase/disc", )" +
           fields + "}}" + extra + "]}";
}

class Sorting : public RenderTest {};

}  // namespace

// Two overlapping discs; the one expected on top is red.
TEST_F(Sorting, LayerThenOrderThenDepthThenHierarchy) {
    struct Case {
        const char* what;
        std::string first, second;  // fields of the first and second disc in the file
    } cases[] = {
        {"layer beats order", R"("color": "#ff0000", "sorting_layer": "rex", "order": -50)",
         R"("color": "#0000ff", "sorting_layer": "teren", "order": 50)"},
        {"order within a layer", R"("color": "#ff0000", "order": 2)", R"("color": "#0000ff", "order": 1)"},
        {"queue after order", R"("color": "#ff0000", "render_queue": 1)", R"("color": "#0000ff")"},
        {"equal keys: later in the hierarchy on top", R"("color": "#0000ff")", R"("color": "#ff0000")"},
    };
    for (auto& c : cases) {
        load(std::string("[") + camera() + ", " + card("a", -0.5f, 0, c.first) + ", " + card("b", 0.5f, 0, c.second) + "]");
        step();
        auto img = draw();
        ASSERT_FALSE(img.empty());
        EXPECT_TRUE(near(at(img, 0, 0), rgb(0xff0000))) << c.what << ": " << str(at(img, 0, 0));
    }
    // Farther (larger z) draws first, whatever the hierarchy says.
    load(std::string("[") + camera() + R"(, {"name": "near", "position": [0, 0, -1], "scale": [3, 3, 1], "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "showcase/disc", "color": "#ff0000"}}]},
          {"name": "far", "position": [0.5, 0, 2], "scale": [3, 3, 1], "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "showcase/disc", "color": "#0000ff"}}]}])");
    step();
    auto img = draw();
    EXPECT_TRUE(near(at(img, 0.2f, 0), rgb(0xff0000))) << str(at(img, 0.2f, 0));
}

TEST_F(Sorting, SortingGroupSortsItsChildrenAsOne) {
    // The group sits at order 0; its child's order 100 counts only inside it,
    // so the loose disc at order 50 covers it, and the group's two children
    // keep their own order among themselves.
    load(std::string("[") + camera() + R"(,
        {"name": "skupina", "components": [{"type": "SortingGroup", "fields": {"order": 0}}], "children": [
          )" + card("vpredu", 0, 0, R"("color": "#00ff00", "order": 100)") + R"(,
          )" + card("vzadu", 1, 0, R"("color": "#0000ff", "order": -100)") + R"(]},
        )" + card("volny", 2, 0, R"("color": "#ff0000", "order": 50)") + "]");
    step();
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(near(at(img, 1.2f, 0), rgb(0xff0000))) << str(at(img, 1.2f, 0));
    EXPECT_TRUE(near(at(img, 0.6f, 0), rgb(0x00ff00))) << str(at(img, 0.6f, 0));

    // Moving the group's layer up puts the whole group on top.
    find("skupina")->get_component<engine::SortingGroup>()->sorting_layer = "canvas";
    img = draw();
    EXPECT_TRUE(near(at(img, 1.2f, 0), rgb(0x0000ff))) << str(at(img, 1.2f, 0));
    EXPECT_TRUE(near(at(img, 0.6f, 0), rgb(0x00ff00))) << str(at(img, 0.6f, 0));
}

TEST_F(Sorting, LayerChangesOfEveryRendererTakeEffectAndUnknownLayersAreReported) {
    load(std::string("[") + camera() + ", " + card("a", -0.5f, 0, R"("color": "#ff0000", "sorting_layer": "vzadu")") + ", " +
         card("b", 0.5f, 0, R"("color": "#0000ff", "sorting_layer": "pozadie")") + "]");
    step();
    EXPECT_TRUE(near(at(draw(), 0, 0), rgb(0x0000ff)));
    // The way the game moves a subtree to another layer: every renderer under it.
    for (auto* r : find("a")->get_components_in_children<engine::Renderer>(true)) r->sorting_layer = "panko_vpredu";
    EXPECT_TRUE(near(at(draw(), 0, 0), rgb(0xff0000)));

    engine::log::capture(true);
    find("a")->get_component<engine::Renderer>()->sorting_layer = "no_such_layer";
    auto img = draw();
    img = draw();
    std::string said = engine::log::captured();
    engine::log::capture(false);
    EXPECT_NE(said.find("unknown sorting layer 'no_such_layer'"), std::string::npos) << said;
    EXPECT_EQ(said.find("no_such_layer"), said.rfind("no_such_layer")) << "reported once";
}

TEST_F(Sorting, MasksShowSpritesInsideOrOutsideAndGroupMasksStayInTheirGroup) {
    // Striped squares 3 units wide over discs 2 units wide: a global mask on
    // the left, a sorting group with its own mask on the right.
    auto square = [](const std::string& name, float x, const char* colour, const char* interaction) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "showcase/stripes", "color": ")" +
               colour + R"(", "mask_interaction": ")" + interaction + R"("}}]})";
    };
    load(std::string("[") + camera() + R"(,
        {"name": "maska", "position": [-4, 0, 0], "components": [{"type": "SpriteMask", "fields": {"sprite": "showcase/disc"}}]},
        )" + square("vnutri", -4, "#ffffff", "visible_inside") + ", " + square("mimo", -4, "#ff0000", "visible_outside") + R"(,
        {"name": "skupina", "position": [4, 0, 0], "components": [{"type": "SortingGroup"}], "children": [
          {"name": "maska2", "components": [{"type": "SpriteMask", "fields": {"sprite": "showcase/disc"}}]},
          )" + square("skrabanec", 0, "#ffffff", "visible_inside") + R"(]},
        )" + square("cudzi", 4, "#00ff00", "visible_inside") + "]");
    step();
    auto img = draw();
    ASSERT_FALSE(img.empty());
    auto black = rgb(0);
    auto untinted = [](std::array<int, 3> c) { return c[1] > 40; };
    auto red_only = [](std::array<int, 3> c) { return c[0] > 60 && c[1] < 8 && c[2] < 8; };
    // Global mask: inside the disc the inside-masked square, around it the outside-masked one.
    EXPECT_TRUE(untinted(at(img, -4, 0))) << str(at(img, -4, 0));
    EXPECT_TRUE(red_only(at(img, -4 + 1.3f, 1.3f))) << str(at(img, -2.7f, 1.3f));
    // The group's mask shows its own child only inside the disc, and does not
    // reveal the green square outside the group (no global mask covers it).
    EXPECT_TRUE(untinted(at(img, 4, 0))) << str(at(img, 4, 0));
    EXPECT_LT(at(img, 4, 0)[1], 230);
    EXPECT_TRUE(near(at(img, 4 + 1.3f, 1.3f), black)) << str(at(img, 5.3f, 1.3f));
    EXPECT_TRUE(near(at(img, 4 - 1.3f, -1.3f), black));
}

TEST_F(Sorting, StencilMaterialsMaskWhatIsDrawnAfterThem) {
    // The mouth-mask set-up: an invisible mask sprite on "pozadie" at order
    // -9999 and a sprite that shows only where the mask drew.
    load(std::string("[") + camera() + ", " +
         card("maska", 0, 0, R"("material": "maska/sprite_mask_collor_off", "sorting_layer": "pozadie", "order": -9999)") +
         R"(, {"name": "zradlo", "scale": [2, 2, 1], "components": [{"type": "SpriteRenderer", "fields": {
              "sprite": "showcase/stripes", "color": "#ffffff", "material": "maska/sprite_masked"}}]}])");
    step();
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_FALSE(near(at(img, 0, 0), rgb(0), 30));
    EXPECT_TRUE(near(at(img, 2.7f, 2.7f), rgb(0))) << str(at(img, 2.7f, 2.7f));
}

TEST_F(Sorting, ColorOverlayBrightensEveryRendererOnItsObjectUntilDisabled) {
    load(std::string("[") + camera() + ", " + card("a", 0, 0, R"("color": "#402010")", R"(, {"type": "ColorOverlay", "fields": {"color": [0.85, 0.85, 0.85, 0]}})") + "]");
    step();
    auto img = draw();
    std::array<int, 3> want{};
    auto base = rgb(0x402010);
    for (int c = 0; c < 3; ++c) want[size_t(c)] = int(std::lround(base[size_t(c)] + (255 - base[size_t(c)]) * 0.85));
    EXPECT_TRUE(near(at(img, 0, 0), want, 3)) << str(at(img, 0, 0));
    find("a")->get_component<engine::ColorOverlay>()->set_enabled(false);
    EXPECT_TRUE(near(at(draw(), 0, 0), base, 3));
}

TEST_F(Sorting, AlphaOfAnObjectAndItsChildren) {
    load(std::string("[") + camera() + R"(, {"name": "rodic", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "showcase/card"}}],
          "children": [{"name": "dieta", "active": false, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "showcase/card"}}]}]}])");
    step();
    engine::set_alpha(*find("rodic"), 0.25f);
    EXPECT_FLOAT_EQ(find("rodic")->get_component<engine::SpriteRenderer>()->color.a, 0.25f);
    EXPECT_FLOAT_EQ(find("rodic/dieta")->get_component<engine::SpriteRenderer>()->color.a, 0.25f);
    auto img = draw();
    EXPECT_TRUE(near(at(img, 0, 0), {64, 64, 64}, 3)) << str(at(img, 0, 0));
}
