// Ray casts, point queries, layers and the collision matrix, debug lines,
// and what a scene change does to the world.
#include <cmath>

#include "engine/core/debug_draw.hpp"
#include "engine/core/project.hpp"
#include "engine/physics/collision_matrix.hpp"
#include "physics_scene.hpp"

using namespace engine;
using ps::obj;
using Strings = std::vector<std::string>;

namespace {
class Queries : public PhysicsTest {};
}  // namespace

// The boxes are 1 wide and centred at x = 2, 4 and 6, so a ray from the origin along +x meets
// their near faces at 1.5, 3.5 and 5.5. The cases remove one candidate after another, by trigger
// flag, mask or length, and the next nearest must then be reported.
TEST_F(Queries, RaycastFindsTheClosestHitOfTheLayersAsked) {
    load(ps::list({obj("mist", {2, 0}, {ps::box({1, 2}, true)}, "\"layer\": \"objekt\""),
                   obj("floor", {4, 0}, {ps::box({1, 2})}, "\"layer\": \"poda\""),
                   obj("wall", {6, 0}, {ps::rb("kinematic"), ps::box({1, 2})})}));
    struct Case {
        const char* what;
        float distance;
        unsigned mask;
        bool triggers;
        const char* hit;  // object name, or "" for none
        float at;         // distance of the hit
    };
    // Clearing one bit from the full mask leaves the other layers in, so the ray passes through
    // the floor and goes on to the wall.
    const unsigned no_poda = physics::kAllLayers & ~physics::layer_mask({"poda"});
    const Case cases[] = {
        {"everything", physics::kUnlimited, physics::kAllLayers, true, "mist", 1.5f},
        {"triggers left out", physics::kUnlimited, physics::kAllLayers, false, "floor", 3.5f},
        {"ground layer left out", physics::kUnlimited, no_poda, false, "wall", 5.5f},
        {"too short", 3.0f, physics::kAllLayers, false, "", 0},
        {"only the trigger's layer", 10, physics::layer_mask({"objekt"}), true, "mist", 1.5f},
        {"a layer nothing is on", 10, physics::layer_mask({"strela"}), true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D h = physics::raycast({0, 0}, {1, 0}, c.distance, c.mask, c.triggers);
        // An empty name marks a case that expects a miss; the remaining checks read fields that
        // only mean something for a hit.
        if (!*c.hit) {
            EXPECT_FALSE(h);
            continue;
        }
        // A fatal check, because the next line goes through h.object(), which needs a hit.
        ASSERT_TRUE(h);
        EXPECT_EQ(h.object()->name(), c.hit);
        EXPECT_NEAR(h.distance, c.at, 0.02f);
        EXPECT_NEAR(h.point.x, c.at, 0.02f);
        // The normal points out of the face that was hit, back towards the ray's origin, hence -1
        // for a ray going along +x.
        EXPECT_NEAR(h.normal.x, -1, 1e-4f);
    }
    // Only the wall was given a rigidbody. With the trigger and the floor's layer left out, the
    // hit must lead to that very body.
    EXPECT_EQ(physics::raycast({0, 0}, {1, 0}, 10, no_poda, false).rigidbody(), body("wall"));
}

TEST_F(Queries, ZeroLengthRayIsAPointQuery) {
    // btn02 covers x 2 to 4 and y -3 to -1, while the ground is a strip from y = -2.5 to -1.5 that
    // runs behind both buttons. Points on a button can therefore lie on the ground as well, and
    // the layer mask decides which colliders count.
    load(ps::list({obj("btn01", {-3, -2}, {ps::circle(1)}, "\"layer\": \"ovladanie\""),
                   obj("btn02", {3, -2}, {ps::box({2, 2})}, "\"layer\": \"ovladanie\""),
                   obj("ground", {0, -2}, {ps::box({20, 1})}),
                   obj("line", {0, 0}, {ps::comp("EdgeCollider2D")}, "\"layer\": \"ovladanie\"")}));
    unsigned touch = physics::layer_mask({"ovladanie"});
    auto at = [&](Vec2 p) {
        // Direction and distance are both zero, so there is no path to sweep: only colliders that
        // contain the point itself can answer.
        RaycastHit2D h = physics::raycast(p, {0, 0}, 0, touch);
        return h ? h.object()->name() : std::string();
    };
    EXPECT_EQ(at({-3.5f, -2.5f}), "btn01");
    EXPECT_EQ(at({3.9f, -1.1f}), "btn02");
    EXPECT_EQ(at({0, -2}), "");      // only the ground is there
    EXPECT_EQ(at({0, 0}), "");       // lines hold no points
    EXPECT_EQ(at({-1.9f, -1}), "");  // just outside the circle
    // No mask is passed here, so the ground that the masked query skipped at this same point is
    // now found.
    EXPECT_EQ(physics::overlap_point({0, -2})->object()->name(), "ground");
    // The point is inside btn02 and also inside the ground strip behind it, which makes two.
    EXPECT_EQ(physics::overlap_point_all({3, -2}).size(), 2u);
    // A ray that starts inside a collider hits it at once.
    RaycastHit2D h = physics::raycast({3, -2}, {0, 1}, 10, touch);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.object()->name(), "btn02");
    // The start point is the hit point, so the distance is exactly 0 and not the distance to the
    // far side of the box.
    EXPECT_EQ(h.distance, 0);
}

