/*
 * Converts between Euler degrees and quaternions and wraps angles into a fixed range. Going back
 * from a quaternion is ambiguous, so euler_from_quat works out both candidate triples and measures
 * each against the hint with delta_angle. That and wrap180 build on wrap360, so its snapping to
 * thousandths reaches them too.
 */
#include "engine/core/math.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

float angular_distance(const Vec3& a, const Vec3& b) {
    return std::fabs(delta_angle(a.x, b.x)) + std::fabs(delta_angle(a.y, b.y)) +
           std::fabs(delta_angle(a.z, b.z));
}
}  // namespace

float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here. A tiny negative such as -1e-8 rounds to
    // exactly 360, which the next line turns into 0.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Snap tiny float noise so 359.99998 reads as 0 and 180.00002 as 180.
    float n = std::round(r * 1000.0f) / 1000.0f;
    if (std::fabs(n - r) < 2e-4f) r = n;
    if (r >= 360.0f) r = 0.0f;
    return r == 0.0f ? 0.0f : r;  // no -0
}

float wrap180(float deg) {
    float r = wrap360(deg);
    return r > 180.0f ? r - 360.0f : r;
}

float delta_angle(float from, float to) { return wrap180(to - from); }

Quat quat_from_euler(const Vec3& deg) {
    Quat qz = glm::angleAxis(deg.z * kDeg, Vec3(0, 0, 1));
    Quat qx = glm::angleAxis(deg.x * kDeg, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(deg.y * kDeg, Vec3(0, 1, 0));
    return qy * qx * qz;
}

Vec3 euler_from_quat(const Quat& q, const Vec3& hint) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. Names below are row, col.
    auto at = [&](int row, int col) { return m[col][row]; };
    // For R = Ry * Rx * Rz this element is -sin(x). Near +-1, y and z turn about the same axis and
    // cannot be told apart.
    float m12 = at(1, 2);
    Vec3 a, b;
    if (std::fabs(m12) > 0.99999f) {
        // Gimbal lock: x = +-90. Keep the hint's z and solve y exactly.
        float x = m12 < 0 ? 90.0f : -90.0f;
        float z = hint.z;
        glm::mat3 rest = glm::mat3_cast(q * glm::inverse(glm::angleAxis(x * kDeg, Vec3(1, 0, 0)) *
                                                         glm::angleAxis(z * kDeg, Vec3(0, 0, 1))));
        float y = std::atan2(rest[2][0], rest[2][2]) / kDeg;
        a = Vec3(x, y, z);
        b = a;
    } else {
        float x = std::asin(-m12) / kDeg;
        float y = std::atan2(at(0, 2), at(2, 2)) / kDeg;
        float z = std::atan2(at(1, 0), at(1, 1)) / kDeg;
        a = Vec3(x, y, z);
        b = Vec3(180.0f - x, y + 180.0f, z + 180.0f);
    }
    // A half turn about x decomposes to a = (0, 180, 180) and b = (180, 360, 360); with hint (180,
    // 0, 0) b wins and wraps to (180, 0, 0). A tie goes to a.
    Vec3 best = angular_distance(a, hint) <= angular_distance(b, hint) ? a : b;
    return Vec3(wrap360(best.x), wrap360(best.y), wrap360(best.z));
}

}  // namespace engine
