// Transform maths: the mirroring the rex relies on ((0, 180, -angle) faces left),
// Euler read-back, reparenting with the world pose kept.
#include "common/engine_fixture.hpp"

using namespace engine;

namespace {
// Checks that positions, angles and scales come out right under parents, mirroring, reparenting
// and copying. Each test loads a few posed objects and compares world and local values through
// expect_vec. Mirroring is done both by a half turn about y and by a negative scale.
class Transform : public EngineTest {};

// Angles are compared as plain numbers, so -30 and 330 count as different; the read-back test
// relies on that.
void expect_vec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST_F(Transform, MirroredParentPutsChildOnTheOtherSide) {
    load(R"([{"name": "p", "rotation": [0, 180, 0], "children": [{"name": "c", "position": [1, 0, 0]}]}])");
    expect_vec(find("p/c")->position(), {-1, 0, 0});
    // A z turn under the mirror turns the other way in world space.
    find("p/c")->set_local_euler({0, 0, 90});
    // The turn takes (1, 0, 0) to (0, 1, 0), the child's offset makes it (1, 1, 0), and the mirror
    // gives (-1, 1, 0).
    expect_vec(find("p/c")->transform_point({1, 0, 0}), {-1, 1, 0});
}

// One rotation has several triples: (0, 180, 30) and (180, 0, 210) are the same turn, yet each
// must read back in its own form. Angles are brought into one turn, so -30 reads 330 and 384 reads
// 24.
TEST_F(Transform, EulerReadsBackAsSetNotAsTheEquivalentTriple) {
    struct { Vec3 set; Vec3 read; } cases[] = {
        {{0, 180, 30}, {0, 180, 30}},
        {{0, 180, -30}, {0, 180, 330}},
        {{0, 0, 384}, {0, 0, 24}},
        {{0, 0, -90}, {0, 0, 270}},
        {{180, 0, 210}, {180, 0, 210}},
    };
    load(R"([{"name": "o"}, {"name": "p", "rotation": [0, 180, 0], "children": [{"name": "c"}]}])");
    for (auto& c : cases) {
        Object* o = find("o");
        o->set_local_euler(c.set);
        expect_vec(o->local_euler(), c.read);
        expect_vec(o->euler(), c.read);
        o->set_euler(c.set);
        expect_vec(o->euler(), c.read);
    }
    // World angles of a child under a mirrored parent keep the mirror's form.
    find("p/c")->set_local_euler({0, 0, 30});
    expect_vec(find("p/c")->euler(), {0, 180, 30});
    find("p/c")->set_euler({0, 180, 45});
    expect_vec(find("p/c")->local_euler(), {0, 0, 45});
}

TEST_F(Transform, ReparentKeepsTheWorldPose) {
    load(R"([{"name": "a", "position": [5, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1]},
              {"name": "b", "position": [1, 1, 0], "rotation": [0, 180, 10], "scale": [-1, 1, 1]}])");
    Object* b = find("b");
    // Taken before the move, because set_parent has to rewrite the local values to hold the world
    // pose.
    Vec3 wp = b->position(), we = b->euler(), ws = b->lossy_scale();
    b->set_parent(find("a"));
    EXPECT_EQ(b->parent(), find("a"));
    expect_vec(b->position(), wp);
    expect_vec(b->euler(), we);
    expect_vec(b->lossy_scale(), ws);
    // Back to the root keeps it too.
    b->set_parent(nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    expect_vec(b->position(), wp);
    expect_vec(b->lossy_scale(), ws);
}

TEST_F(Transform, PointAndDirectionConversions) {
    load(R"([{"name": "a", "position": [3, 0, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1]}])");
    Object* a = find("a");
    // Scale, turn, then shift: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (3, 2, 0).
    expect_vec(a->transform_point({1, 0, 0}), {3, 2, 0});
    expect_vec(a->inverse_transform_point({3, 2, 0}), {1, 0, 0});
    // A direction takes the turn alone, without the factor 2 or the offset.
    expect_vec(a->transform_direction({1, 0, 0}), {0, 1, 0});
    expect_vec(a->inverse_transform_direction({0, 1, 0}), {1, 0, 0});
    expect_vec(a->right(), {0, 1, 0});
}

TEST_F(Transform, NegativeWorldScaleSurvivesCopying) {
    load(R"([{"name": "p", "scale": [-1, 1, 1], "children": [{"name": "c", "position": [2, 0, 0], "scale": [1, -2, 1]}]}])");
    Object* copy = eng->instantiate(*find("p"));
    expect_vec(copy->lossy_scale(), {-1, 1, 1});
    // Scales multiply down the chain: -1 * 1 in x and 1 * -2 in y.
    expect_vec(copy->child("c")->lossy_scale(), {-1, -2, 1});
    expect_vec(copy->child("c")->position(), {-2, 0, 0});
    // The given pose is a world pose. The copy has no parent, so it keeps c's own scale without
    // the -1 of p.
    Object* placed = eng->instantiate(*find("p/c"), {4, 4, 0}, {0, 180, 0}, nullptr);
    expect_vec(placed->position(), {4, 4, 0});
    expect_vec(placed->euler(), {0, 180, 0});
    expect_vec(placed->local_scale(), {1, -2, 1});
}
