#pragma once
// Internal to the physics layer: the Box2D world behind the components.
// Only src/engine/physics/*.cpp (and the benchmark) include this.
//
// Model:
// - A Rigidbody2D owns a BodyNode (one b2Body). A collider's solid fixtures
//   live on its attached body's node. A collider without a body owns a static
//   node of its own. Every trigger lives on a node of its own: a dynamic body
//   without gravity that follows the collider's object every step, so that
//   triggers see static bodies, and child triggers keep their contacts while
//   they move relative to their body.
// - Contacts are counted per pair of colliders (Pair). Box2D's begin/end move
//   the count; after the step the count is compared with what the game was
//   told, so a collider rebuilt between steps (a flip, an animated child) does
//   not send end/begin while it keeps touching, and a collider made of many
//   fixtures sends one begin.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics.hpp"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace engine::detail {

inline b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 from_b2(const b2Vec2& v) { return {v.x, v.y}; }

// FNV-1a over field values, for noticing that fields changed.
inline uint64_t fnv_start() { return 1469598103934665603ull; }
inline uint64_t fnv_bytes(uint64_t h, const void* data, size_t n) {
    // A word at a time: this runs for every collider every step.
    auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
inline uint64_t fnv(uint64_t h, float v) { return fnv_bytes(h, &v, sizeof v); }
inline uint64_t fnv(uint64_t h, bool v) { return fnv_bytes(h, &v, sizeof v); }
inline uint64_t fnv(uint64_t h, Vec2 v) { return fnv(fnv(h, v.x), v.y); }
// Folds each value into h, in order.
template <class... T>
uint64_t fnv_all(uint64_t h, const T&... v) {
    ((h = fnv(h, v)), ...);
    return h;
}

struct BodySettings {
    BodyType type = BodyType::dynamic;
    bool active = true;  // simulated and enabled
    float mass = 1, gravity_scale = 1, linear_drag = 0, angular_drag = 0;
    bool freeze_rotation = false, freeze_x = false, freeze_y = false, can_sleep = true, continuous = false;
    bool operator==(const BodySettings&) const = default;
};

// One b2Body and the object whose pose it carries.
struct BodyNode {
    b2Body* body = nullptr;
    Object* obj = nullptr;
    Rigidbody2D* rb = nullptr;    // null for a collider's own node
    Collider2D* owner = nullptr;  // the collider that owns this node
    bool satellite = false;       // a trigger's own dynamic body
    unsigned long long seen_version = ~0ull;
    b2Vec2 seen_pos{0, 0};
    float seen_angle = 0;
    Affine2 basis;  // object's 2D linear map = R(body angle) * basis
    // For writing the pose back: the object's local Euler angles, world z
    // angle and body angle when the transform was last read, and which way the
    // local and world z angles turn when the body turns counter-clockwise.
    Vec3 local_euler0{0, 0, 0};
    float world_z0 = 0;
    float angle0 = 0;
    float sense_local = 1, sense_world = 1;
    float pos_z = 0;
    int depth = 0;
    std::vector<Collider2D*> hosted;  // colliders whose fixtures are on this body
    std::vector<Joint2D*> joints;     // joints using this body
    b2Joint* freeze = nullptr;        // holds frozen x / y
    int freeze_kind = 0;              // bit 1: x, bit 2: y (as built)
    bool mass_dirty = true;
    BodySettings applied;
    bool has_applied = false;
    // Drawing between steps: the body's pose before the last step.
    b2Vec2 prev_pos{0, 0};
    float prev_angle = 0;
    bool has_prev = false;
};

// Whether an object has components other than the physics ones (which
// ignore contacts), as of its components_version().
struct ListenCache {
    unsigned long long version = ~0ull;
    bool listens = true;
};

struct ColliderState {
    BodyNode own;                     // its own body (a trigger, or static scenery)
    BodyNode* host = nullptr;         // where the fixtures live
    Rigidbody2D* attached = nullptr;  // as built
    std::vector<b2Fixture*> fixtures;
    Affine2 rel;  // collider object -> host body frame, as built
    uint64_t digest = 0;
    int layer = -1;
    bool trigger = false;  // as built
    float friction = 0, bounciness = 0;
    bool toggled = false;  // disabled since the last flush: rebuild from scratch
    bool one_way = false;  // used by an effector (as built into the fixtures)
    int kind = 0;          // attached body as built: 0 none/static, 1 kinematic, 2 dynamic
    bool active = true;    // its body simulates
    PlatformEffector2D* effector = nullptr;
    std::vector<Object*> chain;              // own object up to the attached body's object (or the root)
    Rigidbody2D* attached_cached = nullptr;  // what the chain ends in
    unsigned long long chain_epoch = 0;
    uint32_t seq = 0;
    ListenCache own_listens, body_listens;
};

struct JointState {
    b2Joint* joint = nullptr;
    BodyNode* a = nullptr;
    BodyNode* b = nullptr;             // null: the world
    Rigidbody2D* connected = nullptr;  // as built
    float reference = 0;               // radians
    bool has_reference = false;
    bool toggled = false;
    bool rebuild = false;
    uint64_t digest = 0;  // fields that need a rebuild
    uint64_t live = 0;    // fields applied in place
    float sense_a = 1;    // facing of the own body when built
    bool warned = false;
};

struct Pair {
    uint64_t key = 0;
    bool live = false;        // the slot holds a pair
    Collider2D* a = nullptr;  // the older collider
    Collider2D* b = nullptr;
    std::vector<b2Contact*> contacts;  // touching Box2D contacts
    Vec2 begin_velocity{0, 0};         // a's body minus b's, when the pair began touching
    bool reported = false;             // the game was told it touches
    bool trigger = false;              // kind the game was told
    bool force_end = false;            // ended by the game (disable, ignore, ...)
    bool swept = false;                // a fast trigger passed through it this step
    bool sensor = false;               // a trigger is part of it (as its fixtures are now)
    bool decided = false;              // one-way decision taken
    bool enabled = true;
};

class PhysicsWorld : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    friend class engine::Rigidbody2D;
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld* current();
    static void set_current(PhysicsWorld* w);

    b2World& b2() { return *world_; }
    b2Body* ground() { return ground_; }

    // Components.
    void add(Rigidbody2D* rb);
    void add(Collider2D* c);
    void add(Joint2D* j);
    void add(ConstantForce2D* f);
    void remove(Rigidbody2D* rb);
    void remove(Collider2D* c);
    void remove(Joint2D* j);
    void remove(ConstantForce2D* f);
    void changed() { dirty_ = true; }
    void apply_body_settings(Rigidbody2D& rb);

    // Builds what is pending (before a step, and before queries).
    void flush(bool full);
    void step(float dt);
    // Drawing bodies between steps. While on, each step remembers the poses
    // it started from, and draw_blend (at render time) gives every moving
    // body's object a draw correction to the pose `fraction` of the way from
    // there to its true pose. Transforms are never written: updates, the
    // camera, triggers and the dump see only true poses, so the game plays
    // the same with interpolation on or off. A body that game code moved
    // since its step is drawn where it was put.
    void set_interpolation(bool on);
    bool interpolation() const { return interpolate_; }
    void draw_blend(float fraction);
    void clear_blends();
    void draw_debug();
    void drop_scene(Scene& s);
    void forget_subtree(Object& o);

    // Queries.
    RaycastHit2D raycast(Vec2 origin, Vec2 dir, float distance, unsigned mask, bool triggers);
    std::vector<Collider2D*> overlap_point(Vec2 p, unsigned mask, bool triggers, bool first_only);
    void ignore(Collider2D& a, Collider2D& b, bool on);
    bool ignoring(const Collider2D& a, const Collider2D& b) const;
    bool layers_collide(int a, int b) const;
    void set_layers_collide(int a, int b, bool on);
    Vec2 gravity() const { return gravity_; }
    void set_gravity(Vec2 g);
    bool touching(const Collider2D& a, const Collider2D& b) const;

    // Contact points of an event being delivered.
    void fill_contacts(const Collision2D& c) const;

    // Helpers shared with the components.
    static Collider2D* collider_of(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static ColliderState* state(const Collider2D* c);
    static BodyNode* node(const Rigidbody2D* rb);
    static JointState* state(const Joint2D* j);

private:
    // b2ContactListener / b2ContactFilter / b2DestructionListener.
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* old) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture* f) override;

    void load_settings();
    void new_world();
    void compact();

    // Bodies.
    BodySettings wanted(const Rigidbody2D& rb) const;
    void build_body(Rigidbody2D& rb);
    void teardown_body(Rigidbody2D& rb);
    void apply_settings(Rigidbody2D& rb, const BodySettings& s);
    void apply_mass(BodyNode& n);
    void update_freeze(BodyNode& n, const BodySettings& s);
    // Reads the object's pose into the node (and moves its body); true when it moved.
    bool read_pose(BodyNode& n, bool force);
    void write_pose(BodyNode& n);
    void write_pose(BodyNode& n, b2Vec2 p, float a);
    void write_back();
    void sort_bodies();

    // Colliders.
    bool collider_wanted(const Collider2D& c) const;
    Rigidbody2D* find_attached(Collider2D& c);
    void sync_collider(Collider2D& c, bool full);
    void build_fixtures(Collider2D& c);
    void destroy_fixtures(Collider2D& c);
    void teardown_collider(Collider2D& c);
    Affine2 rel_to_host(const Collider2D& c) const;
    void refilter(Collider2D& c);
    void follow_satellites();
    void sweep(Collider2D& c, const b2Transform& to);

    // Joints.
    bool joint_wanted(const Joint2D& j) const;
    static Rigidbody2D* connected_of(const Joint2D& j);
    void sync_joint(Joint2D& j);
    void build_joint(Joint2D& j);
    uint64_t joint_digest(const Joint2D& j) const;
    uint64_t joint_live_digest(const Joint2D& j) const;
    void apply_joint_live(Joint2D& j);
    void teardown_joint(Joint2D& j);
    void drop_joints_of(BodyNode& n);

    // Contacts.
    Pair& pair_for(Collider2D* x, Collider2D* y);
    Pair* find_pair(const Collider2D* x, const Collider2D* y);
    const Pair* find_pair(const Collider2D* x, const Collider2D* y) const;
    void decide_one_way(Pair& p, b2Contact* c);
    void dispatch();
    void end_pairs_now(Collider2D& c);
    // Nobody on this collider's object (nor on its body's, for collisions)
    // can hear a stay event: it is not made at all.
    bool quiet(Collider2D& c, bool trigger);
    void erase_pair(uint32_t slot);
    struct Event;
    void deliver(const Event& e, bool only_other_of = false, const Collider2D* dying = nullptr);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    int velocity_iterations_ = 8, position_iterations_ = 3;
    Vec2 gravity_{0, -9.81f};
    uint32_t matrix_[32];

    std::vector<Rigidbody2D*> bodies_;  // registration order
    std::vector<Rigidbody2D*> order_;   // parents first
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<ConstantForce2D*> forces_;
    bool dirty_ = true;
    bool interpolate_ = false;
    std::vector<ObjRef> blended_;  // objects given a draw correction by the last draw_blend
    bool order_dirty_ = true;
    bool need_compact_ = false;
    unsigned long long epoch_ = 1;  // bumps when rigid bodies come or go
    uint32_t next_seq_ = 1;
    int ending_ = 0;       // > 0 while the game ends contacts (they report force_end)
    bool silent_ = false;  // scene being discarded

    // Pairs live in slots (reused in a fixed order, so dispatch order is the
    // same in every run) found through a hash of the two colliders.
    std::vector<Pair> pairs_;
    std::vector<uint32_t> free_pairs_;
    std::unordered_map<uint64_t, uint32_t> pair_index_;
    std::set<uint64_t> ignored_;

    struct Event {
        int phase;  // 0 enter, 1 stay, 2 exit
        bool trigger;
        Collider2D* a;
        Collider2D* b;
        Vec2 velocity;  // a minus b
        bool enabled;
        uint32_t slot;  // the pair, for its contact points
        bool points;
    };
    std::vector<Event> events_;
    unsigned long long serial_ = 1;
    bool delivering_ = false;
};

}  // namespace engine::detail
