#pragma once
// Project settings read from assets/project.json: physics layer names (index
// 0..31), tags, sorting layers in drawing order (first is drawn first) and
// the layer collision matrix, which the physics layer reads.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct ProjectSettings {
    std::vector<std::string> layers;          // index = layer number
    std::vector<std::string> tags;
    std::vector<std::string> sorting_layers;  // drawing order
    nlohmann::json raw;                       // the whole file, for subsystems' own sections

    int layer_index(std::string_view name) const;  // -1 when unknown
    const std::string& layer_name(int i) const;
    int sorting_layer_index(std::string_view name) const;  // -1 when unknown

    // Throws std::runtime_error naming the file and the reason.
    static ProjectSettings load(const std::string& path);
};

// Assets folder: REXDAYS_ASSETS in the environment, else the source tree's.
const std::string& assets_dir();
void set_assets_dir(const std::string& dir);
ProjectSettings& project();

}  // namespace engine