TEST_F(Queries, QueriesSeeCollidersMadeSinceTheLastStep) {
    load(ps::list({ps::ground()}));
    // Stepping first means the world is already running when the new object appears.
    step(1);
    Object* o = eng->create_object("new");
    o->set_position(Vec3(0, 5, 0));
    // No step comes between adding the collider and the ray, so the query itself has to take in
    // pending changes. The box at y = 5 lies between the ray's start at y = 10 and the ground, so
    // it must be hit first.
    o->add_component<BoxCollider2D>();
    RaycastHit2D h = physics::raycast({0, 10}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.object(), o);
    // Disabling must show just as quickly: without a step, the same ray now passes the box and
    // reaches the ground.
    o->get_component<BoxCollider2D>()->set_enabled(false);
    EXPECT_EQ(physics::raycast({0, 10}, {0, -1}).object()->name(), "ground");
}

TEST_F(Queries, LayerChangesTakeEffectAtOnce) {
    load(ps::list({ps::ground(),
                   obj("box", {0, 0.5f}, {ps::rb(), ps::box({1, 1}), ps::logger("box")}, "\"layer\": \"objekt\"")}));
    int objekt = project().layer_index("objekt"), shard = project().layer_index("crepina");
    int ground_layer = find("ground")->layer();
    // Only the pair of crepina and the ground's layer is switched off. The box starts on objekt,
    // which still collides, so it rests on the ground until its layer changes.
    physics::set_layers_collide(shard, ground_layer, false);
    step(10);
    // Ten steps of resting contact give one enter line: it is not repeated while the contact
    // lasts.
    ASSERT_EQ(lines("box"), Strings{"box:collision_enter:ground"});
    EXPECT_TRUE(physics::layers_collide(objekt, ground_layer));
    EXPECT_FALSE(physics::layers_collide(shard, ground_layer));
    // Queries read the layer as it is now.
    find("box")->set_layer(std::string_view("crepina"));
    // Still no step since the layer change, so both rays depend on the query reading the object's
    // current layer.
    EXPECT_FALSE(physics::raycast({0, 5}, {0, -1}, 10, physics::layer_mask({"objekt"})));
    EXPECT_TRUE(physics::raycast({0, 5}, {0, -1}, 10, physics::layer_mask({"crepina"})));
    // One step is enough for the old contact to be dropped and reported as an exit.
    step(1);
    EXPECT_EQ(lines("box"), (Strings{"box:collision_enter:ground", "box:collision_exit:ground"}));
    step(30);
    // The centre started at 0.5, so below -0.5 the box has sunk by more than its own height:
    // nothing holds it up any more.
    EXPECT_LT(pos("box").y, -0.5f);
}

TEST_F(Queries, CollisionMatrixFile) {
    ProjectSettings p;
    // The position in this list is the layer's index, which the numeric checks below use: rex is
    // 2, ovladanie 3, crepina 4.
    p.layers = {"Default", "poda", "rex", "ovladanie", "crepina"};
    // Valid and broken entries are mixed on purpose. The underscore key must pass without an
    // error, "hmla" is not a known layer, and ["poda"] is a pair with one name short.
    p.raw = nlohmann::json::parse(R"({
        "physics": {"gravity": [0, -20], "velocity_iterations": 10},
        "collision_matrix": {
            "_about": "comments are allowed",
            "ignore": [["ovladanie", "*"], ["crepina", "crepina"], ["rex", "hmla"], ["poda"]],
            "collide": [["ovladanie", "ovladanie"]],
            "nonsense": 1
        }})");
    uint32_t m[32];
    Vec2 g{0, 0};
    // These starting values act as defaults: the JSON sets velocity_iterations, so vi goes from 8
    // to 10, but it has no position setting, so pi must stay 3.
    int vi = 8, pi = 3;
    auto errors = detail::parse_physics_settings(p, "project.json", m, g, vi, pi);
    EXPECT_EQ(errors,
              (Strings{"project.json: /collision_matrix/nonsense: unknown key (expected \"ignore\" or \"collide\")",
                       "project.json: /collision_matrix/ignore/2/1: unknown layer 'hmla'",
                       "project.json: /collision_matrix/ignore/3: expected [layer, layer]"}));
    // Row a of the matrix is a bit mask in which bit b says whether layers a and b collide.
    auto collide = [&](int a, int b) { return ((m[a] >> b) & 1u) != 0; };
    EXPECT_FALSE(collide(3, 0));
    EXPECT_FALSE(collide(0, 3));
    EXPECT_FALSE(collide(3, 2));
    // "ignore" with "*" turned layer 3 off against everything, itself included; the "collide"
    // entry then turns that one pair back on.
    EXPECT_TRUE(collide(3, 3));
    EXPECT_FALSE(collide(4, 4));
    EXPECT_TRUE(collide(4, 1));
    EXPECT_TRUE(collide(2, 1));  // the bad entry changed nothing
    EXPECT_EQ(g, Vec2(0, -20));
    EXPECT_EQ(vi, 10);
    EXPECT_EQ(pi, 3);

    // The game's own settings load cleanly.
    EXPECT_EQ(detail::parse_physics_settings(project(), "assets/project.json", m, g, vi, pi), Strings{});
    // The second parse refilled m, so the indices now come from the project's own layer list and
    // not from p.
    EXPECT_FALSE(collide(project().layer_index("ovladanie"), project().layer_index("rex")));
}

