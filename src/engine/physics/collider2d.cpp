/*
 * Turns each kind of collider into Box2D-friendly pieces and answers questions about the fixtures
 * made from them. build_shape() maps the collider's local points through the given affine map and
 * hands polygons, circles or chains to a sink; shape_digest() condenses the fields that
 * build_shape() reads, so that a change to them can be noticed. The state made in join() links a
 * collider to its fixtures and host body, and the queries fall back to plain answers while it is
 * missing.
 */
#include "engine/physics/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/convex_pieces.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Pieces in host space, counter-clockwise whatever the mirroring.
void emit_convex(detail::ShapeSink& out, std::vector<Vec2> pts) {
    // A mirroring map turns a counter-clockwise outline clockwise, which shows as a negative area;
    // the sink wants counter-clockwise points.
    if (detail::twice_area(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (detail::usable_polygon(pts.data(), int(pts.size()))) out.polygon(pts.data(), int(pts.size()));
}

}  // namespace

// ---- the base -----------------------------------------------------------------------

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    // The world may already be gone when a collider is destroyed, hence the test of current() as
    // well.
    if (registered_)
        if (auto* w = detail::PhysicsWorld::current()) w->remove(this);
}

uint64_t Collider2D::digest(uint64_t h, const void* data, size_t n) { return detail::fnv_bytes(h, data, n); }

void Collider2D::join(detail::PhysicsWorld& w) {
    // The state is made anew on each join, before add() gets to see the collider, so nothing from
    // an earlier stay carries over.
    st_ = std::make_unique<detail::ColliderState>();
    w.add(this);
}

void Collider2D::leave(detail::PhysicsWorld& w) { w.remove(this); }

// Enabling it again before the next step still starts afresh.
void Collider2D::disabling() { st_->toggled = true; }

Rigidbody2D* Collider2D::attached_rigidbody() const {
    // With a host, the answer is the body the world has recorded, possibly none. Before that the
    // hierarchy is searched, starting at the collider's own object.
    if (st_ && st_->host) return st_->attached;
    for (Object* o = object(); o; o = o->parent())
        if (auto* rb = o->get_component<Rigidbody2D>()) return rb;  // skips ones being destroyed
    return nullptr;
}

int Collider2D::fixture_count() const { return st_ ? int(st_->fixtures.size()) : 0; }

Bounds2D Collider2D::bounds() const {
    Bounds2D b;
    // A collider without fixtures or a body gets a box of zero size at its object's position.
    if (!st_ || st_->fixtures.empty() || !st_->host || !st_->host->body) {
        Vec3 p = object()->position();
        b.min = b.max = Vec2(p.x, p.y);
        return b;
    }
    const b2Transform& X = st_->host->body->GetTransform();
    // The first box replaces the default one; merging with that would pull the world's origin into
    // the bounds.
    bool first = true;
    for (b2Fixture* f : st_->fixtures) {
        const b2Shape* s = f->GetShape();
        // Polygons and chains carry Box2D's skin; bounds are of the shape as drawn.
        float skin = s->GetType() == b2Shape::e_circle ? 0.0f : s->m_radius;
        // A chain has one child per segment; circles and polygons have a single one.
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, X, i);
            // With a skin of 0.01, a box from -0.5 to 0.5 arrives as -0.51 to 0.51 and is brought
            // back. A circle's m_radius is its real radius, so it is left in.
            Vec2 lo(a.lowerBound.x + skin, a.lowerBound.y + skin), hi(a.upperBound.x - skin, a.upperBound.y - skin);
            if (first) {
                b.min = lo;
                b.max = hi;
                first = false;
            } else {
                b.min = glm::min(b.min, lo);
                b.max = glm::max(b.max, hi);
            }
        }
    }
    return b;
}

bool Collider2D::overlap_point(Vec2 p) const {
    if (!st_) return false;
    // Box2D's chains have no inside, so an EdgeCollider2D never contains a point, not even as a
    // closed loop.
    for (b2Fixture* f : st_->fixtures)
        if (f->TestPoint(detail::to_b2(p))) return true;
    return false;
}

bool Collider2D::is_touching(const Collider2D& other) const {
    auto* w = detail::PhysicsWorld::current();
    return w && w->touching(*this, other);
}

// ---- shapes -------------------------------------------------------------------------

void BoxCollider2D::build_shape(detail::ShapeSink& out, const detail::Affine2& m) const {
    // A negative size counts as its positive value. The four corners are mapped one by one, so
    // rotation and uneven scale reach the shape.
    Vec2 h = glm::abs(size) * 0.5f;
    emit_convex(out, {m.apply(offset + Vec2(-h.x, -h.y)), m.apply(offset + Vec2(h.x, -h.y)),
                      m.apply(offset + Vec2(h.x, h.y)), m.apply(offset + Vec2(-h.x, h.y))});
}

