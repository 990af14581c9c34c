// Contact callbacks reach disabled components too: the game's scripts count
// on hearing contacts on components they switch off.
#include "common/engine_fixture.hpp"
#include "support/physics_fixtures.hpp"

using namespace engine;

namespace {
class DisabledContacts : public EngineTest {};
}  // namespace

TEST_F(DisabledContacts, ContactsReachDisabledComponents) {
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(testutil::fixture("contacts_disabled.json"), &err)) << err;
    auto* box = find("box")->get_component<fixture::test_contact_log>();
    auto* zone = find("zone")->get_component<fixture::test_contact_log>();
    ASSERT_TRUE(box && zone);
    step(120);  // through the zone and onto the ground
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(zone->enabled());
    auto has = [&](const std::string& line) {
        return std::find(log().begin(), log().end(), line) != log().end();
    };
    EXPECT_TRUE(has("box:trigger_enter:zone"));
    EXPECT_TRUE(has("zone:trigger_enter:box"));
    EXPECT_TRUE(has("box:trigger_exit:zone"));
    EXPECT_TRUE(has("zone:trigger_exit:box"));
    EXPECT_TRUE(has("box:collision_enter:ground"));
    EXPECT_EQ(box->enters, 2);  // the zone, then the ground
    EXPECT_EQ(zone->enters, 1);
}
