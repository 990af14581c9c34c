/*
 * Gives game code a Rigidbody2D's motion, pose and forces on top of the Box2D body held by its
 * BodyNode, and reads and writes body types as JSON. While the node has a b2Body, calls go
 * straight to it. Before that, velocities and forces gather in pending_, and pose calls use the
 * object's transform. Most calls that change motion run refresh() first, so that fields written
 * directly are on the body before the change. Angles cross from degrees to Box2D's radians here,
 * with sense_world turning the sign for mirrored objects.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
// Degrees per radian: multiply to leave Box2D's units, divide to enter them.
constexpr float kDeg = 180.0f / 3.14159265358979f;
}

Json FieldTraits<BodyType>::to_json(const BodyType& v) {
    switch (v) {
        case BodyType::kinematic:
            return "kinematic";
        case BodyType::static_body:
            return "static";
        default:
            return "dynamic";
    }
}

void FieldTraits<BodyType>::from_json(BodyType& v, const Json& j, RefResolver*) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "dynamic")
            v = BodyType::dynamic;
        else if (s == "kinematic")
            v = BodyType::kinematic;
        else if (s == "static")
            v = BodyType::static_body;
        else
            throw std::runtime_error("unknown body type '" + s + "' (dynamic, kinematic or static)");
        return;
    }
    // The range check comes before the cast, so an integer can only become one of the three
    // enumerators; 1 gives kinematic.
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
        v = static_cast<BodyType>(j.get<int>());
        return;
    }
    field_type_error("\"dynamic\", \"kinematic\" or \"static\"", j);
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    // The world lists bodies by raw pointer, so a body still registered has to leave before its
    // memory goes. There may be no current world by then.
    if (registered_)
        if (auto* w = detail::PhysicsWorld::current()) w->remove(this);
}

void Rigidbody2D::join(detail::PhysicsWorld& w) {
    // The node starts with a null body, so the calls below take their pending or transform branch
    // until one is built.
    node_ = std::make_unique<detail::BodyNode>();
    w.add(this);
}

void Rigidbody2D::leave(detail::PhysicsWorld& w) { w.remove(this); }

void Rigidbody2D::refresh() const {
    // Const because it changes the Box2D body and not the fields; the cast is only there for the
    // world's non-const signature.
    if (node_ && node_->body)
        if (auto* w = detail::PhysicsWorld::current()) w->apply_body_settings(const_cast<Rigidbody2D&>(*this));
}

void Rigidbody2D::set_kinematic(bool k) { set_body_type(k ? BodyType::kinematic : BodyType::dynamic); }

void Rigidbody2D::set_body_type(BodyType t) {
    body_type = t;
    refresh();
}

bool Rigidbody2D::is_simulating() const { return node_ && node_->body && node_->body->IsEnabled(); }

void Rigidbody2D::dump_runtime_state(Json& out) const {
    Vec2 v = velocity();
    out["velocity"] = Json::array({v.x, v.y});
    out["angular_velocity"] = angular_velocity();
}

Vec2 Rigidbody2D::velocity() const {
    if (node_ && node_->body) return detail::from_b2(node_->body->GetLinearVelocity());
    return pending_.velocity;
}

void Rigidbody2D::set_velocity(Vec2 v) {
    refresh();
    if (node_ && node_->body) {
        node_->body->SetLinearVelocity(detail::to_b2(v));
        // Setting a zero velocity leaves a sleeping body asleep.
        if (v != Vec2(0, 0)) node_->body->SetAwake(true);
    } else {
        pending_.velocity = v;
        pending_.has_velocity = true;
    }
}

float Rigidbody2D::angular_velocity() const {
    if (node_ && node_->body) return node_->body->GetAngularVelocity() * kDeg * node_->sense_world;
    return pending_.angular;
}

void Rigidbody2D::set_angular_velocity(float w) {
    refresh();
    if (node_ && node_->body) {
        node_->body->SetAngularVelocity(w / kDeg * node_->sense_world);
        if (w != 0) node_->body->SetAwake(true);
    } else {
        pending_.angular = w;
        pending_.has_angular = true;
    }
}

Vec2 Rigidbody2D::point_velocity(Vec2 p) const {
    // Box2D adds the part due to spin about the centre of mass; without a body only the pending
    // linear velocity is known.
    if (node_ && node_->body) return detail::from_b2(node_->body->GetLinearVelocityFromWorldPoint(detail::to_b2(p)));
    return velocity();
}

Vec2 Rigidbody2D::position() const {
    if (node_ && node_->body) return detail::from_b2(node_->body->GetPosition());
    Vec3 p = object()->position();
    return {p.x, p.y};
}

void Rigidbody2D::set_position(Vec2 p) {
    auto* w = detail::PhysicsWorld::current();
    if (w && node_ && node_->body) {
        w->read_pose(*node_, false);  // a transform written this frame counts first
        node_->body->SetTransform(detail::to_b2(p), node_->body->GetAngle());
        // Copies the new pose to the object at once, so its transform agrees with the body before
        // the next step.
        w->write_pose(*node_);
    } else {
        Vec3 cur = object()->position();
        object()->set_position(Vec3(p.x, p.y, cur.z));
    }
}

float Rigidbody2D::rotation() const {
    if (node_ && node_->body)
        return node_->world_z0 + node_->sense_world * (node_->body->GetAngle() - node_->angle0) * kDeg;
    return object()->euler().z;
}

void Rigidbody2D::set_rotation(float deg) {
    auto* w = detail::PhysicsWorld::current();
    if (w && node_ && node_->body) {
        w->read_pose(*node_, false);
        // The inverse of rotation(): from world_z0 30 and sense_world -1, asking for 20 puts the
        // body 10 degrees past angle0. Dividing by the sense equals multiplying by it, as it is a
        // sign.
        float a = node_->angle0 + (deg - node_->world_z0) / kDeg * node_->sense_world;
        node_->body->SetTransform(node_->body->GetPosition(), a);
        w->write_pose(*node_);
    } else {
        Vec3 e = object()->euler();
        object()->set_euler(Vec3(e.x, e.y, deg));
    }
}

float Rigidbody2D::world_angle() const {
    if (node_ && node_->body) return node_->body->GetAngle() * kDeg;
    return rotation();
}

void Rigidbody2D::move_position(Vec2 p) {
    // Only records the target, so a second call before the step replaces the first.
    move_target_ = p;
    moving_ = true;
}

void Rigidbody2D::move_rotation(float deg) {
    if (node_ && node_->body)
        move_angle_ = node_->angle0 + (deg - node_->world_z0) / kDeg * node_->sense_world;
    else
        return;
    turning_ = true;
}

void Rigidbody2D::add_force(Vec2 f) {
    refresh();
    if (node_ && node_->body)
        node_->body->ApplyForceToCenter(detail::to_b2(f), true);
    else
        pending_.force += f;
}

void Rigidbody2D::add_force_at_position(Vec2 f, Vec2 p) {
    refresh();
    if (node_ && node_->body)
        node_->body->ApplyForce(detail::to_b2(f), detail::to_b2(p), true);
    else
        pending_.force += f;
}

void Rigidbody2D::add_relative_force(Vec2 f) {
    float a = rotation() / kDeg;
    // Turns f counter-clockwise by rotation(): at 90 degrees, (1, 0) becomes (0, 1).
    add_force(Vec2(f.x * std::cos(a) - f.y * std::sin(a), f.x * std::sin(a) + f.y * std::cos(a)));
}

void Rigidbody2D::add_torque(float t) {
    refresh();
    if (node_ && node_->body)
        node_->body->ApplyTorque(t * node_->sense_world, true);
    else
        pending_.torque += t;
}

void Rigidbody2D::add_impulse(Vec2 j) {
    refresh();
    if (node_ && node_->body) {
        node_->body->ApplyLinearImpulseToCenter(detail::to_b2(j), true);
    } else {
        // An impulse changes velocity by j / mass, so (4, 0) on mass 2 adds (2, 0). A mass of zero
        // or less counts as 1, which avoids dividing by zero.
        pending_.velocity += j / (mass > 0 ? mass : 1.0f);
        pending_.has_velocity = true;
    }
}

void Rigidbody2D::add_impulse_at_position(Vec2 j, Vec2 p) {
    refresh();
    if (node_ && node_->body)
        node_->body->ApplyLinearImpulse(detail::to_b2(j), detail::to_b2(p), true);
    else
        add_impulse(j);
}

void Rigidbody2D::add_angular_impulse(float j) {
    refresh();
    if (node_ && node_->body) node_->body->ApplyAngularImpulse(j * node_->sense_world, true);
}

bool Rigidbody2D::is_awake() const { return node_ && node_->body && node_->body->IsAwake(); }

void Rigidbody2D::wake_up() {
    if (node_ && node_->body) node_->body->SetAwake(true);
}

void Rigidbody2D::sleep() {
    // Box2D also zeroes the velocities and clears gathered forces when a body is put to sleep, so
    // waking it does not resume its motion.
    if (node_ && node_->body) node_->body->SetAwake(false);
}

Vec2 Rigidbody2D::world_center_of_mass() const {
    if (node_ && node_->body) return detail::from_b2(node_->body->GetWorldCenter());
    return position();
}

float Rigidbody2D::inertia() const {
    // Box2D gives this about the body's origin, not its centre of mass.
    if (node_ && node_->body) return node_->body->GetInertia();
    return 0;
}

ENGINE_COMPONENT(Rigidbody2D, body_type, simulated, mass, gravity_scale, linear_drag, angular_drag, freeze_rotation,
                 freeze_x, freeze_y, can_sleep, continuous)

}  // namespace engine
