/*
 * Turns the physics sections of the project settings into a layer matrix, a gravity vector and two
 * solver iteration counts. The matrix starts full, then the "ignore" pairs clear bits and the
 * "collide" pairs set them again. A bad entry adds a message and is skipped while reading goes on,
 * so one call can report several mistakes. Gravity and the iteration counts keep the caller's
 * values unless a valid entry replaces them, so the caller must set defaults first.
 */
#include "engine/physics/collision_matrix.hpp"

namespace engine::detail {

std::vector<std::string> parse_physics_settings(const ProjectSettings& project, const std::string& file,
                                                uint32_t matrix[32], Vec2& gravity, int& velocity_iterations,
                                                int& position_iterations) {
    std::vector<std::string> errors;
    // Filled before any early return, so settings without a matrix section mean that all layers
    // collide.
    for (int i = 0; i < 32; ++i) matrix[i] = 0xffffffffu;
    const auto& raw = project.raw;
    if (!raw.is_object()) return errors;
    auto err = [&](const std::string& where, const std::string& why) {
        errors.push_back(file + ": " + where + ": " + why);
    };

    if (raw.contains("physics")) {
        const auto& ph = raw["physics"];
        if (!ph.is_object()) {
            err("/physics", "expected an object");
        } else {
            if (ph.contains("gravity")) {
                const auto& g = ph["gravity"];
                if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number())
                    gravity = Vec2(g[0].get<float>(), g[1].get<float>());
                else
                    err("/physics/gravity", "expected [x, y]");
            }
            auto iterations = [&](const char* key, int& out) {
                if (!ph.contains(key)) return;
                const auto& v = ph[key];
                // A fraction is refused, and so is 8.0, because the JSON value must be stored as
                // an integer. On an error the output keeps its earlier value.
                if (v.is_number_integer() && v.get<int>() >= 1 && v.get<int>() <= 100)
                    out = v.get<int>();
                else
                    err(std::string("/physics/") + key, "expected a whole number from 1 to 100");
            };
            iterations("velocity_iterations", velocity_iterations);
            iterations("position_iterations", position_iterations);
        }
    }

    if (!raw.contains("collision_matrix")) return errors;
    const auto& cm = raw["collision_matrix"];
    if (!cm.is_object()) {
        err("/collision_matrix", "expected an object with \"ignore\" and \"collide\" lists");
        return errors;
    }
    // An unknown key is reported but does not stop the two lists from being read. Keys that begin
    // with an underscore pass without a message.
    for (auto it = cm.begin(); it != cm.end(); ++it)
        if (it.key() != "ignore" && it.key() != "collide" && it.key().rfind('_', 0) != 0)
            err("/collision_matrix/" + it.key(), "unknown key (expected \"ignore\" or \"collide\")");
    // This fixed order makes "collide" win over "ignore" whichever comes first in the JSON.
    for (const char* key : {"ignore", "collide"}) {
        if (!cm.contains(key)) continue;
        const auto& list = cm[key];
        const std::string base = std::string("/collision_matrix/") + key;
        if (!list.is_array()) {
            err(base, "expected a list of [layer, layer] pairs");
            continue;
        }
        bool collide = std::string(key) == "collide";
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            const std::string where = base + "/" + std::to_string(i);
            if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_string()) {
                err(where, "expected [layer, layer]");
                continue;
            }
            // Each side becomes a mask of layers: one bit for a name, all 32 for "*". Both names
            // are checked before the pair is given up, so two unknown names give two messages.
            uint32_t sides[2] = {0, 0};
            bool ok = true;
            for (int s = 0; s < 2; ++s) {
                std::string name = e[size_t(s)].get<std::string>();
                if (name == "*") {
                    sides[s] = 0xffffffffu;
                    continue;
                }
                int l = project.layer_index(name);
                if (l < 0 || name.empty()) {
                    err(where + "/" + std::to_string(s), "unknown layer '" + name + "'");
                    ok = false;
                } else {
                    sides[s] = 1u << l;
                }
            }
            if (!ok) continue;
            for (int a = 0; a < 32; ++a)
                for (int b = 0; b < 32; ++b) {
                    // Testing the pair both ways round keeps the matrix symmetric. For layers 3
                    // and 5 the masks are 8 and 32, and the loops touch bit 5 of matrix[3] and bit
                    // 3 of matrix[5]. With "*" and layer 3 they touch all of row 3 and bit 3 of
                    // every row.
                    bool hit = ((sides[0] >> a) & 1u && (sides[1] >> b) & 1u) ||
                               ((sides[1] >> a) & 1u && (sides[0] >> b) & 1u);
                    if (!hit) continue;
                    if (collide)
                        matrix[a] |= 1u << b;
                    else
                        matrix[a] &= ~(1u << b);
                }
        }
    }
    return errors;
}

}  // namespace engine::detail
