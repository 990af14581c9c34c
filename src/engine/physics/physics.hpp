#pragma once
// The 2D physics layer as game code uses it: the components and the world
// queries. src/engine/physics/README.md describes units, the per-step speed
// cap, layers and the collision matrix file, and how contacts are delivered.
//
// Queries see the world as of the last physics step, plus the colliders that
// were enabled or created since (they are built at the query).
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/physics/contact2d.hpp"
#include "engine/physics/effector2d.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine::physics {

constexpr unsigned kAllLayers = 0xffffffffu;
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
// Box2D moves a body at most this far in one step (b2_maxTranslation, b2_maxRotation).
constexpr float kMaxStepTranslation = 2.0f;
constexpr float kMaxStepRotation = 90.0f;

// Bit mask of the named physics layers; unknown names are logged and skipped.
unsigned layer_mask(std::initializer_list<std::string_view> layer_names);

// The closest collider on the ray from `origin` along `direction` within
// `distance`. A ray starting inside a collider hits it at distance 0. A ray of
// length 0 (or a zero direction) is a point query.
RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited, unsigned layer_mask = kAllLayers,
                     bool include_triggers = true);
// Colliders containing the point (edges never do). The first is the oldest.
Collider2D* overlap_point(Vec2 point, unsigned layer_mask = kAllLayers, bool include_triggers = true);
std::vector<Collider2D*> overlap_point_all(Vec2 point, unsigned layer_mask = kAllLayers, bool include_triggers = true);

// Ignored pairs never touch; ignoring a touching pair ends its contact at the
// next step. They survive layer changes and last until cleared or until
// either collider is destroyed.
void ignore_collision(Collider2D& a, Collider2D& b, bool ignore = true);
bool is_ignoring_collision(const Collider2D& a, const Collider2D& b);

// The layer collision matrix (loaded from assets/project.json, "collision_matrix").
bool layers_collide(int layer_a, int layer_b);
void set_layers_collide(int layer_a, int layer_b, bool collide);

Vec2 gravity();
void set_gravity(Vec2 g);

}  // namespace engine::physics
