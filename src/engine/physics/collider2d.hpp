#pragma once
// Colliders: the shapes of the 2D physics world.
//
// Guarantees:
// - A collider belongs to its attached rigid body: the nearest Rigidbody2D on
//   its object or up the hierarchy; with none it is static scenery.
// - Its shape is built from its own object's transform relative to the body's
//   object, so scale, rotation and mirroring (rotation y = 180, negative x
//   scale) apply. A collider object that moves relative to its body (an
//   animated bone, a detector placed every step) follows it every step; its
//   contacts carry on without end/begin events while it keeps touching.
// - Shapes that Box2D lacks or limits (capsules, polygons with more than 8
//   vertices or concave outlines, two-sided chains) are made of several Box2D
//   fixtures and still count as one collider: one begin, one end.
// - Triggers see everything that moves and every other trigger that moves or
//   is touched by something moving; src/engine/physics/README.md has the table.
// - The physics layer and tag are those of its own object, read live: a layer
//   change takes effect at the next step.
// - Fields are read every step; disabling the component, deactivating or
//   destroying its object ends its contacts (end callbacks to the other side),
//   and enabling it again detects its contacts afresh.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/contact2d.hpp"

namespace engine {

namespace detail {
struct ColliderState;
class PhysicsWorld;
// Receives the convex pieces of a collider, in its host body's frame.
struct ShapeSink {
    virtual ~ShapeSink() = default;
    virtual void polygon(const Vec2* pts, int n) = 0;  // convex, counter-clockwise, 3..8 points
    virtual void circle(Vec2 centre, float radius) = 0;
    virtual void chain(const Vec2* pts, int n, bool loop) = 0;  // two-sided outline
};
// 2D affine map: p' = m * p + t.
struct Affine2 {
    Vec2 c0{1, 0}, c1{0, 1}, t{0, 0};  // columns of m, translation
    Vec2 apply(Vec2 p) const { return c0 * p.x + c1 * p.y + t; }
    Vec2 linear(Vec2 v) const { return c0 * v.x + c1 * v.y; }
    float det() const { return c0.x * c1.y - c1.x * c0.y; }
};
}  // namespace detail

class Rigidbody2D;
class PlatformEffector2D;

struct Bounds2D {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
};

class Collider2D : public Component {
public:
    bool is_trigger = false;
    Vec2 offset{0, 0};  // in the collider object's local space
    float friction = 0.4f;
    float bounciness = 0;
    bool used_by_effector = false;  // a PlatformEffector2D on this object acts on it

    Collider2D();
    ~Collider2D() override;

    // The nearest rigid body up the hierarchy (none for static colliders).
    Rigidbody2D* attached_rigidbody() const;
    // World-space box around the shape as physics has it (empty when the
    // collider is not in the world).
    Bounds2D bounds() const;
    bool overlap_point(Vec2 world_point) const;
    // Touching now (as of the last step).
    bool is_touching(const Collider2D& other) const;
    // Box2D fixtures this collider is made of (0 while it is not in the world).
    int fixture_count() const;
    bool in_world() const { return fixture_count() > 0; }

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

protected:
    // The shape in the collider object's local space mapped by `to_host`.
    virtual void build_shape(detail::ShapeSink& out, const detail::Affine2& to_host) const = 0;
    // A digest of the fields that make the shape; a change rebuilds it.
    virtual uint64_t shape_digest() const = 0;
    static uint64_t digest(uint64_t h, const void* data, size_t n);
    static uint64_t digest(uint64_t h, float v) { return digest(h, &v, sizeof v); }
    static uint64_t digest(uint64_t h, Vec2 v) { return digest(digest(h, v.x), v.y); }

private:
    friend class detail::PhysicsWorld;
    std::unique_ptr<detail::ColliderState> st_;
    bool registered_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    void build_shape(detail::ShapeSink& out, const detail::Affine2& to_host) const override;
    uint64_t shape_digest() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // scaled by the larger of the object's x and y scale

protected:
    void build_shape(detail::ShapeSink& out, const detail::Affine2& to_host) const override;
    uint64_t shape_digest() const override;
};

// A box with round ends along its longer side.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size{0.5f, 1};

protected:
    void build_shape(detail::ShapeSink& out, const detail::Affine2& to_host) const override;
    uint64_t shape_digest() const override;
};

// Any simple outline, convex or not, of any number of points.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    void build_shape(detail::ShapeSink& out, const detail::Affine2& to_host) const override;
    uint64_t shape_digest() const override;
};

// A line through the points, solid from both sides (or a closed loop).
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    bool loop = false;

protected:
    void build_shape(detail::ShapeSink& out, const detail::Affine2& to_host) const override;
    uint64_t shape_digest() const override;
};

}  // namespace engine
