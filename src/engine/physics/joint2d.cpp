/*
 * Turns joint components into Box2D joints and keeps those in line with their fields. Joining the
 * world gives a component its JointState; build_joint later creates the Box2D joint, stores it
 * there with the two body nodes, and apply_joint_live pushes field values into it while it runs.
 * Two hashes divide the fields: make_digest covers what needs a new joint, live_digest what can be
 * set on the existing one. The readers take their values from the same state and give 0 as long as
 * no joint exists.
 */
#include "engine/physics/joint2d.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
// Fields are in degrees and Box2D works in radians: multiply by this on the way in, divide on the
// way out (90 * kRad is about 1.571).
constexpr float kRad = 3.14159265358979f / 180.0f;

Vec2 xy(const Vec3& v) { return {v.x, v.y}; }

// Carries an angle in the object's space through the node's basis, so scale and mirroring count,
// then normalises it because Box2D expects a unit axis. With a basis that mirrors x, angle 0 gives
// (-1, 0). A basis that flattens the direction to zero length falls back to the x axis.
b2Vec2 axis_in_body(const detail::BodyNode& n, float deg) {
    Vec2 a = n.basis.linear(Vec2(std::cos(deg * kRad), std::sin(deg * kRad)));
    float l = std::sqrt(a.x * a.x + a.y * a.y);
    return l > 0 ? b2Vec2(a.x / l, a.y / l) : b2Vec2(1, 0);
}
}  // namespace

// ---- the component ---------------------------------------------------------------

Joint2D::Joint2D() = default;
// The world is looked up at this moment, so when there is none any more the removal is simply
// skipped.
Joint2D::~Joint2D() {
    if (registered_)
        if (auto* w = detail::PhysicsWorld::current()) w->remove(this);
}

// The state is new on each join, so a rest angle taken in an earlier pose is not carried over. It
// is made before add, so the world finds st_ set. No Box2D joint exists yet after this.
void Joint2D::join(detail::PhysicsWorld& w) {
    st_ = std::make_unique<detail::JointState>();
    w.add(this);
}

void Joint2D::leave(detail::PhysicsWorld& w) { w.remove(this); }

// Only marks the state and leaves the Box2D joint alone. It dereferences st_, so join must have
// run before.
void Joint2D::disabling() { st_->toggled = true; }

// st_ is null before the first join, and its joint stays null until build_joint succeeds; a joint
// from a body to itself never gets that far.
bool Joint2D::is_connected() const { return st_ && st_->joint; }

Rigidbody2D* Joint2D::own_body() const { return object()->get_component<Rigidbody2D>(); }

float HingeJoint2D::joint_angle() const {
    if (!is_connected()) return 0;
    // The cast holds because build_joint makes a revolute joint for this kind; the other readers
    // rely on the same pairing.
    return static_cast<b2RevoluteJoint*>(detail::PhysicsWorld::state(this)->joint)->GetJointAngle() / kRad;
}

float HingeJoint2D::joint_speed() const {
    if (!is_connected()) return 0;
    return static_cast<b2RevoluteJoint*>(detail::PhysicsWorld::state(this)->joint)->GetJointSpeed() / kRad;
}

// Needs only the stored reference, not a live joint. The sign changes if build_joint later finds
// the own body mirrored.
float HingeJoint2D::reference_angle() const {
    auto* s = detail::PhysicsWorld::state(this);
    return s && s->has_reference ? s->reference / kRad : 0;
}

// Box2D measures the connected body along the own body's axis; the slider
// reports (and drives) its own body relative to the connected one.
float SliderJoint2D::joint_translation() const {
    if (!is_connected()) return 0;
    // If the own body moves 2 units along the axis, Box2D sees the connected one at -2, and this
    // returns 2.
    return -static_cast<b2PrismaticJoint*>(detail::PhysicsWorld::state(this)->joint)->GetJointTranslation();
}

float SliderJoint2D::joint_speed() const {
    if (!is_connected()) return 0;
    return -static_cast<b2PrismaticJoint*>(detail::PhysicsWorld::state(this)->joint)->GetJointSpeed();
}

float WheelJoint2D::joint_speed() const {
    if (!is_connected()) return 0;
    return static_cast<b2WheelJoint*>(detail::PhysicsWorld::state(this)->joint)->GetJointAngularSpeed() / kRad;
}

float WheelJoint2D::joint_translation() const {
    if (!is_connected()) return 0;
    // Not negated, unlike the slider: this is the wheel's travel as seen from the own body.
    return static_cast<b2WheelJoint*>(detail::PhysicsWorld::state(this)->joint)->GetJointTranslation();
}