// Must cover each field build_shape() reads, here and in the other shapes: one left out could
// change without the shape being rebuilt. Friction and the trigger flag do not alter the outline
// and stay out.
uint64_t BoxCollider2D::shape_digest() const { return digest(digest(detail::fnv_start(), offset), size); }

void CircleCollider2D::build_shape(detail::ShapeSink& out, const detail::Affine2& m) const {
    // The columns' lengths are the x and y scale, without sign. Scaled by (2, -3), a radius of 0.5
    // becomes 1.5, and the shape stays a circle.
    float scale = std::max(length(m.c0), length(m.c1));
    out.circle(m.apply(offset), std::fabs(radius) * scale);
}

uint64_t CircleCollider2D::shape_digest() const { return digest(digest(detail::fnv_start(), offset), radius); }

void CapsuleCollider2D::build_shape(detail::ShapeSink& out, const detail::Affine2& m) const {
    // Box2D has no capsule: two circles and the box between them.
    Vec2 s = glm::abs(size);
    bool vertical = s.y >= s.x;
    // The default size (0.5, 1) is vertical: r = 0.25 and half = 0.5 - 0.25 = 0.25, so the circle
    // centres lie 0.25 above and below the offset.
    float r = 0.5f * (vertical ? s.x : s.y);
    float half = 0.5f * (vertical ? s.y : s.x) - r;
    Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0), side = vertical ? Vec2(1, 0) : Vec2(0, 1);
    // The radius follows the scale across the capsule, the centres the scale along it. With x
    // scaled by 2, the default capsule's radius becomes 0.5 while its centres stay at +-0.25.
    float across = length(m.linear(side));
    float radius = r * across;
    Vec2 a = m.apply(offset - axis * half), b = m.apply(offset + axis * half);
    // Equal sides make half 0 and both centres the same point; the division by their distance
    // further down would then be by zero.
    if (length(b - a) < 0.005f) {
        out.circle(m.apply(offset), radius);
        return;
    }
    out.circle(a, radius);
    out.circle(b, radius);
    Vec2 d = (b - a) / length(b - a);
    Vec2 perp(-d.y * radius, d.x * radius);
    // For the default capsule, d = (0, 1) and perp = (-0.25, 0), giving (0.25, -0.25), (0.25,
    // 0.25), (-0.25, 0.25), (-0.25, -0.25).
    emit_convex(out, {a - perp, b - perp, b + perp, a + perp});
}

uint64_t CapsuleCollider2D::shape_digest() const { return digest(digest(detail::fnv_start(), offset), size); }

void PolygonCollider2D::build_shape(detail::ShapeSink& out, const detail::Affine2& m) const {
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) pts.push_back(m.apply(p + offset));
    // The limit of 8 is the sink's largest polygon. These pieces skip emit_convex(), so
    // convex_pieces() itself has to return them convex and counter-clockwise.
    for (auto& piece : detail::convex_pieces(pts, 8)) out.polygon(piece.data(), int(piece.size()));
}

uint64_t PolygonCollider2D::shape_digest() const {
    uint64_t h = digest(detail::fnv_start(), offset);
    return points.empty() ? h : digest(h, points.data(), points.size() * sizeof(Vec2));
}

void EdgeCollider2D::build_shape(detail::ShapeSink& out, const detail::Affine2& m) const {
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) pts.push_back(m.apply(p + offset));
    // Box2D chains need points further apart than its linear slop.
    pts = detail::clean_outline(pts, 0.006f, loop);
    if (pts.size() < 2) return;
    // A loop needs three points; if cleaning leaves two, they become an open line.
    out.chain(pts.data(), int(pts.size()), loop && pts.size() >= 3);
}

uint64_t EdgeCollider2D::shape_digest() const {
    // loop is part of the digest because the same points give a different chain when closed.
    uint64_t h = digest(digest(detail::fnv_start(), offset), &loop, sizeof loop);
    return points.empty() ? h : digest(h, points.data(), points.size() * sizeof(Vec2));
}

ENGINE_COMPONENT(Collider2D, is_trigger, offset, friction, bounciness, used_by_effector)
ENGINE_COMPONENT(BoxCollider2D, size)
ENGINE_COMPONENT_BASE(BoxCollider2D, Collider2D)
ENGINE_COMPONENT(CircleCollider2D, radius)
ENGINE_COMPONENT_BASE(CircleCollider2D, Collider2D)
ENGINE_COMPONENT(CapsuleCollider2D, size)
ENGINE_COMPONENT_BASE(CapsuleCollider2D, Collider2D)
ENGINE_COMPONENT(PolygonCollider2D, points)
ENGINE_COMPONENT_BASE(PolygonCollider2D, Collider2D)
ENGINE_COMPONENT(EdgeCollider2D, points, loop)
ENGINE_COMPONENT_BASE(EdgeCollider2D, Collider2D)

}  // namespace engine
