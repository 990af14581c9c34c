// The HUD's safe area: prompt boxes fit their words and keep clear of the HUD
// and the edges, and every day's hints stay inside it wherever the camera
// shows them, at 16:9, 19.5:9 and 4:3.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/project.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/_game.hpp"
#include "level/bezpecna_plocha.hpp"
#include "level/drz_v_ploche.hpp"
#include "level/level_test_util.hpp"

namespace {

// One screen size in pixels. It sets up the engine for a run and also names that run.
struct Shape {
    int w, h;
};

// Gives names such as "1280x720". GoogleTest accepts only letters, digits and underscores in
// parameter names, so the separator has to be one of those.
std::string meno(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

bool prekryva(const engine::UiRect& a, const engine::UiRect& b) {
    const float e = 0.5f;  // canvas units of rounding
    return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e && b.min.y < a.max.y - e;
}

// Here the tolerance works outwards: r may stick out of a by up to half a unit on each side and
// still count as inside.
bool vnutri(const engine::UiRect& r, const engine::UiRect& a) {
    const float e = 0.5f;
    return r.min.x >= a.min.x - e && r.max.x <= a.max.x + e && r.min.y >= a.min.y - e && r.max.y <= a.max.y + e;
}

std::string txt(const engine::UiRect& r) {
    char b[128];
    std::snprintf(b, sizeof b, "[%.0f,%.0f .. %.0f,%.0f]", r.min.x, r.min.y, r.max.x, r.max.y);
    return b;
}

class SafeArea : public LevelTest, public ::testing::WithParamInterface<Shape> {
public:
    void configure(engine::EngineConfig& c) override {
        c.screen_width = GetParam().w;
        c.screen_height = GetParam().h;
    }
    // Must run before anything uses plocha, which is fetched anew for each loaded day. The half
    // second lets the scene run before the HUD is looked up.
    void load_day(const std::string& day) {
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(engine::assets_dir() + "/scenes/" + day + ".json", &err)) << err;
        seconds(0.5);
        plocha = bezpecna_plocha::hud();
        ASSERT_NE(plocha, nullptr);
        ASSERT_TRUE(find("Canvas/scalovacka/lifebar_rex")->active_in_hierarchy());
    }
    // Where a world renderer is drawn, in canvas units.
    engine::UiRect na_platne(engine::Object& o) {
        // Stays an empty rectangle if there is no renderer or it has no bounds. The check below is
        // an EXPECT because ASSERT cannot be used in a function that returns a value.
        engine::Rect w{};
        auto* r = o.get_component<engine::Renderer>();
        EXPECT_TRUE(r && r->world_bounds(w)) << o.path();
        return {plocha->na_platno({w.min.x, w.min.y, 0}), plocha->na_platno({w.max.x, w.max.y, 0})};
    }
    bezpecna_plocha* plocha = nullptr;
};

TEST_P(SafeArea, PromptBoxesFitTheirWordsClearOfTheHud) {
    load_day("level001");
    auto* g = find("Main Camera")->get_component<_game>();
    ASSERT_NE(g, nullptr);
    const std::vector<std::string> texty = {"go back and\neat them all!", "go back and\ndestroy them all!",
                                            "go back and eat \nall the people", "go back and \ndestroy everything",
                                            "GO TO THE \nFINISH", "gone"};
    // The outer limit for prompts is the whole canvas; the hints test below measures against the
    // narrower plocha() instead.
    const engine::UiRect platno = find("Canvas")->get_component<engine::Canvas>()->rect();
    for (bool pravy : {false, true})
        for (const std::string& t : texty) {
            g->ukaz_textbox(t, pravy, true, "");
            seconds(0.3);  // past the pop
            engine::Object* box = find(pravy ? "Canvas/textboxy/textbox_right" : "Canvas/textboxy/textbox_left");
            ASSERT_TRUE(box->active_in_hierarchy());
            auto* text = box->get_component<engine::Text>();
            ASSERT_EQ(text->text, t);
            const engine::UiRect r = plocha->rect_na_platne(*box);
            // The arrow is measured apart from its box, since a child's rectangle need not lie
            // within its parent's.
            const engine::UiRect a = plocha->rect_na_platne(*box->child("sipka"));
            const engine::Vec2 words = text->preferred_size();
            SCOPED_TRACE(t + (pravy ? " (right)" : " (left)") + " box " + txt(r));
            // The words with room round them, at the font size the prompt is drawn at.
            EXPECT_EQ(text->font_size, 60);
            // The margins are totals for both sides: words 300 wide need a box of at least 340.
            EXPECT_GE(r.size().x, words.x + 40);
            EXPECT_GE(r.size().y, words.y + 20);
            for (const engine::UiRect& o : plocha->obsadene()) {
                EXPECT_FALSE(prekryva(r, o)) << "under the HUD " << txt(o);
                EXPECT_FALSE(prekryva(a, o)) << "arrow under the HUD " << txt(o);
            }
            EXPECT_TRUE(vnutri(r, platno) && vnutri(a, platno)) << "past the edge, arrow " << txt(a);
        }
}

// Every hint of every day, its arrow's tip brought by the camera to points
// all over the free part of the screen: its bubble is never under the HUD or
// past an edge, and sits over the arrow.
TEST_P(SafeArea, EveryDaysHintsStayInsideWhereverTheCameraShowsThem) {
    for (const char* day : {"level001", "level002", "level003"}) {
        SCOPED_TRACE(day);
        load_day(day);
        // The test places the camera itself, so the follow script must not move it during the
        // stepped frames.
        find("Main Camera")->get_component<Awesome2DCamera>()->set_enabled(false);
        engine::Object* cam = find("Main Camera");
        std::vector<drz_v_ploche*> hints;
        for (auto* h : eng->scene().root().get_components_in_children<drz_v_ploche>(true))
            if (h->go().active_in_hierarchy()) hints.push_back(h);
        ASSERT_GE(hints.size(), 2u);
        const engine::UiRect a = plocha->plocha();
        int checked = 0;
        for (drz_v_ploche* h : hints) {
            for (float fx : {0.04f, 0.25f, 0.5f, 0.75f, 0.96f})
                for (float fy : {0.05f, 0.3f, 0.55f, 0.8f}) {
                    // Fractions of the safe area become a canvas point: with a.min.x = 100 and a
                    // width of 1400, fx = 0.25 gives 450.
                    const engine::Vec2 chce = a.min + a.size() * engine::Vec2(fx, fy);
                    bool pod_hud = false;
                    for (const engine::UiRect& o : plocha->obsadene()) pod_hud |= o.contains(chce);
                    // A tip that would itself lie under a HUD element is not a fair target, so
                    // that point is skipped and not counted.
                    if (pod_hud) continue;
                    // Bring the tip there.
                    for (int k = 0; k < 2; ++k) {
                        const engine::Vec2 je = plocha->na_platno(h->go().position());
                        // The distance still to go, turned from canvas units into world units by
                        // mierka().
                        const engine::Vec2 d = (chce - je) * plocha->mierka();
                        const engine::Vec3 c = cam->position();
                        // The camera moves against the wanted shift. If the tip must go 300 canvas
                        // units right and mierka() is 0.01, d.x is 3 and a camera at x = 10 goes
                        // to 7, which shows the hint further right.
                        cam->set_position({c.x - d.x, c.y - d.y, c.z});
                        step(1);
                    }
                    SCOPED_TRACE(h->go().path() + " tip at " + std::to_string(fx) + ", " + std::to_string(fy));
                    engine::Vec2 lo, hi;
                    ASSERT_TRUE(drz_v_ploche::text_vo_svete(*h->textik(), lo, hi));
                    const engine::UiRect t{plocha->na_platno({lo.x, lo.y, 0}), plocha->na_platno({hi.x, hi.y, 0})};
                    const engine::UiRect b = na_platne(*h->bublina());
                    const engine::UiRect s = na_platne(*h->sipka());
                    EXPECT_TRUE(vnutri(b, a)) << "bubble " << txt(b) << " past the edge of " << txt(a);
                    EXPECT_TRUE(vnutri(t, b)) << "text " << txt(t) << " outside its bubble " << txt(b);
                    for (const engine::UiRect& o : plocha->obsadene())
                        EXPECT_FALSE(prekryva(b, o)) << "bubble " << txt(b) << " under the HUD " << txt(o);
                    // The arrow's centre must fall strictly between the bubble's sides, and the
                    // bubble's bottom edge may not drop below that centre.
                    EXPECT_LT(b.min.x, s.center().x);
                    EXPECT_GT(b.max.x, s.center().x);
                    EXPECT_GE(b.min.y, s.center().y);
                    ++checked;
                }
        }
        // Each hint has 5 x 4 = 20 target points, less those under the HUD. More than half must
        // have been checked on average, so 3 hints need at least 31; otherwise the loops could
        // pass by skipping nearly everything.
        EXPECT_GT(checked, int(hints.size()) * 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SafeArea, ::testing::Values(Shape{1280, 720}, Shape{2340, 1080}, Shape{1024, 768}),
                         [](const auto& i) { return meno(i.param); });

}  // namespace