// What each kind's Box2D joint is made from (a change makes it anew), and
// what is applied to it as it runs (a change is set in place).
uint64_t SliderJoint2D::make_digest(uint64_t h) const { return detail::fnv(h, angle); }
uint64_t WheelJoint2D::make_digest(uint64_t h) const { return detail::fnv(h, suspension_angle); }
// With auto-configure on, build_joint measures the distance itself, so the field stays out of this
// hash. A value written later then goes through live_digest alone; a rebuild would measure again
// and overwrite it.
uint64_t SpringJoint2D::make_digest(uint64_t h) const {
    h = detail::fnv(h, auto_configure_distance);
    return auto_configure_distance ? h : detail::fnv(h, distance);
}
uint64_t DistanceJoint2D::make_digest(uint64_t h) const {
    h = detail::fnv_all(h, auto_configure_distance, max_distance_only);
    return auto_configure_distance ? h : detail::fnv(h, distance);
}
// Both fields sit here because apply_joint_live has no branch for this kind, so a change needs a
// new joint. The rebuilt joint still uses the reference angle kept in the state.
uint64_t FixedJoint2D::make_digest(uint64_t h) const { return detail::fnv_all(h, frequency, damping_ratio); }

// The hinge has no make_digest of its own, so changing its motor or limits does not call for a new
// joint.
uint64_t HingeJoint2D::live_digest(uint64_t h) const {
    return detail::fnv_all(h, use_motor, motor_speed, max_motor_torque, use_limits, lower_angle, upper_angle);
}
uint64_t SliderJoint2D::live_digest(uint64_t h) const {
    return detail::fnv_all(h, use_motor, motor_speed, max_motor_force, use_limits, lower_translation, upper_translation);
}
uint64_t WheelJoint2D::live_digest(uint64_t h) const {
    return detail::fnv_all(h, use_motor, motor_speed, max_motor_torque, suspension_frequency, suspension_damping);
}
uint64_t SpringJoint2D::live_digest(uint64_t h) const { return detail::fnv_all(h, frequency, damping_ratio, distance); }
uint64_t DistanceJoint2D::live_digest(uint64_t h) const { return detail::fnv(h, distance); }
// The target may move every step, so it is set in place and does not cost a rebuild.
uint64_t TargetJoint2D::live_digest(uint64_t h) const {
    return detail::fnv_all(h, target, max_force, frequency, damping_ratio);
}

ENGINE_COMPONENT(Joint2D, connected_body, enable_collision, anchor, connected_anchor, auto_configure_connected_anchor)
ENGINE_COMPONENT(HingeJoint2D, use_motor, motor_speed, max_motor_torque, use_limits, lower_angle, upper_angle)
ENGINE_COMPONENT_BASE(HingeJoint2D, Joint2D)
ENGINE_COMPONENT(SliderJoint2D, angle, use_motor, motor_speed, max_motor_force, use_limits, lower_translation,
                 upper_translation)
ENGINE_COMPONENT_BASE(SliderJoint2D, Joint2D)
ENGINE_COMPONENT(SpringJoint2D, auto_configure_distance, distance, frequency, damping_ratio)
ENGINE_COMPONENT_BASE(SpringJoint2D, Joint2D)
ENGINE_COMPONENT(DistanceJoint2D, auto_configure_distance, distance, max_distance_only)
ENGINE_COMPONENT_BASE(DistanceJoint2D, Joint2D)
ENGINE_COMPONENT(WheelJoint2D, suspension_angle, suspension_frequency, suspension_damping, use_motor, motor_speed,
                 max_motor_torque)
ENGINE_COMPONENT_BASE(WheelJoint2D, Joint2D)
ENGINE_COMPONENT(TargetJoint2D, target, auto_configure_target, max_force, frequency, damping_ratio)
ENGINE_COMPONENT_BASE(TargetJoint2D, Joint2D)
ENGINE_COMPONENT(FixedJoint2D, frequency, damping_ratio)
ENGINE_COMPONENT_BASE(FixedJoint2D, Joint2D)

// ---- the Box2D side ------------------------------------------------------------------