TEST_F(Queries, DebugLinesForEveryCollider) {
    load(ps::list({ps::ground(), obj("box", {0, 3}, {ps::rb(), ps::box({1, 1})}),
                   obj("ball", {3, 3}, {ps::rb(), ps::circle(0.5f, true)}),
                   obj("line", {0, 6}, {ps::comp("EdgeCollider2D", "\"points\": [[0,0],[1,0],[2,1]]")})}));
    debug_draw::clear();
    step(1);
    // While drawing is disabled a step must gather nothing, so the count below comes from a single
    // step.
    EXPECT_TRUE(debug_draw::lines().empty());
    debug_draw::set_enabled(true);
    step(1);
    // Two boxes of 4 sides, a 16-sided circle and its spoke, a line of 2 segments.
    EXPECT_EQ(debug_draw::lines().size(), 4u + 4u + 17u + 2u);
    bool found = false;
    // Looks for the first segment of the edge, from (0, 6) to (1, 6). Its points are given
    // relative to an object at y = 6, so a match shows that lines are stored in world coordinates.
    for (auto& l : debug_draw::lines())
        if (std::fabs(l.a.y - 6) < 1e-4f && std::fabs(l.b.x - 1) < 1e-4f) found = true;
    EXPECT_TRUE(found);
    // The debug line state is global and outlives the test, so it is switched off and emptied
    // here.
    debug_draw::set_enabled(false);
    debug_draw::clear();
}

TEST_F(Queries, SceneChangeDropsTheOldWorldQuietly) {
    load(ps::list({ps::ground(40, ps::logger("ground")),
                   obj("box", {0, 0.5f}, {ps::rb(), ps::box({1, 1}), ps::logger("box")})}),
         "first");
    step(10);
    // Drops the lines logged while the box settled, so that anything found later was caused by the
    // scene change.
    log().clear();
    // A persistent body carries on in the next scene's world.
    Object* keeper = eng->create_object("keeper");
    keeper->set_position(Vec3(-10, 20, 0));
    // Without gravity the velocity stays constant, which makes the final position easy to work
    // out.
    keeper->add_component<Rigidbody2D>()->gravity_scale = 0;
    keeper->add_component<BoxCollider2D>();
    eng->dont_destroy_on_load(keeper);
    step(1);
    keeper->get_component<Rigidbody2D>()->set_velocity({0, -6});
    step(1);
    load(ps::list({obj("other", {20, 0}, {ps::box({1, 1})})}), "second");
    // The box was resting on the ground when the scene was replaced, yet tearing down that contact
    // must not send exit messages.
    EXPECT_EQ(log(), Strings{});
    EXPECT_FALSE(physics::raycast({0, 5}, {0, -1}, 10));
    EXPECT_TRUE(physics::raycast({20, 5}, {0, -1}, 10));
    step(10);
    EXPECT_NEAR(keeper->get_component<Rigidbody2D>()->velocity().y, -6, 1e-4f);
    // At -6 units a second and 60 steps a second the keeper falls 0.1 a step. One step before the
    // load and ten after it make 11, so y = 20 - 1.1 = 18.9; a body reset by the load would miss
    // this.
    EXPECT_NEAR(keeper->position().y, 20 - 11 * 0.1f, 1e-3f);
    EXPECT_TRUE(physics::raycast({-10, 30}, {0, -1}, 20));
}
