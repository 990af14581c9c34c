/*
 * Resolves a material name to a shared, read-only description, taken from a JSON file or worked
 * out from the name itself. A request goes through the cache, then the file search, then parsing
 * on top of the built-in defaults, and the result is stored even when it is a fallback. One lock
 * covers the whole path.
 */
#include "engine/render/material.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/project.hpp"

namespace engine {

namespace {

std::string lower(std::string_view s) {
    std::string o(s);
    // tolower is undefined for negative values, hence the cast to unsigned char first.
    for (auto& c : o) c = char(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

std::mutex g_mutex;
// Keyed by the name as asked, so "surface" and "Surface" hold separate entries. std::less<> lets
// find() take a string_view without building a string.
std::map<std::string, std::shared_ptr<const Material>, std::less<>> g_cache;

// The file for `name` under assets/materials: as written, else ignoring case.
std::string material_file(std::string_view name, std::string& canonical) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(assets_dir()) / "materials";
    std::error_code ec;
    fs::path exact = root / (std::string(name) + ".json");
    if (fs::is_regular_file(exact, ec)) {
        canonical = std::string(name);
        return exact.string();
    }
    if (!fs::is_directory(root, ec)) return {};
    std::string want = lower(name) + ".json";
    // The error_code overloads report failures through ec instead of throwing; a failed increment
    // ends the search and the name counts as having no file.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // generic_string() uses forward slashes on every platform, so names with folders compare
        // equal.
        std::string rel = fs::relative(it->path(), root, ec).generic_string();
        if (lower(rel) == want) {
            // Cuts the 5 characters of ".json": "Surface.json" becomes "Surface".
            canonical = rel.substr(0, rel.size() - 5);
            return it->path().string();
        }
    }
    return {};
}

Material builtin(std::string_view name) {
    Material m;
    m.name = name.empty() ? "Sprites-Default" : std::string(name);
    std::string l = lower(name);
    // Additive is tested first, so a name holding both words adds.
    if (l.find("additive") != std::string::npos || l.find("addative") != std::string::npos)
        m.blend = Material::Blend::additive;
    else if (l.find("multiply") != std::string::npos)
        m.blend = Material::Blend::multiply;
    return m;
}

Material parse(const std::string& path, const std::string& canonical) {
    std::ifstream in(path);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object() || j.value("format", "") != "rexdays-material")
        throw std::runtime_error("/format: expected \"rexdays-material\"");
    if (j.value("version", 0) != 1) throw std::runtime_error("/version: expected 1");
    // Starts from the name's own defaults, so a file called "glow_additive" that leaves out
    // "blend" still adds.
    Material m = builtin(canonical);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        if (k == "format" || k == "version" || (!k.empty() && k[0] == '_')) continue;
        if (k == "blend") {
            std::string b = v.is_string() ? v.get<std::string>() : "";
            if (b == "alpha") m.blend = Material::Blend::alpha;
            else if (b == "additive") m.blend = Material::Blend::additive;
            else if (b == "multiply") m.blend = Material::Blend::multiply;
            else if (b == "opaque") m.blend = Material::Blend::opaque;
            else throw std::runtime_error("/blend: expected alpha, additive, multiply or opaque");
        } else if (k == "queue") {
            if (!v.is_number_integer()) throw std::runtime_error("/queue: expected an integer");
            m.queue = v.get<int>();
        } else if (k == "color_write") {
            if (!v.is_boolean()) throw std::runtime_error("/color_write: expected true or false");
            m.color_write = v.get<bool>();
        } else if (k == "alpha_cutoff") {
            if (!v.is_number()) throw std::runtime_error("/alpha_cutoff: expected a number");
            m.alpha_cutoff = v.get<float>();
        } else if (k == "flat_color") {
            if (!v.is_array() || v.size() < 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                throw std::runtime_error("/flat_color: expected [r, g, b]");
            m.has_flat_color = true;
            m.flat_color = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        } else if (k == "stencil") {
            if (!v.is_object()) throw std::runtime_error("/stencil: expected an object");
            int ref = v.value("ref", 0);
            // A missing ref reads as 0 and fails here, so a stencil object has to name one; 0
            // stays reserved for no stencil use.
            if (ref < 1 || ref > 63) throw std::runtime_error("/stencil/ref: expected 1..63");
            m.stencil_ref = ref;
            std::string t = v.value("test", "always");
            if (t == "always") m.stencil_test = Material::StencilTest::always;
            else if (t == "equal") m.stencil_test = Material::StencilTest::equal;
            else if (t == "not_equal") m.stencil_test = Material::StencilTest::not_equal;
            else throw std::runtime_error("/stencil/test: expected always, equal or not_equal");
            m.stencil_write = v.value("write", false);
        } else {
            // One unknown key rejects the whole file, so a misspelt setting shows up in the log
            // rather than being ignored.
            throw std::runtime_error("/" + k + ": unknown key");
        }
    }
    return m;
}

}  // namespace

// The lock is held while the file is read, so two threads asking for the same new name load it
// once. Materials already handed out outlive clear_material_cache() through their shared pointers.
std::shared_ptr<const Material> find_material(std::string_view name) {
    std::lock_guard lock(g_mutex);
    if (auto it = g_cache.find(name); it != g_cache.end()) return it->second;
    std::shared_ptr<const Material> m;
    std::string canonical;
    std::string file = name.empty() ? std::string() : material_file(name, canonical);
    if (file.empty()) {
        m = std::make_shared<Material>(builtin(name));
    } else {
        try {
            m = std::make_shared<Material>(parse(file, canonical));
        } catch (const std::exception& e) {
            log::error(file + ": " + e.what());
            // The fallback is cached like a good result, so the file is not read again under this
            // name until the cache is cleared. It is the plain material even if the name contains
            // "additive".
            m = std::make_shared<Material>(builtin(""));
        }
    }
    g_cache.emplace(std::string(name), m);
    return m;
}

void clear_material_cache() {
    std::lock_guard lock(g_mutex);
    g_cache.clear();
}

}  // namespace engine