namespace detail {

// Null means the joint is tied to the world. A target joint gives null even if its connected_body
// is set.
Rigidbody2D* PhysicsWorld::connected_of(const Joint2D& j) {
    if (dynamic_cast<const TargetJoint2D*>(&j)) return nullptr;  // pulls towards a world point
    return j.connected_body.get();
}

// Hashes the fields shared by all kinds, then lets the kind add its own. connected_anchor counts
// only when the game sets it; in automatic mode build_joint writes it, so a change there would
// only be overwritten.
uint64_t PhysicsWorld::joint_digest(const Joint2D& j) const {
    uint64_t h = fnv_all(fnv_start(), j.anchor, j.enable_collision, j.auto_configure_connected_anchor);
    if (!j.auto_configure_connected_anchor) h = fnv(h, j.connected_anchor);
    return j.make_digest(h);
}

uint64_t PhysicsWorld::joint_live_digest(const Joint2D& j) const { return j.live_digest(fnv_start()); }

// Sends all run-time fields of the kind to its Box2D joint, whichever of them changed, and does
// nothing before the joint exists. Negative forces, torques and damping are raised to 0. The
// bodies come from the joint itself because a target joint has the ground as A.
void PhysicsWorld::apply_joint_live(Joint2D& j) {
    JointState& s = *j.st_;
    b2Joint* bj = s.joint;
    if (!bj) return;
    b2Body* A = bj->GetBodyA();
    b2Body* B = bj->GetBodyB();
    if (auto* x = dynamic_cast<HingeJoint2D*>(&j)) {
        auto* r = static_cast<b2RevoluteJoint*>(bj);
        r->EnableLimit(x->use_limits);
        // Sorted because Box2D requires lower <= upper: fields of 30 and -10 become the range -10
        // to 30.
        r->SetLimits(std::min(x->lower_angle, x->upper_angle) * kRad, std::max(x->lower_angle, x->upper_angle) * kRad);
        r->EnableMotor(x->use_motor);
        r->SetMotorSpeed(x->motor_speed * kRad);
        r->SetMaxMotorTorque(std::max(0.0f, x->max_motor_torque));
    } else if (auto* sl = dynamic_cast<SliderJoint2D*>(&j)) {
        auto* p = static_cast<b2PrismaticJoint*>(bj);
        p->EnableLimit(sl->use_limits);
        // Negating a range also swaps its ends: 1 to 3 for the own body is -3 to -1 for Box2D, so
        // the lower limit comes from the larger field.
        p->SetLimits(-std::max(sl->lower_translation, sl->upper_translation),
                     -std::min(sl->lower_translation, sl->upper_translation));
        p->EnableMotor(sl->use_motor);
        p->SetMotorSpeed(-sl->motor_speed);
        p->SetMaxMotorForce(std::max(0.0f, sl->max_motor_force));
    } else if (auto* w = dynamic_cast<WheelJoint2D*>(&j)) {
        auto* wj = static_cast<b2WheelJoint*>(bj);
        wj->EnableMotor(w->use_motor);
        wj->SetMotorSpeed(w->motor_speed * kRad);
        wj->SetMaxMotorTorque(std::max(0.0f, w->max_motor_torque));
        // b2LinearStiffness turns Hz and damping ratio into stiffness and damping using the masses
        // of both bodies. At frequency 0 both stay 0 and no spring acts along the axis.
        float k = 0, d = 0;
        if (w->suspension_frequency > 0)
            b2LinearStiffness(k, d, w->suspension_frequency, std::max(0.0f, w->suspension_damping), A, B);
        wj->SetStiffness(k);
        wj->SetDamping(d);
    } else if (auto* sp = dynamic_cast<SpringJoint2D*>(&j)) {
        auto* dj = static_cast<b2DistanceJoint*>(bj);
        // Zero and negative distances become 0.005, the same floor build_joint uses.
        float len = std::max(sp->distance, 0.005f);
        dj->SetLength(len);
        if (sp->frequency > 0) {
            float k = 0, d = 0;
            b2LinearStiffness(k, d, sp->frequency, std::max(0.0f, sp->damping_ratio), A, B);
            // The length range is opened fully so that only the spring acts on the distance and no
            // hard stop cuts in.
            dj->SetMinLength(0);
            dj->SetMaxLength(FLT_MAX);
            dj->SetStiffness(k);
            dj->SetDamping(d);
        } else {
            dj->SetMinLength(len);
            dj->SetMaxLength(len);
            dj->SetStiffness(0);
            dj->SetDamping(0);
        }
    } else if (auto* dist = dynamic_cast<DistanceJoint2D*>(&j)) {
        auto* dj = static_cast<b2DistanceJoint*>(bj);
        float len = std::max(dist->distance, 0.005f);
        dj->SetLength(len);
        dj->SetMinLength(dist->max_distance_only ? 0.0f : len);
        dj->SetMaxLength(len);
    } else if (auto* t = dynamic_cast<TargetJoint2D*>(&j)) {
        auto* m = static_cast<b2MouseJoint*>(bj);
        m->SetTarget(to_b2(t->target));
        m->SetMaxForce(std::max(0.0f, t->max_force));
        float k = 0, d = 0;
        if (t->frequency > 0) b2LinearStiffness(k, d, t->frequency, std::max(0.0f, t->damping_ratio), A, B);
        m->SetStiffness(k);
        m->SetDamping(d);
    }
    // Box2D does not solve sleeping bodies, so a new motor speed or target would have no effect
    // until something else woke them. Calling this on each step would also keep them awake; the
    // hash in s.live allows calling it only on a change.
    A->SetAwake(true);
    B->SetAwake(true);
}

// Creates the Box2D joint from the current pose and fields. The own object must have a Rigidbody2D
// with a body in the world, and so must the connected one if there is one; neither is checked
// here. The fields in automatic mode are written back to the component on the way.
void PhysicsWorld::build_joint(Joint2D& j) {
    JointState& s = *j.st_;
    Rigidbody2D* own = j.own_body();
    Rigidbody2D* con = connected_of(j);
    BodyNode* na = own->node_.get();
    BodyNode* nb = con ? con->node_.get() : nullptr;
    b2Body* A = na->body;
    b2Body* B = nb ? nb->body : ground_;
    // Box2D does not accept a joint with the same body at both ends. The flag keeps the message to
    // one per state, however often the build is tried.
    if (A == B) {
        if (!s.warned) log::error("joint on '" + j.object()->path() + "' connects its body to itself");
        s.warned = true;
        return;
    }
    // The anchor goes through the object's transform, so flips and scale apply: (1, 0) on an
    // object at (5, 2) with x scale -1 lands at (4, 2).
    Vec3 wa3 = j.object()->transform_point(Vec3(j.anchor, 0));
    b2Vec2 wa(wa3.x, wa3.y);
    b2Vec2 wb = wa;
    auto* target = dynamic_cast<TargetJoint2D*>(&j);
    if (!target) {
        // In automatic mode wb stays equal to wa and only the field is written, in the connected
        // object's space or, without one, in world space. A target joint skips this, so its
        // connected_anchor is left as it was.
        if (j.auto_configure_connected_anchor) {
            j.connected_anchor = con ? xy(con->object()->inverse_transform_point(wa3)) : Vec2(wa.x, wa.y);
        } else if (con) {
            Vec3 w = con->object()->transform_point(Vec3(j.connected_anchor, 0));
            wb = b2Vec2(w.x, w.y);
        } else {
            wb = to_b2(j.connected_anchor);
        }
    }
    // Relative angles turn the other way once the bodies are mirrored.
    if (!s.has_reference) {
        // Taken once per state, so a rebuild after a field change keeps the first rest pose. With
        // A at 0.2 and B at 0.5 radians the reference is 0.3; once the own body is mirrored it
        // becomes -0.3.
        s.reference = B->GetAngle() - A->GetAngle();
        s.has_reference = true;
        s.sense_a = na->sense_world;
    } else if (na->sense_world != s.sense_a) {
        s.reference = -s.reference;
        s.sense_a = na->sense_world;
    }
    // The world points come from the objects but are converted with the bodies' transforms, so the
    // bodies must already have been moved to their objects' pose.
    b2Vec2 la = A->GetLocalPoint(wa), lb = B->GetLocalPoint(wb);

    b2Joint* made = nullptr;
    // The user data leads from the Box2D joint back to its component. collideConnected can be
    // given only at creation, which is why enable_collision is part of joint_digest.
    auto finish = [&](b2JointDef& d) {
        d.collideConnected = j.enable_collision;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        made = world_->CreateJoint(&d);
    };
    // Every kind but the target joint pins the same two bodies at the same two points.
    auto anchored = [&](auto& d) {
        d.bodyA = A;
        d.bodyB = B;
        d.localAnchorA = la;
        d.localAnchorB = lb;
    };
    if (auto* x = dynamic_cast<HingeJoint2D*>(&j)) {
        b2RevoluteJointDef d;
        anchored(d);
        // Makes the reference pose angle 0, so the limits count from there and not from equal body
        // angles.
        d.referenceAngle = s.reference;
        d.enableLimit = x->use_limits;
        d.lowerAngle = std::min(x->lower_angle, x->upper_angle) * kRad;
        d.upperAngle = std::max(x->lower_angle, x->upper_angle) * kRad;
        d.enableMotor = x->use_motor;
        d.motorSpeed = x->motor_speed * kRad;
        d.maxMotorTorque = std::max(0.0f, x->max_motor_torque);
        finish(d);
    } else if (auto* sl = dynamic_cast<SliderJoint2D*>(&j)) {
        b2PrismaticJointDef d;
        anchored(d);
        // The axis is fixed in the own body and turns with it. It is given only at creation, hence
        // angle belongs to make_digest.
        d.localAxisA = axis_in_body(*na, sl->angle);
        d.referenceAngle = s.reference;
        d.enableLimit = sl->use_limits;
        d.lowerTranslation = -std::max(sl->lower_translation, sl->upper_translation);
        d.upperTranslation = -std::min(sl->lower_translation, sl->upper_translation);
        d.enableMotor = sl->use_motor;
        d.motorSpeed = -sl->motor_speed;
        d.maxMotorForce = std::max(0.0f, sl->max_motor_force);
        finish(d);
    } else if (auto* sp = dynamic_cast<SpringJoint2D*>(&j)) {
        b2DistanceJointDef d;
        anchored(d);
        // Must come before the length is read: anchors at (0, 0) and (3, 4) set distance to 5, and
        // the joint starts at rest.
        if (sp->auto_configure_distance) sp->distance = (wb - wa).Length();
        d.length = std::max(sp->distance, 0.005f);
        if (sp->frequency > 0) {
            d.minLength = 0;
            d.maxLength = FLT_MAX;
            b2LinearStiffness(d.stiffness, d.damping, sp->frequency, std::max(0.0f, sp->damping_ratio), A, B);
        } else {
            // Equal bounds with the definition's zero stiffness make a rigid rod.
            d.minLength = d.maxLength = d.length;
        }
        finish(d);
    } else if (auto* di = dynamic_cast<DistanceJoint2D*>(&j)) {
        b2DistanceJointDef d;
        anchored(d);
        if (di->auto_configure_distance) di->distance = (wb - wa).Length();
        d.length = std::max(di->distance, 0.005f);
        // With max_distance_only a distance of 5 lets the anchors be anywhere from 0 to 5 apart,
        // like a rope.
        d.minLength = di->max_distance_only ? 0.0f : d.length;
        d.maxLength = d.length;
        finish(d);
    } else if (auto* w = dynamic_cast<WheelJoint2D*>(&j)) {
        b2WheelJointDef d;
        anchored(d);
        d.localAxisA = axis_in_body(*na, w->suspension_angle);
        d.enableMotor = w->use_motor;
        d.motorSpeed = w->motor_speed * kRad;
        d.maxMotorTorque = std::max(0.0f, w->max_motor_torque);
        if (w->suspension_frequency > 0)
            b2LinearStiffness(d.stiffness, d.damping, w->suspension_frequency, std::max(0.0f, w->suspension_damping), A,
                              B);
        finish(d);
    } else if (target) {
        b2MouseJointDef d;
        // The order is reversed here: a mouse joint pulls its body B, so the own body takes that
        // place and the ground is A.
        d.bodyA = ground_;
        d.bodyB = A;
        // Box2D derives the grabbed point on the body from this value at creation. The real goal
        // is therefore set only after the joint exists; given here, it would make the body be held
        // at the wrong point.
        d.target = wa;  // puts the body's anchor at `anchor`
        d.maxForce = std::max(0.0f, target->max_force);
        if (target->frequency > 0)
            b2LinearStiffness(d.stiffness, d.damping, target->frequency, std::max(0.0f, target->damping_ratio), ground_,
                              A);
        // In automatic mode each rebuild resets the goal to where the anchor is now, replacing
        // what the field held.
        if (target->auto_configure_target) target->target = Vec2(wa.x, wa.y);
        finish(d);
        static_cast<b2MouseJoint*>(made)->SetTarget(to_b2(target->target));
        nb = nullptr;
    } else if (auto* f = dynamic_cast<FixedJoint2D*>(&j)) {
        b2WeldJointDef d;
        anchored(d);
        d.referenceAngle = s.reference;
        // Only the angle becomes springy, with stiffness based on the bodies' rotational inertia;
        // the anchors stay pinned. At 0 the weld is rigid.
        if (f->frequency > 0)
            b2AngularStiffness(d.stiffness, d.damping, f->frequency, std::max(0.0f, f->damping_ratio), A, B);
        finish(d);
    } else {
        return;  // the abstract base on its own joins nothing
    }
    s.joint = made;
    s.a = na;
    s.b = nb;
    s.connected = con;
    s.rebuild = false;
    // Hashed last, because the build may have written connected_anchor, distance or target. Hashes
    // taken earlier would make those writes look like changes by the game.
    s.digest = joint_digest(j);
    s.live = joint_live_digest(j);
    // Both nodes list the joint, so it can be found from either body. A joint to the world is
    // listed only at its own body.
    na->joints.push_back(&j);
    if (nb) nb->joints.push_back(&j);
}

}  // namespace detail
}  // namespace engine
