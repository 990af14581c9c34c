// Hints: the place hint fades once the rex is near (in x and in y); the
// vehicle hint fades once its part is gone, or at once when the part is on
// something that is no vehicle.
#include <gtest/gtest.h>

#include "engine/ui/text.hpp"
#include "level/helper_destroy_skript.hpp"
#include "level/helper_skript.hpp"
#include "level/level_test_util.hpp"

namespace {

// Loads a level with one or two hint prefabs beside a rex or a plain parent object, lets frames
// pass, and reads how far the hint has got. A hint is followed through three signs in order:
// fadujem turns true, the alpha of its textik child falls, and the hint object goes inactive.
// text_alpha reads the middle one, so the hint must still exist when it is called.
class Hints : public LevelTest {
public:
    float text_alpha(const std::string& hint) {
        return find(hint + "/textik")->get_component<engine::WorldText>()->color.a;
    }
};

}  // namespace

// Frames after the trigger: 1 + 27 = 28 still shows full alpha, 36 more (64) is in mid-fade, and
// 36 more (100) has the hint inactive.
TEST_F(Hints, APlaceHintFadesOnceTheRexIsNearAndThenGoes) {
    load_level("level002", R"({"name": "trex", "position": [0, 0, 0]},
        {"prefab": "level/helper", "name": "helper", "position": [6, 0, 0]})");
    seconds(1);
    EXPECT_FALSE(find("helper")->get_component<helper_skript>()->fadujem) << "6 units away";
    // The gap is now 4 in x but 6 in y, so being near along one axis must not start the fade.
    find("trex")->set_position({2, 6, 0});  // near in x, not in y
    seconds(0.5);
    EXPECT_FALSE(find("helper")->get_component<helper_skript>()->fadujem);
    // Only y changes here, from 6 to 0, so the start of the fade is down to that axis.
    find("trex")->set_position({2, 0, 0});
    step(1);
    ASSERT_TRUE(find("helper")->get_component<helper_skript>()->fadujem);
    seconds(0.45);
    EXPECT_FLOAT_EQ(text_alpha("helper"), 1) << "half a second before it starts";
    seconds(0.6);
    EXPECT_GT(text_alpha("helper"), 0.2f);
    EXPECT_LT(text_alpha("helper"), 0.8f);
    EXPECT_TRUE(active("helper"));
    seconds(0.6);
    EXPECT_FALSE(active("helper"));
}

TEST_F(Hints, AVehicleHintWhosePartIsDestroyedFadesAtOnce) {
    load_level("level002", R"({"name": "vozidlo", "children": [{"name": "koleso"}]},
        {"prefab": "level/helper_destroy", "name": "helper", "position": [6, 0, 0],
         "components": [{"type": "helper_destroy_skript", "fields": {"target_destroy": "@vozidlo/koleso"}}]})");
    seconds(0.5);
    auto* h = find("helper")->get_component<helper_destroy_skript>();
    EXPECT_TRUE(h->target_destroy_urceny);
    EXPECT_TRUE(h->fadujem) << "a part of something that is no vehicle never gets hurt: the hint goes";
}

// The second hint names no target_destroy, and it must still be there after the time in which the
// first one has faded and gone.
TEST_F(Hints, AVehicleHintFadesWhenItsPartIsGoneAndOneWithoutATargetWaits) {
    load_level("level002", R"({"name": "vozidlo", "children": [{"name": "koleso"}]},
        {"prefab": "level/helper_destroy", "name": "helper", "position": [6, 0, 0],
         "components": [{"type": "helper_destroy_skript", "fields": {"target_destroy": "@vozidlo/koleso"}}]},
        {"prefab": "level/helper_destroy", "name": "bez_ciela", "position": [9, 0, 0]})");
    engine::destroy(find("vozidlo/koleso"));
    step(1);
    EXPECT_TRUE(find("helper")->get_component<helper_destroy_skript>()->fadujem);
    seconds(1.6);
    EXPECT_FALSE(active("helper"));
    EXPECT_FALSE(find("bez_ciela")->get_component<helper_destroy_skript>()->fadujem);
    EXPECT_TRUE(active("bez_ciela"));
}
