#pragma once
// Internal: the physics sections of assets/project.json.
//
//   "physics": { "gravity": [0, -9.81], "velocity_iterations": 8, "position_iterations": 3 },
//   "collision_matrix": {
//     "ignore":  [["ovladanie", "*"], ["crepina", "crepina"]],
//     "collide": [["ovladanie", "ovladanie"]]
//   }
//
// Every pair of layers collides unless "ignore" lists it; "collide" pairs are
// applied after "ignore", so they carve exceptions out of a "*". "*" stands
// for every layer. Both sections are optional.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/project.hpp"

namespace engine::detail {

// Fills the matrix (bit b of matrix[a]: layers a and b collide) and the world
// settings; returns one message per bad entry ("file: /json/pointer: reason"),
// which is skipped.
std::vector<std::string> parse_physics_settings(const ProjectSettings& project, const std::string& file,
                                                uint32_t matrix[32], Vec2& gravity, int& velocity_iterations,
                                                int& position_iterations);

}  // namespace engine::detail
