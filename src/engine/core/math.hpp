#pragma once
// Rotation helpers. Euler angles are in degrees and are applied z first, then x,
// then y (R = Ry * Rx * Rz), so a y rotation of 180 mirrors an object
// horizontally and (0, 180, -a) is "facing left, tilted by a".
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include "engine/core/color.hpp"

namespace engine {

using Quat = glm::quat;
using Mat4 = glm::mat4;

Quat quat_from_euler(const Vec3& deg);
// Decomposes q into Euler angles in [0, 360), choosing of the two equivalent
// triples the one nearest to `hint` (degrees, any range).
Vec3 euler_from_quat(const Quat& q, const Vec3& hint);
// Wraps to [0, 360).
float wrap360(float deg);
// Wraps to (-180, 180].
float wrap180(float deg);
// The smallest signed turn from `from` to `to`, degrees in (-180, 180].
float delta_angle(float from, float to);

}  // namespace engine
