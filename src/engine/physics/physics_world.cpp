/*
 * Keeps a Box2D world in line with the engine's components. Registering a component lists it and
 * raises dirty flags; flush() then builds, patches or tears down bodies, fixtures and joints until
 * they match. A step flushes, applies forces and move targets, runs Box2D, writes poses back,
 * brings triggers along and then delivers events. Box2D's begin and end callbacks merely record
 * touches in pairs; game callbacks run later from dispatch(), or at once when a collider is
 * removed. A collider's registration number (seq) names its pairs and breaks ties, so results do
 * not depend on Box2D's internal order.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/debug_draw.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/physics/collision_matrix.hpp"

namespace engine::detail {

namespace {

// The world that components join when they wake. It is not owned here.
PhysicsWorld* g_current = nullptr;

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = 180.0f / kPi;

// Maps radians into the half turn on either side of 0. fmod keeps the sign of its input, so a
// negative remainder is lifted by a full turn: 3.5 becomes about -2.78, and -3.5 about 2.78.
float wrap_pi(float a) {
    a = std::fmod(a + kPi, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a - kPi;
}

// The same for degrees: 190 gives 370 mod 360 = 10, then -170.
float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// The tolerance is absolute, not relative to the size of the values. A NaN fails its comparison,
// so it counts as a change.
bool near(const Affine2& a, const Affine2& b, float eps) {
    return std::fabs(a.c0.x - b.c0.x) < eps && std::fabs(a.c0.y - b.c0.y) < eps && std::fabs(a.c1.x - b.c1.x) < eps &&
           std::fabs(a.c1.y - b.c1.y) < eps && std::fabs(a.t.x - b.t.x) < eps && std::fabs(a.t.y - b.t.y) < eps;
}

// A key that does not depend on argument order: the smaller seq goes in the high 32 bits, the
// larger in the low 32. Colliders 7 and 3 give (3 << 32) | 7 either way round. Keys stay unique as
// long as seq fits in 32 bits.
uint64_t pair_key(const Collider2D* x, const Collider2D* y) {
    uint64_t a = PhysicsWorld::state(x)->seq, b = PhysicsWorld::state(y)->seq;
    if (a > b) std::swap(a, b);
    return (a << 32) | b;
}

b2BodyType b2_type(BodyType t) {
    switch (t) {
        case BodyType::kinematic:
            return b2_kinematicBody;
        case BodyType::static_body:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// The numbers feed ShouldCollide(): a solid contact needs a 2 on one side, a trigger contact
// anything but 0 on one side.
int kind_of(BodyType t) { return t == BodyType::dynamic ? 2 : t == BodyType::kinematic ? 1 : 0; }

// Creates the fixtures of one collider on its host body.
struct FixtureSink : ShapeSink {
    b2Body* body;
    b2FixtureDef def;
    std::vector<b2Fixture*>* out;

    // CreateFixture clones the shape, so the caller's local shape, and the pointer to it in `def`,
    // need to last no longer than this call.
    void add(const b2Shape& s) {
        def.shape = &s;
        out->push_back(body->CreateFixture(&def));
    }
    // `n` has to lie between 3 and b2_maxPolygonVertices, the size of the local array. Set() takes
    // the convex hull of the points.
    void polygon(const Vec2* pts, int n) override {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < n; ++i) v[i] = to_b2(pts[i]);
        b2PolygonShape s;
        s.Set(v, n);
        add(s);
    }
    void circle(Vec2 c, float r) override {
        // A circle scaled to almost nothing gets no fixture. Written as !(r > ...), the test also
        // turns down NaN.
        if (!(r > 0.001f) || !std::isfinite(r)) return;
        b2CircleShape s;
        s.m_p = to_b2(c);
        s.m_radius = r;
        add(s);
    }
    void chain(const Vec2* pts, int n, bool loop) override {
        // Box2D chains are one-sided; a second chain running back makes the
        // line solid from both sides and keeps smooth sliding over its joints.
        std::vector<b2Vec2> v;
        for (int i = 0; i < n; ++i) v.push_back(to_b2(pts[i]));
        for (int pass = 0; pass < 2; ++pass) {
            b2ChainShape s;
            // A closed loop needs three points; with fewer, the line is built as an open chain.
            if (loop && n >= 3) {
                s.CreateLoop(v.data(), int(v.size()));
            } else {
                // Ghost points beyond both ends, mirrored from the end segments, make the line act
                // as if it ran straight on: (0,0), (1,0) give (-1,0) before and (2,0) after. This
                // reads two points, so an open chain needs at least that many.
                b2Vec2 prev = v[0] + (v[0] - v[1]);
                b2Vec2 next = v[v.size() - 1] + (v[v.size() - 1] - v[v.size() - 2]);
                s.CreateChain(v.data(), int(v.size()), prev, next);
            }
            add(s);
            std::reverse(v.begin(), v.end());
        }
    }
};

}  // namespace

PhysicsWorld* PhysicsWorld::current() { return g_current; }
void PhysicsWorld::set_current(PhysicsWorld* w) { g_current = w; }

ColliderState* PhysicsWorld::state(const Collider2D* c) { return c->st_.get(); }
BodyNode* PhysicsWorld::node(const Rigidbody2D* rb) { return rb->node_.get(); }
JointState* PhysicsWorld::state(const Joint2D* j) { return j->st_.get(); }

// ---- construction ------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    // Until the project settings are read, each layer meets all layers.
    for (auto& m : matrix_) m = 0xffffffffu;
    // The Box2D world has to exist before load_settings(), which hands it the gravity.
    new_world();
    load_settings();
}

// Replaces the Box2D world. The old one's listeners are cut first, so its destruction reports
// nothing back. Components must hold no pointers into it by then; drop_scene() tears everything
// down before it calls this.
void PhysicsWorld::new_world() {
    if (world_) {
        world_->SetContactListener(nullptr);
        world_->SetDestructionListener(nullptr);
    }
    world_ = std::make_unique<b2World>(to_b2(gravity_));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    // A static body without fixtures at the origin, the fixed end for update_freeze(). Since it is
    // neither moved nor turned, world positions serve directly as its local anchors.
    b2BodyDef gd;
    ground_ = world_->CreateBody(&gd);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (none normally) must not touch it.
    for (auto* rb : bodies_)
        if (rb) {
            rb->node_->body = nullptr;
            // With the flag off, the component's later on_disable() and on_destroy() pass the
            // world by.
            rb->registered_ = false;
        }
    for (auto* c : colliders_)
        if (c) {
            c->st_->fixtures.clear();
            c->st_->own.body = nullptr;
            c->st_->host = nullptr;
            c->registered_ = false;
        }
    for (auto* j : joints_)
        if (j) {
            j->st_->joint = nullptr;
            j->registered_ = false;
        }
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
}

void PhysicsWorld::load_settings() {
    const ProjectSettings& ps = project();
    const std::string file = assets_dir() + "/project.json";
    for (const auto& e :
         parse_physics_settings(ps, file, matrix_, gravity_, velocity_iterations_, position_iterations_))
        log::error(e);
    // The Box2D world was made with the gravity from before the parse, so the new value is handed
    // over here.
    world_->SetGravity(to_b2(gravity_));
}

// ---- registration ------------------------------------------------------------

void PhysicsWorld::add(Rigidbody2D* rb) {
    bodies_.push_back(rb);
    rb->registered_ = true;
    rb->node_->rb = rb;
    rb->node_->obj = rb->object();
    // A new epoch voids the cached collider-to-body chains, since this body may now be the nearest
    // one above some collider.
    ++epoch_;
    order_dirty_ = dirty_ = true;
}

void PhysicsWorld::add(Collider2D* c) {
    colliders_.push_back(c);
    c->registered_ = true;
    // The number grows with each registration, so a lower seq means an older collider. Pair sides,
    // point queries and ties between ray hits go by it.
    c->st_->seq = next_seq_++;
    dirty_ = true;
}

void PhysicsWorld::add(Joint2D* j) {
    joints_.push_back(j);
    j->registered_ = true;
    dirty_ = true;
}

void PhysicsWorld::add(ConstantForce2D* f) { forces_.push_back(f); }

void PhysicsWorld::remove(Rigidbody2D* rb) {
    if (!rb->registered_) return;
    // While ending_ is above zero, EndContact() marks the pair force_end. The touch cut off by
    // this teardown is then reported as an exit, even if the two touch again before the next
    // dispatch.
    ++ending_;
    teardown_body(*rb);
    --ending_;
    // The entry is nulled rather than erased, so the positions of the others hold for a loop that
    // is under way. compact() closes the gaps in a later flush.
    std::replace(bodies_.begin(), bodies_.end(), rb, static_cast<Rigidbody2D*>(nullptr));
    std::replace(order_.begin(), order_.end(), rb, static_cast<Rigidbody2D*>(nullptr));
    rb->registered_ = false;
    ++epoch_;
    need_compact_ = dirty_ = true;
}

void PhysicsWorld::remove(Collider2D* c) {
    if (!c->registered_) return;
    ++ending_;
    teardown_collider(*c);
    --ending_;
    // This runs game callbacks on the other side. The fixtures are already out of Box2D by then,
    // so a query made from a callback no longer finds this collider.
    end_pairs_now(*c);
    uint64_t seq = c->st_->seq;
    // Ignore marks are stored by pair key, so this collider's number may sit in either half.
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        if ((*it >> 32) == seq || (*it & 0xffffffffu) == seq)
            it = ignored_.erase(it);
        else
            ++it;
    }
    std::replace(colliders_.begin(), colliders_.end(), c, static_cast<Collider2D*>(nullptr));
    c->registered_ = false;
    need_compact_ = dirty_ = true;
}

void PhysicsWorld::remove(Joint2D* j) {
    if (!j->registered_) return;
    teardown_joint(*j);
    std::replace(joints_.begin(), joints_.end(), j, static_cast<Joint2D*>(nullptr));
    j->registered_ = false;
    // dirty_ stays as it is: a joint that left gives queries nothing to build, so its gap waits
    // for the next flush that has work.
    need_compact_ = true;
}

void PhysicsWorld::remove(ConstantForce2D* f) {
    std::replace(forces_.begin(), forces_.end(), f, static_cast<ConstantForce2D*>(nullptr));
    need_compact_ = true;
}

// Drops the nulls left by remove() and drop_scene(). The rest keep their order, which is also the
// order in which flush() builds things.
void PhysicsWorld::compact() {
    need_compact_ = false;
    auto drop = [](auto& v) { v.erase(std::remove(v.begin(), v.end(), nullptr), v.end()); };
    drop(bodies_);
    drop(order_);
    drop(colliders_);
    drop(joints_);
    drop(forces_);
}

// ---- the step ----------------------------------------------------------------

void PhysicsWorld::flush(bool full) {
    // Queries pass false and pay only if something was marked dirty since the last flush. The step
    // passes true, which also looks for moved objects and changed shapes. dirty_ is cleared up
    // front, so that work below which raises it again is seen by the next flush.
    if (!full && !dirty_) return;
    dirty_ = false;
    if (need_compact_) compact();
    // Bodies come first: a collider attaches only to a body that is already built, and a joint
    // needs its bodies present.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        if (!rb) continue;
        BodyNode& n = *rb->node_;
        // The object's activity decides whether a Box2D body exists at all. The component's own
        // enabled flag merely switches an existing body off, through wanted().
        bool want = rb->object()->active_in_hierarchy() && !rb->destroyed();
        if (!want) {
            if (n.body) {
                ++ending_;
                teardown_body(*rb);
                --ending_;
            }
            continue;
        }
        if (!n.body) {
            build_body(*rb);
            continue;
        }
        if (full) read_pose(n, false);
        apply_settings(*rb, wanted(*rb));
    }
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]) sync_collider(*colliders_[i], full);
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i]) sync_joint(*joints_[i]);
    // Mass comes last because it is summed over the fixtures that sync_collider() has just added
    // or removed.
    for (auto* rb : bodies_)
        if (rb && rb->node_->body && rb->node_->mass_dirty) apply_mass(*rb->node_);
}

void PhysicsWorld::step(float dt) {
    flush(true);

    // Box2D clears the forces on a body at the end of a step, so constant forces are added anew
    // each time.
    for (auto* f : forces_) {
        if (!f || !f->is_active_and_enabled()) continue;
        Rigidbody2D* rb = f->object()->get_component<Rigidbody2D>();
        if (!rb || !rb->node_ || !rb->node_->body) continue;
        rb->add_force(f->force);
        if (f->relative_force != Vec2(0, 0)) rb->add_relative_force(f->relative_force);
        if (f->torque != 0) rb->add_torque(f->torque);
    }
    // move_position / move_rotation: the velocity that gets there in this step,
    // given back afterwards.
    struct Moved {
        Rigidbody2D* rb;
        b2Vec2 v;
        float w;
    };
    std::vector<Moved> moved;
    for (auto* rb : bodies_) {
        if (!rb || !(rb->moving_ || rb->turning_)) continue;
        b2Body* b = rb->node_->body;
        if (b && b->IsEnabled()) {
            moved.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity()});
            // The speed that covers the remaining way in one step: from x = 1 to x = 1.5 with dt =
            // 1/60 it is 0.5 * 60 = 30 units a second.
            if (rb->moving_) b->SetLinearVelocity(1.0f / dt * (to_b2(rb->move_target_) - b->GetPosition()));
            if (rb->turning_) b->SetAngularVelocity((rb->move_angle_ - b->GetAngle()) / dt);
        }
        // A request lasts for one step, even if the body was missing or disabled and could not
        // follow it.
        rb->moving_ = rb->turning_ = false;
    }

    // These poses are where draw_blend() starts from. They are taken after flush(), so a body that
    // game code has just placed blends from its new place and not across the jump.
    if (interpolate_)
        for (auto* rb : bodies_) {
            if (!rb) continue;
            BodyNode& n = *rb->node_;
            if (!n.body) continue;
            n.prev_pos = n.body->GetPosition();
            n.prev_angle = n.body->GetAngle();
            n.has_prev = true;
        }

    world_->Step(dt, velocity_iterations_, position_iterations_);

    // Both velocities return to what they were before the move, even if just one of them was
    // borrowed. What the solver did to this body's velocity during the step is dropped with them.
    for (auto& m : moved)
        if (b2Body* b = m.rb->node_->body) {
            b->SetLinearVelocity(m.v);
            b->SetAngularVelocity(m.w);
        }
    // The order counts: objects get their new poses first, triggers then follow those objects and
    // add what they swept over, and game callbacks, which may change anything, run last.
    write_back();
    follow_satellites();
    dispatch();
}

// ---- bodies --------------------------------------------------------------------

BodySettings PhysicsWorld::wanted(const Rigidbody2D& rb) const {
    BodySettings s;
    s.type = rb.body_type;
    // Either flag keeps the Box2D body and disables it, so it can come back without a rebuild.
    s.active = rb.simulated && rb.enabled();
    // A dynamic body needs a positive mass. Zero, negative and NaN values all fail the test and
    // become 0.0001.
    s.mass = rb.mass > 0 ? rb.mass : 0.0001f;
    s.gravity_scale = rb.gravity_scale;
    s.linear_drag = std::max(0.0f, rb.linear_drag);
    s.angular_drag = std::max(0.0f, rb.angular_drag);
    s.freeze_rotation = rb.freeze_rotation;
    s.freeze_x = rb.freeze_x;
    s.freeze_y = rb.freeze_y;
    s.can_sleep = rb.can_sleep;
    s.continuous = rb.continuous;
    return s;
}

// Makes the Box2D body, then catches up on what was asked of it while there was none: the
// velocities, force and torque kept in pending_. The caller has checked that the object is active,
// and that the node has no body yet.
void PhysicsWorld::build_body(Rigidbody2D& rb) {
    BodyNode& n = *rb.node_;
    n.obj = rb.object();
    n.rb = &rb;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&n);
    n.body = world_->CreateBody(&def);
    n.seen_version = ~0ull;
    // With nothing applied yet, apply_settings() takes its first-time path and sets each property,
    // including the real body type.
    n.has_applied = false;
    n.freeze_kind = 0;
    n.mass_dirty = true;
    // The pose goes before the settings, because update_freeze() pins the body at the position it
    // has at that moment.
    read_pose(n, true);
    apply_settings(rb, wanted(rb));
    apply_mass(n);
    auto& p = rb.pending_;
    if (p.has_velocity) n.body->SetLinearVelocity(to_b2(p.velocity));
    // Components turn in degrees, Box2D in radians. sense_world is -1 for an object seen from
    // behind, as with y = 180, so a spin of 180 becomes pi for a plain object and -pi for a
    // flipped one.
    if (p.has_angular) n.body->SetAngularVelocity(p.angular / kDeg * n.sense_world);
    if (p.force != Vec2(0, 0)) n.body->ApplyForceToCenter(to_b2(p.force), true);
    if (p.torque != 0) n.body->ApplyTorque(p.torque * n.sense_world, true);
    p = {};
    order_dirty_ = true;
}

// Takes the body out of Box2D while its component lives on. Joints, the freeze joint and fixtures
// are let go first, since Box2D would otherwise destroy them along with the body.
void PhysicsWorld::teardown_body(Rigidbody2D& rb) {
    BodyNode& n = *rb.node_;
    if (!n.body) return;
    drop_joints_of(n);
    if (n.freeze) {
        world_->DestroyJoint(n.freeze);
        n.freeze = nullptr;
    }
    // A copy, because destroy_fixtures() erases from n.hosted.
    auto hosted = n.hosted;
    for (Collider2D* c : hosted) {
        destroy_fixtures(*c);
        c->st_->host = nullptr;  // rebuilt at the next flush, on whatever body it belongs to then
        c->st_->attached = nullptr;
        dirty_ = true;
    }
    n.hosted.clear();
    // Satellites of triggers on this body: gone with it until their collider syncs.
    for (auto* c : colliders_)
        if (c && c->st_->attached == &rb) {
            ColliderState& s = *c->st_;
            destroy_fixtures(*c);
            if (s.own.body) {
                world_->DestroyBody(s.own.body);
                s.own.body = nullptr;
            }
            s.host = nullptr;
            s.attached = nullptr;
        }
    // Remember the last velocity: a body that leaves the world (its object
    // deactivated) and comes back carries on as it went.
    rb.pending_.velocity = from_b2(n.body->GetLinearVelocity());
    // The reverse of the conversion in build_body(): back to degrees, and to the object's own
    // sense of turning.
    rb.pending_.angular = n.body->GetAngularVelocity() * kDeg * n.sense_world;
    rb.pending_.has_velocity = rb.pending_.has_angular = true;
    world_->DestroyBody(n.body);
    n.body = nullptr;
    n.seen_version = ~0ull;
    n.has_applied = false;
}

// Passes changed fields on at once instead of at the next flush. Without a body there is nothing
// to do, since build_body() reads the fields itself.
void PhysicsWorld::apply_body_settings(Rigidbody2D& rb) {
    if (!rb.node_ || !rb.node_->body) return;
    apply_settings(rb, wanted(rb));
    if (rb.node_->mass_dirty) apply_mass(*rb.node_);
}

void PhysicsWorld::apply_settings(Rigidbody2D& rb, const BodySettings& s) {
    BodyNode& n = *rb.node_;
    b2Body* b = n.body;
    // Settings are compared with those last applied, so an unchanged body costs one comparison and
    // no Box2D calls.
    if (n.has_applied && s == n.applied) return;
    const BodySettings old = n.applied;
    bool first = !n.has_applied;
    n.has_applied = true;
    n.applied = s;
    if (first || s.type != old.type) {
        b->SetType(b2_type(s.type));
        b->SetFixedRotation(s.freeze_rotation);
        // SetType and SetFixedRotation make Box2D work out the mass anew from the fixtures, whose
        // density is 0. apply_mass() has to put the component's mass back afterwards.
        n.mass_dirty = true;
        // The type decides which pairs may touch (see ShouldCollide).
        if (!first)
            for (auto* c : colliders_)
                if (c && c->st_->attached == &rb) refilter(*c);
    }
    if (first || s.freeze_rotation != old.freeze_rotation) {
        b->SetFixedRotation(s.freeze_rotation);
        n.mass_dirty = true;
    }
    if (first || s.gravity_scale != old.gravity_scale) b->SetGravityScale(s.gravity_scale);
    if (first || s.linear_drag != old.linear_drag) b->SetLinearDamping(s.linear_drag);
    if (first || s.angular_drag != old.angular_drag) b->SetAngularDamping(s.angular_drag);
    if (first || s.can_sleep != old.can_sleep) b->SetSleepingAllowed(s.can_sleep);
    if (first || s.continuous != old.continuous) b->SetBullet(s.continuous);
    if (first || s.mass != old.mass) n.mass_dirty = true;
    if (first || s.active != old.active) {
        // Disabling a body destroys its contacts; raising ending_ makes those ends count as exits.
        if (!s.active) ++ending_;
        b->SetEnabled(s.active);
        if (!s.active) --ending_;
        // Triggers attached to this body live on bodies of their own and have to be switched along
        // with it. At the first application none are built yet, and sync_collider() later creates
        // them in the right state.
        if (!first)
            for (auto* c : colliders_)
                if (c && c->st_->attached == &rb && c->st_->own.body) {
                    if (!s.active) ++ending_;
                    c->st_->own.body->SetEnabled(s.active);
                    if (!s.active) --ending_;
                }
    }
    update_freeze(n, s);
}

// Spreads the component's mass over its solid shapes. At density 1 they give the centre and the
// inertia about the body's origin, which is then scaled to the wanted mass. Two boxes of area 2
// centred at x = 0 and x = 4 with mass 6 give total 4, centre x = 2 and inertia times 6 / 4 = 1.5.
void PhysicsWorld::apply_mass(BodyNode& n) {
    n.mass_dirty = false;
    // Static and kinematic bodies have no mass in Box2D. Should the type change to dynamic later,
    // apply_settings() marks the mass dirty again.
    if (!n.body || !n.rb || n.body->GetType() != b2_dynamicBody) return;
    float total = 0, inertia = 0;
    b2Vec2 centre(0, 0);
    for (Collider2D* c : n.hosted)
        for (b2Fixture* f : c->st_->fixtures) {
            if (f->IsSensor()) continue;
            b2MassData md;
            f->GetShape()->ComputeMass(&md, 1.0f);
            total += md.mass;
            centre += md.mass * md.center;
            inertia += md.I;
        }
    float m = n.applied.mass;
    b2MassData md;
    md.mass = m;
    // Chains and edges have no area. A body with nothing else, or with no collider at all, gets
    // its centre at the origin and an inertia in proportion to its mass, so torque can still turn
    // it.
    if (total > 1e-9f) {
        md.center = (1.0f / total) * centre;
        md.I = inertia * (m / total);
    } else {
        md.center.SetZero();
        md.I = m * 0.05f;
    }
    n.body->SetMassData(&md);
}

// Holds a body on one or both axes with a joint to the ground body. `kind` is a bit set: 1 holds
// x, 2 holds y, 3 both. freeze_kind tells what the present joint does; the -1 that read_pose()
// leaves after a move matches no kind, so the body is pinned anew where it now is.
void PhysicsWorld::update_freeze(BodyNode& n, const BodySettings& s) {
    int kind = (s.freeze_x ? 1 : 0) | (s.freeze_y ? 2 : 0);
    if (kind == n.freeze_kind && (kind == 0 || n.freeze)) return;
    if (n.freeze) {
        world_->DestroyJoint(n.freeze);
        n.freeze = nullptr;
    }
    n.freeze_kind = kind;
    if (!kind) return;
    b2Vec2 at = n.body->GetPosition();
    // With both axes held, a revolute joint fixes the point and leaves the turning free;
    // freeze_rotation is handled apart, by SetFixedRotation.
    if (kind == 3) {
        b2RevoluteJointDef d;
        d.bodyA = ground_;
        d.bodyB = n.body;
        d.localAnchorA = at;
        d.localAnchorB.SetZero();
        d.referenceAngle = 0;
        n.freeze = world_->CreateJoint(&d);
    } else {
        // A wheel joint without a spring keeps the body on a line and lets it turn.
        b2WheelJointDef d;
        d.bodyA = ground_;
        d.bodyB = n.body;
        d.localAnchorA = at;
        d.localAnchorB.SetZero();
        // The axis is the direction that stays free: (0, 1) when x is held, (1, 0) when y is held.
        d.localAxisA = kind == 1 ? b2Vec2(0, 1) : b2Vec2(1, 0);
        d.stiffness = 0;
        d.damping = 0;
        n.freeze = world_->CreateJoint(&d);
    }
}

// Takes the object's pose over to its body if the pose version has changed or `force` is set, and
// returns whether it did. The world matrix is split into position, angle and a basis that holds
// the rest, such as scale and mirroring. Box2D bodies cannot be scaled, so the basis is built into
// the shapes, and a changed basis asks for new fixtures and joints.
bool PhysicsWorld::read_pose(BodyNode& n, bool force) {
    Object& o = *n.obj;
    unsigned long long v = o.pose_version();
    if (!force && v == n.seen_version) return false;
    const Mat4& M = o.world_matrix();
    Vec2 c0(M[0].x, M[0].y), c1(M[1].x, M[1].y), p(M[3].x, M[3].y);
    // The body's angle follows the object's y axis, so a left/right flip
    // (y = 180, or a negative x scale) mirrors the shapes without turning the body.
    float theta;
    // A y axis of (0, 1) gives angle 0, and (-1, 0) gives atan2(1, 0), or 90 degrees. If scale has
    // flattened the y axis to nothing, the x axis serves instead; with both gone the angle is 0.
    if (c1.x * c1.x + c1.y * c1.y > 1e-12f)
        theta = std::atan2(-c1.x, c1.y);
    else if (c0.x * c0.x + c0.y * c0.y > 1e-12f)
        theta = std::atan2(c0.y, c0.x);
    else
        theta = 0;
    if (n.body) {
        // atan2 knows a single turn, while a Box2D angle adds up over many. The equivalent angle
        // nearest to the present one is taken: at 350 degrees, a reading of 5 becomes 350 + 15 =
        // 365 and not a jump back.
        float cur = n.body->GetAngle();
        theta = cur + wrap_pi(theta - cur);
    }
    float cs = std::cos(theta), sn = std::sin(theta);
    // Turning by -theta leaves the basis as seen from the body: (1, 0), (0, 1) for an unscaled
    // object, and (-1, 0), (0, 1) for one flipped by y = 180.
    auto unrotate = [&](Vec2 q) { return Vec2(cs * q.x + sn * q.y, -sn * q.x + cs * q.y); };
    Affine2 basis;
    basis.c0 = unrotate(c0);
    basis.c1 = unrotate(c1);
    bool basis_changed = !near(basis, n.basis, 1e-4f);
    n.basis = basis;

    n.angle0 = theta;
    n.pos_z = M[3].z;
    // What writing the pose back needs: a collider's own body (a trigger or
    // static scenery) is never written back, and Euler angles cost a few
    // trigonometric calls per body per step.
    if (n.rb) {
        n.local_euler0 = o.local_euler();
        Vec3 we = o.euler();
        n.world_z0 = we.z;
        const float r = kPi / 180.0f;
        // Turned past 90 degrees about x or y, the object shows its back, and its local z angle
        // counts the other way in the plane: y = 180 gives cos 0 * cos 180 = -1.
        float facing_local = std::cos(n.local_euler0.x * r) * std::cos(n.local_euler0.y * r) >= 0 ? 1.0f : -1.0f;
        float parent_det = 1;
        int depth = 0;
        if (Object* par = o.parent()) {
            const Mat4& P = par->world_matrix();
            // A negative determinant means the parent is mirrored, which reverses the sense of the
            // child's angle once more. A flipped child under a mirrored parent therefore gets -1 *
            // -1 = 1.
            parent_det = P[0].x * P[1].y - P[1].x * P[0].y;
            for (Object* q = par; q; q = q->parent()) ++depth;
        }
        n.sense_local = (parent_det >= 0 ? 1.0f : -1.0f) * facing_local;
        n.sense_world = std::cos(we.x * r) * std::cos(we.y * r) >= 0 ? 1.0f : -1.0f;
        // write_back() goes by depth, so an object moved to another level of the tree makes the
        // order stale.
        if (depth != n.depth) {
            n.depth = depth;
            order_dirty_ = true;
        }
    }
    b2Vec2 bp = to_b2(p);
    if (n.body) {
        // The version can change without the body having to move, as when the scale alone was set;
        // the body is then left alone.
        if (!(bp == n.body->GetPosition()) || theta != n.body->GetAngle()) {
            n.body->SetTransform(bp, theta);
            // SetTransform does not wake a body, and Box2D skips a contact when neither of its
            // bodies is awake and able to move.
            if (n.satellite) n.body->SetAwake(true);
            if (n.freeze) n.freeze_kind = -1;  // re-pinned where it now is
        }
    }
    // Notes what object and body agreed on. write_back() compares against these to find the bodies
    // that moved since.
    n.seen_version = v;
    n.seen_pos = bp;
    n.seen_angle = theta;
    if (basis_changed) {
        for (Collider2D* c : n.hosted) c->st_->digest ^= 1;  // forces a rebuild
        for (Joint2D* j : n.joints) j->st_->rebuild = true;
        dirty_ = true;
    }
    if (n.freeze_kind == -1 && n.rb && n.has_applied) update_freeze(n, n.applied);
    return true;
}

void PhysicsWorld::write_pose(BodyNode& n) { write_pose(n, n.body->GetPosition(), n.body->GetAngle()); }

// Gives the object the world position `p` and world angle `a`, keeping its local x and y angles
// and its world z. Angle and position are each written if they changed, or if the object's pose
// did. Recording the new version at the end keeps the next read_pose() from taking this write for
// one by game code.
void PhysicsWorld::write_pose(BodyNode& n, const b2Vec2 p, const float a) {
    Object& o = *n.obj;
    // The version also differs when a parent was written earlier in the same pass and carried this
    // object along.
    bool parent_moved = o.pose_version() != n.seen_version;
    if (a != n.seen_angle || parent_moved) {
        // A first guess from how far the body has turned since read_pose(): local z 10, sense 1
        // and a turn of 0.5 radians give about 38.6. The guess also tells which full turn is
        // meant.
        float est = n.local_euler0.z + n.sense_local * (a - n.angle0) * kDeg;
        float lz = est;
        if (Object* par = o.parent()) {
            // The local z that gives the body's world angle under the parent as it is now.
            const Mat4& P = par->world_matrix();
            float det = P[0].x * P[1].y - P[1].x * P[0].y;
            // A parent flattened to a line has no inverse; the guess then stands.
            if (std::fabs(det) > 1e-12f) {
                // Local linear map L = P^-1 * R(a) * basis; R(lz) = F * L * S^-1.
                float ca = std::cos(a), sa = std::sin(a);
                Vec2 w0(ca * n.basis.c0.x - sa * n.basis.c0.y, sa * n.basis.c0.x + ca * n.basis.c0.y);
                Vec2 w1(ca * n.basis.c1.x - sa * n.basis.c1.y, sa * n.basis.c1.x + ca * n.basis.c1.y);
                // Applies the inverse of the parent's 2x2 part to a world vector, by Cramer's
                // rule.
                auto solve = [&](Vec2 w) {
                    return Vec2((P[1].y * w.x - P[1].x * w.y) / det, (-P[0].y * w.x + P[0].x * w.y) / det);
                };
                const float r = kPi / 180.0f;
                // F is taken as a pair of signs: a local y angle of 180 mirrors the x axis (fx =
                // -1), and a local x angle of 180 mirrors the y axis (fy = -1).
                float fx = std::cos(n.local_euler0.y * r) >= 0 ? 1.0f : -1.0f;
                float fy = std::cos(n.local_euler0.x * r) >= 0 ? 1.0f : -1.0f;
                Vec3 sc = o.local_scale();
                float exact = est;
                // Dividing by the scale needs an axis that is not zero. The y axis is preferred,
                // the x axis stands in for it, and with both zero the guess stays.
                if (std::fabs(sc.y) > 1e-9f) {
                    // Column 1 of R(lz) is (-sin lz, cos lz).
                    Vec2 l1 = solve(w1);
                    exact = std::atan2(-fx * l1.x / sc.y, fy * l1.y / sc.y) * kDeg;
                } else if (std::fabs(sc.x) > 1e-9f) {
                    Vec2 l0 = solve(w0);  // column 0 is (cos lz, sin lz)
                    exact = std::atan2(fy * l0.y / sc.x, fx * l0.x / sc.x) * kDeg;
                }
                // The exact angle is known only up to whole turns, so the one closest to the guess
                // is taken: guess 370 and exact 12 give 370 + 2 = 372. The object's z angle thus
                // runs on without jumps.
                lz = est + wrap180(exact - est);
            }
        }
        o.set_local_euler(Vec3(n.local_euler0.x, n.local_euler0.y, lz));
    }
    if (!(p == n.seen_pos) || parent_moved) o.set_position(Vec3(p.x, p.y, n.pos_z));
    n.seen_version = o.pose_version();
    n.seen_pos = p;
    n.seen_angle = a;
}

// Parents go before children, so a child is fitted to a parent that already has its new pose. The
// sort is stable: bodies at the same depth stay in order of registration.
void PhysicsWorld::sort_bodies() {
    order_dirty_ = false;
    order_.clear();
    for (auto* rb : bodies_)
        if (rb) order_.push_back(rb);
    std::stable_sort(order_.begin(), order_.end(),
                     [](Rigidbody2D* x, Rigidbody2D* y) { return x->node_->depth < y->node_->depth; });
}

void PhysicsWorld::write_back() {
    if (order_dirty_) sort_bodies();
    for (Rigidbody2D* rb : order_) {
        if (!rb) continue;
        BodyNode& n = *rb->node_;
        b2Body* b = n.body;
        // The step does not move static or disabled bodies, so their objects keep the say over the
        // pose.
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        // The comparison is exact, because a resting body has the very values recorded last and
        // can be skipped. The version test catches a resting child whose parent moved: it has to
        // be written again to stay put in the world.
        if (b->GetPosition() == n.seen_pos && b->GetAngle() == n.seen_angle && n.obj->pose_version() == n.seen_version)
            continue;
        write_pose(n);
    }
}

// ---- drawing between steps -------------------------------------------------------

void PhysicsWorld::set_interpolation(bool on) {
    if (on == interpolate_) return;
    interpolate_ = on;
    clear_blends();
    // Start poses from before the switch are void; otherwise turning blending on again would draw
    // from a pose of long ago.
    for (auto* rb : bodies_)
        if (rb) rb->node_->has_prev = false;
}

// The list holds ObjRef and not plain pointers, since an object may have gone since the last
// frame.
void PhysicsWorld::clear_blends() {
    for (ObjRef& r : blended_)
        if (Object* o = r.get()) o->clear_draw_correction();
    blended_.clear();
}

// Draws each moving body between its last two step poses: fraction 0 shows the earlier pose, 1 the
// latest. From x = 2 to x = 3 at 0.25 it appears at 2.25. Old corrections are cleared first, so a
// body that has come to rest is drawn at its true pose.
void PhysicsWorld::draw_blend(float fraction) {
    clear_blends();
    if (!interpolate_) return;
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    for (Rigidbody2D* rb : bodies_) {
        if (!rb) continue;
        BodyNode& n = *rb->node_;
        b2Body* b = n.body;
        // Moved by game code since the step wrote it: drawn where it was put,
        // and blended again only from its next step on.
        if (n.obj->pose_version() != n.seen_version) n.has_prev = false;
        if (!b || !n.has_prev || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        if (p == n.prev_pos && a == n.prev_angle) continue;
        const b2Vec2 q = n.prev_pos + t * (p - n.prev_pos);
        // The turn is relative to the true angle: from 10 to 20 degrees at 0.25, the blend is 12.5
        // and the turn -7.5.
        const float turn = (n.prev_angle + t * (a - n.prev_angle)) - a;
        // World-space map from the true pose to the blended one: about the
        // body's true position by `turn`, then to the blended position.
        Mat4 d = glm::translate(Mat4(1.0f), Vec3(q.x, q.y, 0)) *
                 glm::rotate(Mat4(1.0f), turn, Vec3(0, 0, 1)) * glm::translate(Mat4(1.0f), Vec3(-p.x, -p.y, 0));
        n.obj->set_draw_correction(d);
        blended_.push_back(ObjRef(n.obj));
    }
}

// ---- colliders -----------------------------------------------------------------

bool PhysicsWorld::collider_wanted(const Collider2D& c) const {
    return c.enabled() && !c.destroyed() && c.object()->active_in_hierarchy();
}

// Finds the nearest registered Rigidbody2D on the collider's object or above it, or null. The
// objects passed on the way up are kept, so a later call can compare parent links instead of
// searching through components.
Rigidbody2D* PhysicsWorld::find_attached(Collider2D& c) {
    ColliderState& s = *c.st_;
    // The chain from the collider's object up to its body's object still
    // stands as it was (no re-parenting, no body added or removed): keep it.
    if (s.chain_epoch == epoch_ && !s.chain.empty() && s.chain.front() == c.object()) {
        bool ok = true;
        for (size_t i = 0; i + 1 < s.chain.size() && ok; ++i) ok = s.chain[i]->parent() == s.chain[i + 1];
        if (ok && s.attached_cached && s.attached_cached->object() != s.chain.back()) ok = false;
        // A chain that found no body ended at the root. If its last object has since gained a
        // parent, there may be a body further up.
        if (ok && !s.attached_cached && s.chain.back()->parent()) ok = false;
        if (ok) return s.attached_cached;
    }
    s.chain.clear();
    s.chain_epoch = epoch_;
    s.attached_cached = nullptr;
    for (Object* o = c.object(); o; o = o->parent()) {
        s.chain.push_back(o);
        for (size_t i = 0; i < o->component_count(); ++i) {
            auto* rb = dynamic_cast<Rigidbody2D*>(o->component(i));
            if (rb && rb->registered_ && !rb->destroyed()) {
                s.attached_cached = rb;
                return rb;
            }
        }
    }
    return nullptr;
}

// The map from the collider's space to that of its host body, from which build_shape() makes the
// fixtures. On the body's own object it is the basis without an offset. For a child, the body's
// transform is taken out of the child's world matrix: with the body at (5, 0) turned by 90
// degrees, a child at (5, 2) gets the offset (2, 0).
Affine2 PhysicsWorld::rel_to_host(const Collider2D& c) const {
    const ColliderState& s = *c.st_;
    Affine2 r;
    if (s.host == &s.own || c.object() == s.host->obj) {
        r.c0 = s.host->basis.c0;
        r.c1 = s.host->basis.c1;
        return r;
    }
    const Mat4& M = c.object()->world_matrix();
    const b2Transform& X = s.host->body->GetTransform();
    auto inv_rot = [&](Vec2 v) { return Vec2(X.q.c * v.x + X.q.s * v.y, -X.q.s * v.x + X.q.c * v.y); };
    r.c0 = inv_rot(Vec2(M[0].x, M[0].y));
    r.c1 = inv_rot(Vec2(M[1].x, M[1].y));
    r.t = inv_rot(Vec2(M[3].x - X.p.x, M[3].y - X.p.y));
    return r;
}

// Removes the fixtures and takes the collider off its host's list, but leaves s.host set. Whoever
// rebuilds on the same host has to put the collider back on that list.
void PhysicsWorld::destroy_fixtures(Collider2D& c) {
    ColliderState& s = *c.st_;
    if (!s.fixtures.empty() && s.host && s.host->body) {
        // Box2D calls SayGoodbye() for fixtures that die with their body, not for this call, so
        // s.fixtures does not change during the loop.
        for (b2Fixture* f : s.fixtures) s.host->body->DestroyFixture(f);
    }
    s.fixtures.clear();
    if (s.host && s.host != &s.own) {
        auto& h = s.host->hosted;
        h.erase(std::remove(h.begin(), h.end(), &c), h.end());
        // The body's centre and inertia depend on the fixtures it carries.
        s.host->mass_dirty = true;
    }
}

// Returns the collider to the unbuilt state, which sync_collider() recognises by the null host.
// Pairs and seq stay, so a collider that is rebuilt and still touches can carry on without an
// exit, unless ending_ was raised.
void PhysicsWorld::teardown_collider(Collider2D& c) {
    ColliderState& s = *c.st_;
    destroy_fixtures(c);
    if (s.own.body) {
        world_->DestroyBody(s.own.body);
        s.own.body = nullptr;
    }
    s.host = nullptr;
    s.attached = nullptr;
    s.effector = nullptr;
}

// Builds the fixtures on s.host, which must have a body by now; s.trigger must be set too. The
// placement, digest, layer and surface values used are noted, so sync_collider() can tell later
// what has changed.
void PhysicsWorld::build_fixtures(Collider2D& c) {
    ColliderState& s = *c.st_;
    s.rel = rel_to_host(c);
    s.digest = c.shape_digest();
    s.layer = c.object()->layer();
    s.friction = c.friction;
    s.bounciness = c.bounciness;
    FixtureSink sink;
    sink.body = s.host->body;
    sink.out = &s.fixtures;
    sink.def.density = 0;  // mass comes from the Rigidbody2D (apply_mass)
    sink.def.friction = std::max(0.0f, c.friction);
    sink.def.restitution = std::max(0.0f, c.bounciness);
    sink.def.isSensor = s.trigger;
    sink.def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    s.one_way = c.used_by_effector;
    // ShouldCollide() does not look at the group index, so this mark for PreSolve() has no effect
    // on what may touch.
    sink.def.filter.groupIndex = s.one_way ? 1 : 0;
    Affine2 to_host = s.rel;
    c.build_shape(sink, to_host);
    if (s.host != &s.own) s.host->mass_dirty = true;
}

// Box2D then asks ShouldCollide() again about existing contacts, and looks for new ones, at its
// next step.
void PhysicsWorld::refilter(Collider2D& c) {
    for (b2Fixture* f : c.st_->fixtures) f->Refilter();
}

// Brings one collider up to date. One that was toggled starts afresh, an unwanted one is torn
// down, one on the wrong body or with a changed trigger flag is rebuilt, and otherwise the
// differences are patched in place. Poses and shapes are compared only when `full` is set.
void PhysicsWorld::sync_collider(Collider2D& c, bool full) {
    ColliderState& s = *c.st_;
    bool built = s.host != nullptr;
    // Switched off and on between two flushes, a collider looks unchanged by its enabled flag.
    // `toggled` remembers it, and the raised ending_ makes its touches end before they begin
    // again.
    if (s.toggled) {
        s.toggled = false;
        if (built) {
            ++ending_;
            teardown_collider(c);
            --ending_;
            built = false;
        }
    }
    if (!collider_wanted(c)) {
        if (built) {
            ++ending_;
            teardown_collider(c);
            --ending_;
        }
        return;
    }
    Rigidbody2D* att = find_attached(c);
    if (att && !att->node_->body) att = nullptr;  // not in the world (yet)
    bool trig = c.is_trigger;
    // A trigger gets a body of its own even below a rigid body. A solid collider shares the body
    // it is attached to, or gets a static one of its own if there is none.
    BodyNode* host = (trig || !att) ? &s.own : att->node_.get();
    // ending_ is not raised here, so a pair that still touches after the step goes on without an
    // exit. If the trigger flag changed, dispatch() notices that itself.
    if (built && (host != s.host || att != s.attached || trig != s.trigger)) {
        teardown_collider(c);
        built = false;
    }
    // What is not attached to a body counts as static and active.
    int kind = att ? kind_of(att->node_->applied.type) : 0;
    bool active = att ? att->node_->applied.active : true;
    if (!built) {
        // Another body may mean another object that receives the callbacks, so quiet() has to look
        // for listeners again.
        s.own_listens = s.body_listens = ListenCache{};
        s.host = host;
        s.attached = att;
        s.trigger = trig;
        s.kind = kind;
        s.active = active;
        if (host == &s.own) {
            s.own.obj = c.object();
            s.own.owner = &c;
            s.own.rb = nullptr;
            s.own.satellite = trig;
            b2BodyDef def;
            // Triggers get a body of their own that Box2D treats as dynamic, so
            // they meet static and kinematic colliders too; it has no gravity
            // and never sleeps, and follows its object every step.
            def.type = trig ? b2_dynamicBody : b2_staticBody;
            def.gravityScale = 0;
            def.fixedRotation = true;
            def.allowSleep = !trig;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&s.own);
            s.own.body = world_->CreateBody(&def);
            s.own.seen_version = ~0ull;
            read_pose(s.own, true);
            // A trigger on a disabled body starts disabled; apply_settings() switches the two
            // together from then on.
            if (att && !active) s.own.body->SetEnabled(false);
        } else {
            host->hosted.push_back(&c);
        }
        build_fixtures(c);
        s.effector = c.used_by_effector ? c.object()->get_component<PlatformEffector2D>() : nullptr;
        return;
    }
    if (full) {
        bool rebuild = false;
        if (host == &s.own) {
            read_pose(s.own, false);
            // A collider on its own body is not in that body's hosted list, so read_pose() cannot
            // flag it for a rebuild; a changed scale shows up in this comparison.
            rebuild = !near(rel_to_host(c), s.rel, 1e-4f);
        } else if (c.object() == host->obj) {
            rebuild = !near(rel_to_host(c), s.rel, 1e-4f);
        } else if (c.object()->pose_version() != s.own.seen_version) {
            // A child on a shared body has no use for its own node's version, which serves here to
            // note the pose last checked. If child and body moved as one, the placement compares
            // equal and the fixtures stay.
            s.own.seen_version = c.object()->pose_version();
            rebuild = !near(rel_to_host(c), s.rel, 1e-4f);
        }
        if (rebuild || c.shape_digest() != s.digest) {
            // Box2D forgets the contacts of recreated fixtures; the pairs keep
            // counting, so what still touches after the step sends no end/begin.
            destroy_fixtures(c);
            // destroy_fixtures() took the collider off this list.
            if (host != &s.own) host->hosted.push_back(&c);
            build_fixtures(c);
        }
    }
    // ShouldCollide() reads the kind, so contacts made under the old one have to be judged again.
    if (kind != s.kind || active != s.active) {
        s.kind = kind;
        s.active = active;
        refilter(c);
    }
    if (c.object()->layer() != s.layer) {
        s.layer = c.object()->layer();
        refilter(c);
    }
    if (c.friction != s.friction || c.bounciness != s.bounciness) {
        s.friction = c.friction;
        s.bounciness = c.bounciness;
        for (b2Fixture* f : s.fixtures) {
            f->SetFriction(std::max(0.0f, c.friction));
            f->SetRestitution(std::max(0.0f, c.bounciness));
        }
        // Box2D mixes the values into each contact when it begins.
        for (b2ContactEdge* e = s.host->body->GetContactList(); e; e = e->next) {
            Collider2D* x = collider_of(e->contact->GetFixtureA());
            Collider2D* y = collider_of(e->contact->GetFixtureB());
            if (x == &c || y == &c) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        }
    }
    if (c.used_by_effector != s.one_way) {
        s.one_way = c.used_by_effector;
        for (b2Fixture* f : s.fixtures) {
            b2Filter filter = f->GetFilterData();
            filter.groupIndex = s.one_way ? 1 : 0;
            f->SetFilterData(filter);
        }
    }
    // Looked up at each sync, because an effector can be added to or taken from the object without
    // the collider changing.
    s.effector = c.used_by_effector ? c.object()->get_component<PlatformEffector2D>() : nullptr;
}

// write_back() may have moved the objects of attached triggers, so their bodies are brought along
// now and sweep() looks at what lay on the way. Triggers without a rigid body are left to the next
// flush.
void PhysicsWorld::follow_satellites() {
    for (auto* c : colliders_) {
        if (!c) continue;
        ColliderState& s = *c->st_;
        if (!s.own.body || !s.own.satellite || !s.attached || !s.own.body->IsEnabled()) continue;
        if (c->object()->pose_version() == s.own.seen_version) continue;
        // Copied by value, because read_pose() overwrites the body's transform.
        b2Transform before = s.own.body->GetTransform();
        read_pose(s.own, false);
        sweep(*c, before);
    }
}

// A trigger that moves further in one step than half its own size could jump
// over something thin: cast its shapes along the move and count what they
// cross as touched for this step.
void PhysicsWorld::sweep(Collider2D& c, const b2Transform& from) {
    ColliderState& s = *c.st_;
    b2Body* body = s.own.body;
    b2Vec2 d = body->GetPosition() - from.p;
    float dist = d.Length();
    if (dist < 1e-4f || s.fixtures.empty()) return;
    b2AABB box;
    bool first = true;
    float size = 1e9f;
    for (b2Fixture* f : s.fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, from, i);
            b2Vec2 ext = a.upperBound - a.lowerBound;
            // The narrowest extent among all shapes is the measure: for a single box of 2 by 0.4
            // it is about 0.4, so a move of more than about 0.2 is cast.
            size = std::min(size, std::min(ext.x, ext.y));
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    if (dist <= 0.5f * std::max(size, 0.0f)) return;
    b2AABB moved = box;
    moved.lowerBound += d;
    moved.upperBound += d;
    // Start and end boxes joined: whatever the straight move can cross overlaps this box.
    box.Combine(moved);

    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } q;
    world_->QueryAABB(&q, box);
    for (b2Fixture* other : q.found) {
        if (other->GetBody() == body) continue;
        Collider2D* oc = collider_of(other);
        if (!oc || oc == &c) continue;
        if (!ShouldCollide(s.fixtures.front(), other)) continue;
        // A pair that touches anyway, or was already hit through another fixture of the same
        // collider, needs no cast.
        if (const Pair* p = find_pair(&c, oc); p && (!p->contacts.empty() || p->swept)) continue;
        bool hit = false;
        for (b2Fixture* mine : s.fixtures) {
            for (int i = 0; i < other->GetShape()->GetChildCount() && !hit; ++i)
                for (int k = 0; k < mine->GetShape()->GetChildCount() && !hit; ++k) {
                    b2ShapeCastInput in;
                    in.proxyA.Set(other->GetShape(), i);
                    in.proxyB.Set(mine->GetShape(), k);
                    // The other shape stands still while the trigger's shape moves by `d` from its
                    // old pose. lambda is the share of that move at which they meet.
                    in.transformA = other->GetBody()->GetTransform();
                    in.transformB = from;
                    in.translationB = d;
                    b2ShapeCastOutput out;
                    hit = b2ShapeCast(&out, &in) && out.lambda <= 1.0f;
                }
            if (hit) break;
        }
        if (hit) {
            Pair& p = pair_for(&c, oc);
            // dispatch() clears this mark after using it. A pair that was merely passed over gets
            // its enter now and, if no contact forms, its exit at the next dispatch.
            p.swept = true;
            p.sensor = true;
        }
    }
}

// ---- joints ----------------------------------------------------------------------

bool PhysicsWorld::joint_wanted(const Joint2D& j) const {
    // A joint can be built only while the bodies it names exist in Box2D. Having no connected body
    // is allowed, and is no reason to turn it down.
    if (!j.enabled() || j.destroyed() || !j.object()->active_in_hierarchy()) return false;
    Rigidbody2D* own = j.own_body();
    if (!own || !own->registered_ || !own->node_->body) return false;
    Rigidbody2D* con = connected_of(j);
    if (con && (!con->registered_ || con->destroyed() || !con->node_->body)) return false;
    return true;
}

void PhysicsWorld::drop_joints_of(BodyNode& n) {
    // A copy, because teardown_joint() erases from n.joints. The components stay registered, and
    // sync_joint() builds their joints again once both bodies are back.
    auto js = n.joints;
    for (Joint2D* j : js) teardown_joint(*j);
    n.joints.clear();
}

void PhysicsWorld::teardown_joint(Joint2D& j) {
    JointState& s = *j.st_;
    if (s.joint) world_->DestroyJoint(s.joint);
    s.joint = nullptr;
    // Both bodies list the joint so that either can drop it when it goes. Ends that are null, as
    // before the first build, are skipped.
    for (BodyNode* n : {s.a, s.b})
        if (n) n->joints.erase(std::remove(n->joints.begin(), n->joints.end(), &j), n->joints.end());
    s.a = s.b = nullptr;
}

// Works like sync_collider(): toggled joints start afresh, unwanted ones go, and those whose
// bodies or joint_digest() changed are rebuilt. Changes that show in joint_live_digest() alone are
// applied to the joint as it stands.
void PhysicsWorld::sync_joint(Joint2D& j) {
    JointState& s = *j.st_;
    if (s.toggled) {
        s.toggled = false;
        teardown_joint(j);
        s.has_reference = false;
    }
    if (!joint_wanted(j)) {
        if (s.joint) teardown_joint(j);
        // The reference is kept when the joint is unwanted merely because a body is missing;
        // switching off the joint or its object gives it up.
        if (!j.enabled() || !j.object()->active_in_hierarchy()) s.has_reference = false;
        return;
    }
    Rigidbody2D* own = j.own_body();
    Rigidbody2D* con = connected_of(j);
    if (s.joint && (s.rebuild || s.a != own->node_.get() || s.b != (con ? con->node_.get() : nullptr) ||
                    joint_digest(j) != s.digest)) {
        teardown_joint(j);
    }
    if (!s.joint) {
        if (s.connected && !con) {
            // The connected body went away: hold on where the anchor is now.
            Vec3 w = j.object()->transform_point(Vec3(j.anchor, 0));
            j.connected_anchor = Vec2(w.x, w.y);
        }
        build_joint(j);
        return;
    }
    uint64_t live = joint_live_digest(j);
    if (live != s.live) {
        s.live = live;
        apply_joint_live(j);
    }
}

// ---- contacts --------------------------------------------------------------------

Pair& PhysicsWorld::pair_for(Collider2D* x, Collider2D* y) {
    // Finds the record of two colliders or makes one. Slots of erased pairs are used again before
    // the table grows, and side `a` is the collider with the lower seq, whichever came first in
    // the call.
    uint64_t k = pair_key(x, y);
    auto it = pair_index_.find(k);
    if (it != pair_index_.end()) return pairs_[it->second];
    uint32_t slot;
    if (!free_pairs_.empty()) {
        slot = free_pairs_.back();
        free_pairs_.pop_back();
        pairs_[slot] = Pair{};
    } else {
        slot = uint32_t(pairs_.size());
        pairs_.emplace_back();
    }
    pair_index_.emplace(k, slot);
    Pair& p = pairs_[slot];
    p.key = k;
    p.live = true;
    if (x->st_->seq < y->st_->seq) {
        p.a = x;
        p.b = y;
    } else {
        p.a = y;
        p.b = x;
    }
    return p;
}

Pair* PhysicsWorld::find_pair(const Collider2D* x, const Collider2D* y) {
    auto it = pair_index_.find(pair_key(x, y));
    return it == pair_index_.end() ? nullptr : &pairs_[it->second];
}

void PhysicsWorld::erase_pair(uint32_t slot) {
    Pair& p = pairs_[slot];
    pair_index_.erase(p.key);
    // The blank record stays in the table with `live` off, so the slot numbers of other pairs, in
    // the index and in events, stay right.
    p = Pair{};
    free_pairs_.push_back(slot);
}

const Pair* PhysicsWorld::find_pair(const Collider2D* x, const Collider2D* y) const {
    auto it = pair_index_.find(pair_key(x, y));
    return it == pair_index_.end() ? nullptr : &pairs_[it->second];
}

bool PhysicsWorld::touching(const Collider2D& a, const Collider2D& b) const {
    if (!a.st_ || !b.st_ || &a == &b) return false;
    const Pair* p = find_pair(&a, &b);
    // This goes by the recorded contacts, not by a fresh overlap test.
    return p && (!p->contacts.empty() || p->swept);
}

void PhysicsWorld::BeginContact(b2Contact* k) {
    Collider2D* x = collider_of(k->GetFixtureA());
    Collider2D* y = collider_of(k->GetFixtureB());
    if (!x || !y || x == y) return;
    Pair& p = pair_for(x, y);
    // One pair can hold several contacts, one for each two shapes that meet. The approach speed is
    // recorded for the first of a new touch; a pair already reported, whose fixtures were just
    // rebuilt, keeps its old value.
    bool fresh = p.contacts.empty() && !p.reported && !p.swept;
    p.contacts.push_back(k);
    p.sensor = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
    if (fresh) {
        b2Vec2 va = k->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = k->GetFixtureB()->GetBody()->GetLinearVelocity();
        Vec2 rel = from_b2(va - vb);
        // Stored as seen from side `a`, while Box2D may list the two the other way round. If `a`
        // moves at 3 and `b` at -1, the value is 4; deliver() negates it for side `b`.
        p.begin_velocity = p.a == x ? rel : -rel;
    }
}

void PhysicsWorld::EndContact(b2Contact* k) {
    Collider2D* x = collider_of(k->GetFixtureA());
    Collider2D* y = collider_of(k->GetFixtureB());
    if (!x || !y || x == y) return;
    Pair* p = find_pair(x, y);
    if (!p) return;
    auto it = std::find(p->contacts.begin(), p->contacts.end(), k);
    if (it != p->contacts.end()) p->contacts.erase(it);
    // Without a teardown under way, losing the last contact does not settle the matter: dispatch()
    // looks at what touches when the step is over.
    if (ending_ > 0) p->force_end = true;
}

static bool effector_on(const PlatformEffector2D* e) { return e && e->use_one_way && e->is_active_and_enabled(); }

void PhysicsWorld::PreSolve(b2Contact* k, const b2Manifold*) {
    // Fixtures of colliders that a platform effector uses carry a mark in
    // their (otherwise unused) group index, so other contacts return at once.
    if (!k->GetFixtureA()->GetFilterData().groupIndex && !k->GetFixtureB()->GetFilterData().groupIndex) return;
    Collider2D* x = collider_of(k->GetFixtureA());
    Collider2D* y = collider_of(k->GetFixtureB());
    if (!x || !y) return;
    if (!x->st_->effector && !y->st_->effector) return;
    Pair* p = find_pair(x, y);
    if (!p) return;
    // When the effector is switched off, the pair turns solid and undecided, so switching it on
    // again during the same touch leads to a new decision.
    if (!effector_on(x->st_->effector) && !effector_on(y->st_->effector)) {
        p->decided = false;
        p->enabled = true;
        return;
    }
    // The decision holds for as long as the pair record lives. A body that is let through from
    // below is therefore not caught halfway up.
    if (!p->decided) decide_one_way(*p, k);
    // Box2D enables a contact again when it next updates it, so this has to be repeated.
    if (!p->enabled) k->SetEnabled(false);
}

// The platform holds the other body if the contact normal lies within half the surface arc of its
// up direction and the two do not overlap deeply yet. An arc of 90 needs a product of at least cos
// 45 = 0.707: a landing from straight above gives 1 and holds, a hit from the side gives 0 and
// passes.
void PhysicsWorld::decide_one_way(Pair& p, b2Contact* k) {
    p.decided = true;
    Collider2D* x = collider_of(k->GetFixtureA());
    bool plat_is_a = effector_on(x->st_->effector);
    Collider2D* plat = plat_is_a ? x : collider_of(k->GetFixtureB());
    const PlatformEffector2D& e = *plat->st_->effector;
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B, so it is turned round when the platform
    // is B.
    Vec2 n = from_b2(wm.normal) * (plat_is_a ? 1.0f : -1.0f);  // platform -> other
    Vec3 up3 = plat->object()->transform_direction(Vec3(0, 1, 0));
    float off = e.rotational_offset * kPi / 180.0f;
    Vec2 up(up3.x * std::cos(off) - up3.y * std::sin(off), up3.x * std::sin(off) + up3.y * std::cos(off));
    float l = std::sqrt(up.x * up.x + up.y * up.y);
    if (l > 0) up /= l;
    float cos_half = std::cos(std::clamp(e.surface_arc, 0.0f, 360.0f) * 0.5f * kPi / 180.0f);
    float deepest = 0;
    // Separations are negative in an overlap. At -0.02 the body is just landing; at -0.15 it is
    // already well inside and is let through rather than pushed out.
    for (int i = 0; i < k->GetManifold()->pointCount; ++i) deepest = std::min(deepest, wm.separations[i]);
    p.enabled = n.x * up.x + n.y * up.y >= cos_half - 1e-3f && deepest > -0.1f;
}

// Decides whether two fixtures may touch, for Box2D's contacts and for sweep(). Box2D remembers
// the answer for an existing contact, so whatever changes an input of these tests has to call
// refilter().
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* x = collider_of(fa);
    Collider2D* y = collider_of(fb);
    if (!x || !y) return true;
    if (x == y) return false;
    const ColliderState& sx = *x->st_;
    const ColliderState& sy = *y->st_;
    int lx = x->object()->layer() & 31, ly = y->object()->layer() & 31;
    // Only one row is read, which relies on the matrix being symmetric; set_layers_collide()
    // writes both halves.
    if (!((matrix_[lx] >> ly) & 1u)) return false;
    // Colliders of one rigid body do not meet each other, and that includes its triggers.
    if (sx.attached && sx.attached == sy.attached) return false;
    bool trig = fa->IsSensor() || fb->IsSensor();
    if (trig) {
        // The kind comes from the attached rigid body, not from Box2D: a trigger without one
        // counts as 0 although its own Box2D body is dynamic, so it does not react to static
        // scenery.
        if (sx.kind == 0 && sy.kind == 0) return false;
    } else if (sx.kind != 2 && sy.kind != 2) {
        return false;
    }
    if (!ignored_.empty() && ignored_.count(pair_key(x, y))) return false;
    if (trig && sx.attached && sy.attached && sx.attached->node_->body && sy.attached->node_->body) {
        // A trigger lives on a body of its own; the joints that keep two bodies
        // from colliding must keep their triggers apart too.
        b2Body* bb = sy.attached->node_->body;
        for (b2JointEdge* je = sx.attached->node_->body->GetJointList(); je; je = je->next)
            if (je->other == bb && !je->joint->GetCollideConnected()) return false;
    }
    return true;
}

void PhysicsWorld::SayGoodbye(b2Joint* jt) {
    // Box2D calls this for joints it destroys along with a body. Joint components are known by the
    // user data; a joint without any is a freeze joint, whose owner has to be searched for.
    if (Joint2D* j = reinterpret_cast<Joint2D*>(jt->GetUserData().pointer)) {
        if (j->st_ && j->st_->joint == jt) {
            JointState& s = *j->st_;
            s.joint = nullptr;
            for (BodyNode* n : {s.a, s.b})
                if (n) n->joints.erase(std::remove(n->joints.begin(), n->joints.end(), j), n->joints.end());
            s.a = s.b = nullptr;
        }
        return;
    }
    for (auto* rb : bodies_)
        if (rb && rb->node_->freeze == jt) {
            rb->node_->freeze = nullptr;
            rb->node_->freeze_kind = 0;
        }
}

void PhysicsWorld::SayGoodbye(b2Fixture* f) {
    if (Collider2D* c = collider_of(f)) {
        auto& v = c->st_->fixtures;
        v.erase(std::remove(v.begin(), v.end(), f), v.end());
    }
}

// Turns pair records into events. `reported` says that an enter was sent; an exit follows once the
// touch ends, was forced to end, or changed between trigger and solid. Events are gathered before
// the first is delivered, because a callback may remove colliders and with them pairs.
void PhysicsWorld::dispatch() {
    events_.clear();
    ++serial_;
    for (uint32_t slot = 0; slot < pairs_.size(); ++slot) {
        Pair& p = pairs_[slot];
        if (!p.live) continue;
        bool touching = !p.contacts.empty() || p.swept;
        bool trig = p.sensor;
        if (p.reported && (p.force_end || !touching || trig != p.trigger)) {
            events_.push_back({2, p.trigger, p.a, p.b, Vec2(0, 0), p.enabled, slot, false});
            p.reported = false;
        }
        if (touching) {
            // The phases are 0 for enter, 1 for stay and 2 for exit. If the lines above have just
            // sent an exit, `reported` is off again and a pair still touching gets a new enter.
            Event e{p.reported ? 1 : 0, trig, p.a, p.b, p.begin_velocity, p.enabled, slot, !trig};
            p.trigger = trig;
            bool stay = p.reported;
            p.reported = true;
            // Enters go out regardless. Stays would recur each step, so they are dropped if
            // neither side has a component that might listen.
            if (!stay || !quiet(*p.a, trig) || !quiet(*p.b, trig)) events_.push_back(e);
        }
        p.force_end = false;
        p.swept = false;
        // The exit event holds its own copies and asks for no contact points, so the record can go
        // before it is delivered.
        if (!touching && !p.reported) erase_pair(slot);
    }
    delivering_ = true;
    for (size_t i = 0; i < events_.size(); ++i) deliver(events_[i]);
    delivering_ = false;
}

// Tells whether a stay would reach nobody on this collider's side. Any component other than the
// physics types listed counts as a listener, whether or not it handles the event. The answer is
// kept for each object until its components_version() changes.
bool PhysicsWorld::quiet(Collider2D& c, bool trigger) {
    ColliderState& s = *c.st_;
    auto listens = [](ListenCache& cache, Object& o) {
        if (cache.version != o.components_version()) {
            cache.version = o.components_version();
            cache.listens = false;
            for (size_t i = 0; i < o.component_count() && !cache.listens; ++i) {
                Component* comp = o.component(i);
                cache.listens = !dynamic_cast<Collider2D*>(comp) && !dynamic_cast<Rigidbody2D*>(comp) &&
                                !dynamic_cast<Joint2D*>(comp) && !dynamic_cast<ConstantForce2D*>(comp) &&
                                !dynamic_cast<PlatformEffector2D*>(comp);
            }
        }
        return cache.listens;
    };
    if (listens(s.own_listens, *c.object())) return false;
    // Mirrors deliver(): trigger events stay on the collider's own object, while collisions also
    // go to the body's object.
    if (trigger || !s.attached || s.attached->object() == c.object()) return true;
    return !listens(s.body_listens, *s.attached->object());
}

// Calls both sides of an event. Collisions reach the collider's object and, if it is another one,
// the body's object; trigger events reach the collider's object alone. With `only_other_of` the
// side of the dying collider is left out.
void PhysicsWorld::deliver(const Event& e, bool only_other_of, const Collider2D* dying) {
    auto side = [&](Collider2D* own, Collider2D* other, float sign) {
        if (only_other_of && own == dying) return;
        Object* objs[2] = {own->object(), nullptr};
        if (!e.trigger && own->st_) {
            Rigidbody2D* rb = own->st_->attached;
            if (!rb) rb = own->attached_rigidbody();
            if (rb && rb->object() != own->object()) objs[1] = rb->object();
        }
        // One collision for every component of both objects: its contact
        // points are worked out once, by whoever asks first.
        Collision2D col;
        if (!e.trigger) {
            col.other = other;
            col.own = own;
            col.begin_velocity_ = e.velocity * sign;
            col.at_begin_ = e.phase == 0;
            col.enabled = e.enabled;
            col.source_ = this;
            // The serial and slot let fill_contacts() find the pair again, and show when a
            // collision that was kept belongs to an earlier dispatch.
            col.serial_ = serial_;
            col.slot_ = e.slot;
            col.has_points_ = e.points;
        }
        for (Object* o : objs) {
            // Asked for each object just before its turn, since an earlier callback of the same
            // event may have destroyed or deactivated it.
            if (!o || o->destroyed() || !o->active_in_hierarchy()) continue;
            // Goes by index and reads the count anew each time, because a callback may add or
            // remove components.
            for (size_t i = 0; i < o->component_count(); ++i) {
                Component* comp = o->component(i);
                if (comp->destroyed()) continue;
                // Solid contacts are shifted by 3, so a trigger exit is 2, a collision enter 3 and
                // a collision exit 5, the default case.
                switch (e.phase + (e.trigger ? 0 : 3)) {
                    case 0:
                        comp->on_trigger_enter(*other);
                        break;
                    case 1:
                        comp->on_trigger_stay(*other);
                        break;
                    case 2:
                        comp->on_trigger_exit(*other);
                        break;
                    case 3:
                        comp->on_collision_enter(col);
                        break;
                    case 4:
                        comp->on_collision_stay(col);
                        break;
                    default:
                        comp->on_collision_exit(col);
                        break;
                }
            }
        }
    };
    side(e.a, e.b, 1.0f);
    side(e.b, e.a, -1.0f);
}

void PhysicsWorld::fill_contacts(const Collision2D& c) const {
    // Marked ready before the checks: a request that comes too late leaves an empty list and is
    // not tried again.
    c.points_ready_ = true;
    c.points_.clear();
    // Only while its callback runs: the pair may be gone afterwards.
    if (c.source_ != this || c.serial_ != serial_ || !delivering_ || !c.has_points_) return;
    if (c.slot_ >= pairs_.size() || !pairs_[c.slot_].live) return;
    for (b2Contact* k : pairs_[c.slot_].contacts) {
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        bool own_is_a = collider_of(k->GetFixtureA()) == c.own;
        // Box2D's normal runs from A to B. It is turned where needed, so that it points from the
        // other collider towards `own`.
        Vec2 n = from_b2(wm.normal) * (own_is_a ? -1.0f : 1.0f);
        for (int q = 0; q < k->GetManifold()->pointCount; ++q)
            c.points_.push_back({from_b2(wm.points[q]), n, wm.separations[q], c.enabled});
    }
}

// A collider going away: the other side hears the end now, while the
// collider still exists.
void PhysicsWorld::end_pairs_now(Collider2D& c) {
    std::vector<Event> ends;
    for (uint32_t slot = 0; slot < pairs_.size(); ++slot) {
        Pair& p = pairs_[slot];
        if (!p.live || (p.a != &c && p.b != &c)) continue;
        // An exit is owed only where an enter was reported.
        if (p.reported && !silent_) ends.push_back({2, p.trigger, p.a, p.b, Vec2(0, 0), p.enabled, slot, false});
        // All pairs of this collider are erased before the first callback runs, so a callback that
        // removes another collider cannot report the same pair a second time.
        erase_pair(slot);
    }
    for (auto& e : ends) deliver(e, true, &c);
}

// ---- scene changes -----------------------------------------------------------------

void PhysicsWorld::drop_scene(Scene& scene) {
    // Everything of the old scene goes at once, without callbacks: one pass
    // over each list rather than a removal per component.
    silent_ = true;
    auto in_scene = [&](Component* comp) { return comp && comp->object()->scene() == &scene; };
    // Joints go first, then colliders, then bodies, so each is released before what it hangs on.
    for (auto*& j : joints_)
        if (in_scene(j)) {
            teardown_joint(*j);
            j->registered_ = false;
            j = nullptr;
        }
    std::set<uint32_t> gone;
    for (auto*& c : colliders_)
        if (in_scene(c)) {
            teardown_collider(*c);
            gone.insert(c->st_->seq);
            c->registered_ = false;
            c = nullptr;
        }
    for (uint32_t slot = 0; slot < pairs_.size(); ++slot) {
        Pair& p = pairs_[slot];
        // The colliders just dropped are known by their cleared flag. Their pairs must go while
        // the pointers in them can still be followed.
        if (p.live && (!p.a->registered_ || !p.b->registered_)) erase_pair(slot);
    }
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        // Either half of a key may name a dropped collider. Marks between colliders that persist
        // stay, since these keep their seq.
        if (gone.count(uint32_t(*it >> 32)) || gone.count(uint32_t(*it & 0xffffffffu)))
            it = ignored_.erase(it);
        else
            ++it;
    }
    for (auto*& rb : bodies_)
        if (in_scene(rb)) {
            teardown_body(*rb);
            rb->registered_ = false;
            rb = nullptr;
        }
    for (auto*& f : forces_)
        if (in_scene(f)) f = nullptr;
    order_dirty_ = true;
    // Cached chains may still name bodies of the old scene.
    ++epoch_;
    compact();
    // Each scene starts in a fresh Box2D world, so a level plays the same the
    // second time as the first (Box2D's results depend on the order in which
    // its world met things). What persists across the change is rebuilt into
    // it at the next step; its contacts start afresh, without callbacks.
    for (auto* j : joints_) teardown_joint(*j);
    // These loops need no null tests, because compact() has just closed the gaps.
    for (auto* c : colliders_) teardown_collider(*c);
    for (auto* rb : bodies_) teardown_body(*rb);
    // Cleared after the teardowns, whose EndContact() calls still look pairs up. With the records
    // gone no exit follows, and a touch that persists counts as new.
    pairs_.clear();
    free_pairs_.clear();
    pair_index_.clear();
    new_world();
    dirty_ = true;
    silent_ = false;
}

void PhysicsWorld::forget_subtree(Object& root) {
    // Takes an object and all below it out of the world while they still exist, so the other
    // side's exit callbacks can look at them. remove() clears registered_, which leaves
    // on_destroy() nothing to do.
    root.walk([&](Object& o) {
        for (size_t i = 0; i < o.component_count(); ++i) {
            Component* comp = o.component(i);
            if (auto* c = dynamic_cast<Collider2D*>(comp); c && c->registered_)
                remove(c);
            else if (auto* j = dynamic_cast<Joint2D*>(comp); j && j->registered_)
                remove(j);
            else if (auto* rb = dynamic_cast<Rigidbody2D*>(comp); rb && rb->registered_)
                remove(rb);
        }
        return true;
    });
}

// ---- queries ---------------------------------------------------------------------------

namespace {
bool query_accepts(const Collider2D* c, unsigned mask, bool triggers) {
    if (!c || c->destroyed()) return false;
    if (!triggers && c->is_trigger) return false;
    // Mask 8, with bit 3 set, accepts layer 3 and no other.
    return (mask >> (c->object()->layer() & 31)) & 1u;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::overlap_point(Vec2 p, unsigned mask, bool triggers, bool first_only) {
    flush(false);
    struct Query : b2QueryCallback {
        b2Vec2 at;
        unsigned mask;
        bool triggers;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = collider_of(f);
            if (!query_accepts(c, mask, triggers) || !f->GetBody()->IsEnabled()) return true;
            // A collider can have several fixtures over the point; it is listed once.
            if (std::find(found.begin(), found.end(), c) != found.end()) return true;
            if (f->TestPoint(at)) found.push_back(c);
            return true;
        }
    } q;
    q.at = to_b2(p);
    q.mask = mask;
    q.triggers = triggers;
    // A tiny box around the point picks the candidates from Box2D's tree, and TestPoint() then
    // decides exactly.
    b2AABB box;
    box.lowerBound = q.at - b2Vec2(0.001f, 0.001f);
    box.upperBound = q.at + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&q, box);
    // The tree reports in an order of its own. Sorting by seq puts the oldest collider first,
    // which is also the one `first_only` keeps.
    std::sort(q.found.begin(), q.found.end(), [](Collider2D* x, Collider2D* y) { return x->st_->seq < y->st_->seq; });
    if (first_only && q.found.size() > 1) q.found.erase(q.found.begin() + 1, q.found.end());
    return q.found;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 dir, float distance, unsigned mask, bool triggers) {
    RaycastHit2D hit;
    float dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Asked separately, because a Box2D ray does not report a circle or polygon that it starts
    // inside.
    auto inside = overlap_point(origin, mask, triggers, true);
    if (!inside.empty()) {
        hit.collider = inside.front();
        hit.point = origin;
        // The normal faces back along the ray; without a direction there is none to give.
        hit.normal = dl > 0 ? -dir / dl : Vec2(0, 0);
        return hit;
    }
    if (!(distance > 0) || dl <= 0) return hit;
    Vec2 u = dir / dl;
    // Box2D needs a finite end point, so an unlimited ray reaches 10000 units.
    float len = std::isfinite(distance) ? distance : 10000.0f;
    struct Cast : b2RayCastCallback {
        unsigned mask;
        bool triggers;
        RaycastHit2D best;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = collider_of(f);
            // The return value steers the cast: -1 passes over this fixture, while a fraction cuts
            // the ray off there, so anything further away is no longer of interest.
            if (!query_accepts(c, mask, triggers) || !f->GetBody()->IsEnabled()) return -1;
            // At equal distance the collider with the lower seq wins, so the result does not
            // depend on the order in which the tree reports.
            if (best.collider &&
                (fraction > best.fraction || (fraction == best.fraction && state(c)->seq > state(best.collider)->seq)))
                return best.fraction;
            best.collider = c;
            best.point = from_b2(point);
            best.normal = from_b2(normal);
            best.fraction = fraction;
            return fraction;
        }
    } cast;
    cast.mask = mask;
    cast.triggers = triggers;
    world_->RayCast(&cast, to_b2(origin), to_b2(origin + u * len));
    hit = cast.best;
    if (hit.collider) {
        // A hit at fraction 0.25 of a ray of length 8 is at distance 2. For an unlimited ray a
        // share of the length means nothing, so it is set to 0.
        hit.distance = hit.fraction * len;
        if (!std::isfinite(distance)) hit.fraction = 0;
    }
    return hit;
}

void PhysicsWorld::ignore(Collider2D& a, Collider2D& b, bool on) {
    if (!a.st_ || !b.st_ || &a == &b) return;
    uint64_t k = pair_key(&a, &b);
    bool had = ignored_.count(k) != 0;
    if (on == had) return;
    if (on) {
        ignored_.insert(k);
        // The exit is forced if an enter was sent, even if the mark is lifted again before the
        // next step.
        if (Pair* p = find_pair(&a, &b)) p->force_end = p->reported;
    } else {
        ignored_.erase(k);
    }
    // Box2D looks at the pair again at the next step.
    refilter(a);
    refilter(b);
}

bool PhysicsWorld::ignoring(const Collider2D& a, const Collider2D& b) const {
    if (!a.st_ || !b.st_) return false;
    return ignored_.count(pair_key(&a, &b)) != 0;
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    // Layers outside 0 to 31 have no row in the matrix; they count as not colliding.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsWorld::set_layers_collide(int a, int b, bool on) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (on) {
        // Both rows are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2
        // and bit 2 of row 5.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    for (auto* c : colliders_) {
        if (!c) continue;
        int l = c->object()->layer();
        // Other layers keep their answers, so their contacts need no new check.
        if (l == a || l == b) refilter(*c);
    }
}

void PhysicsWorld::set_gravity(Vec2 g) {
    // Kept here as well, because new_world() starts the next Box2D world with it.
    gravity_ = g;
    world_->SetGravity(to_b2(g));
}

// ---- debug drawing ----------------------------------------------------------------------

void PhysicsWorld::draw_debug() {
    if (!debug_draw::enabled()) return;
    for (auto* c : colliders_) {
        if (!c || c->st_->fixtures.empty()) continue;
        const ColliderState& s = *c->st_;
        b2Body* b = s.host->body;
        // Dark grey marks a disabled body, yellow a trigger, pink an awake dynamic body, light
        // grey a sleeping one, blue a kinematic and green a static one.
        Color col;
        if (!b->IsEnabled())
            col = Color(0.45f, 0.45f, 0.45f);
        else if (s.trigger)
            col = Color(1.0f, 0.85f, 0.2f);
        else if (s.kind == 2)
            col = b->IsAwake() ? Color(0.95f, 0.45f, 0.6f) : Color(0.6f, 0.6f, 0.6f);
        else if (s.kind == 1)
            col = Color(0.45f, 0.65f, 1.0f);
        else
            col = Color(0.45f, 0.9f, 0.45f);
        const b2Transform& X = b->GetTransform();
        bool chain_drawn = false;
        for (b2Fixture* f : s.fixtures) {
            const b2Shape* sh = f->GetShape();
            switch (sh->GetType()) {
                case b2Shape::e_polygon: {
                    auto* p = static_cast<const b2PolygonShape*>(sh);
                    std::vector<Vec2> pts;
                    for (int i = 0; i < p->m_count; ++i) pts.push_back(from_b2(b2Mul(X, p->m_vertices[i])));
                    debug_draw::polygon(pts, col);
                    break;
                }
                case b2Shape::e_circle: {
                    auto* ci = static_cast<const b2CircleShape*>(sh);
                    Vec2 centre = from_b2(b2Mul(X, ci->m_p));
                    debug_draw::circle(centre, ci->m_radius, col);
                    // The spoke turns with the body, which makes a circle's rotation visible.
                    Vec2 spoke = from_b2(b2Mul(X.q, b2Vec2(ci->m_radius, 0)));
                    debug_draw::line(centre, centre + spoke, col);
                    break;
                }
                case b2Shape::e_chain: {
                    if (chain_drawn) break;  // the second chain runs back over the first
                    chain_drawn = true;
                    auto* ch = static_cast<const b2ChainShape*>(sh);
                    for (int i = 0; i + 1 < ch->m_count; ++i)
                        debug_draw::line(from_b2(b2Mul(X, ch->m_vertices[i])), from_b2(b2Mul(X, ch->m_vertices[i + 1])),
                                         col);
                    break;
                }
                case b2Shape::e_edge: {
                    auto* e = static_cast<const b2EdgeShape*>(sh);
                    debug_draw::line(from_b2(b2Mul(X, e->m_vertex1)), from_b2(b2Mul(X, e->m_vertex2)), col);
                    break;
                }
                default:
                    break;
            }
        }
    }
    // Freeze joints belong to no component, so they are not drawn here.
    for (auto* j : joints_)
        if (j && j->st_->joint)
            debug_draw::line(from_b2(j->st_->joint->GetAnchorA()), from_b2(j->st_->joint->GetAnchorB()),
                             Color(0.3f, 0.9f, 0.9f));
}

}  // namespace engine::detail
