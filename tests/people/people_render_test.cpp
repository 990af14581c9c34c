// The people sandbox drawn headless: people beside a 6-unit rex at the game's
// resting zoom, against a golden picture, and probes that every person shows
// whatever the golden says.
#include "common/golden.hpp"
#include "common/test_util.hpp"
#include "engine/render/render_fixture.hpp"

namespace {

class PeoplePhone : public RenderTest {
public:
    PeoplePhone() : RenderTest(1280, 720) {}
};

constexpr unsigned kSky = 0x9fc9ea;

}  // namespace

TEST_F(PeoplePhone, MatchesItsGoldenAndEveryoneShows) {
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(testutil::fixture("people_phone.json"), &err)) << err;
    step(30);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, testutil::fixture("golden/people_phone_1280x720.png")), "");
    // Eight people stand 1.2 apart from x = 1.2 on the ground at y = -2.8: each
    // shows its head (1.6 above the soles), its belly (1.0) and its shins (0.3),
    // and the sky shows between them at head height (but for the last one's rocket
    // launcher, which reaches over to its neighbour).
    for (int i = 0; i < 8; ++i) {
        const float x = 1.2f + 1.2f * float(i);
        for (float h : {1.6f, 1.0f, 0.3f})
            EXPECT_FALSE(near(at(img, x, -2.8f + h), rgb(kSky), 10)) << "person " << i << " at height " << h;
        if (i < 6) {
            EXPECT_TRUE(near(at(img, x + 0.6f, -2.8f + 1.6f), rgb(kSky), 10)) << "between " << i << " and " << i + 1;
        }
    }
}
