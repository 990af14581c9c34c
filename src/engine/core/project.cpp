/*
 * Loads project.json on the first call to project() and hands out that same settings object from
 * then on. A file that cannot be loaded is logged and replaced by settings with the single layer
 * "Default", so callers still get an object. The assets folder is looked up during that first
 * load, so set_assets_dir() has to come before it to affect the settings.
 */
#include "engine/core/project.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace engine {

int ProjectSettings::layer_index(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return int(i);
    return -1;
}

const std::string& ProjectSettings::layer_name(int i) const {
    static const std::string none;
    // A bad index gives a shared static string, so the returned reference stays valid after the
    // call.
    return (i >= 0 && size_t(i) < layers.size()) ? layers[size_t(i)] : none;
}

int ProjectSettings::sorting_layer_index(std::string_view name) const {
    for (size_t i = 0; i < sorting_layers.size(); ++i)
        if (sorting_layers[i] == name) return int(i);
    return -1;
}

ProjectSettings ProjectSettings::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    ProjectSettings p;
    try {
        p.raw = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    // A missing key leaves its list empty; a key with the wrong shape throws with its position,
    // such as "/tags/2".
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        if (!p.raw.contains(key)) return;
        const auto& a = p.raw[key];
        if (!a.is_array()) throw std::runtime_error(path + ": /" + key + ": expected a list of names");
        for (size_t i = 0; i < a.size(); ++i) {
            if (!a[i].is_string())
                throw std::runtime_error(path + ": /" + key + "/" + std::to_string(i) + ": expected a name");
            out.push_back(a[i].get<std::string>());
        }
    };
    strings("layers", p.layers);
    strings("tags", p.tags);
    strings("sorting_layers", p.sorting_layers);
    if (p.layers.size() > 32) throw std::runtime_error(path + ": /layers: at most 32 layers");
    // Layer 0 has a name even when the file lists no layers.
    if (p.layers.empty()) p.layers.push_back("Default");
    return p;
}

namespace {
// The environment is read once, on first use. set_assets_dir() then overwrites the same string, so
// references already taken from assets_dir() see the new path.
std::string& assets_storage() {
    static std::string dir = [] {
        if (const char* e = std::getenv("REXDAYS_ASSETS")) return std::string(e);
        return std::string(REXDAYS_SOURCE_ASSETS);
    }();
    return dir;
}
}  // namespace

const std::string& assets_dir() { return assets_storage(); }
void set_assets_dir(const std::string& dir) { assets_storage() = dir; }

ProjectSettings& project() {
    static ProjectSettings p = [] {
        try {
            return ProjectSettings::load(assets_dir() + "/project.json");
        } catch (const std::exception& e) {
            log::error(e.what());
            ProjectSettings d;
            d.layers = {"Default"};
            return d;
        }
    }();
    return p;
}

}  // namespace engine
