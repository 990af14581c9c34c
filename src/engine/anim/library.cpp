/*
 * Turns clip and controller names into file paths, parses a file the first time it is asked for,
 * and caches the outcome by normalized path. Clips and controllers take the same route: build the
 * path, look in the map, load on a miss, then return the stored value or throw the stored error.
 * Loading a controller calls back into the clip cache, so its clips are shared with direct
 * requests for the same files.
 */
#include "engine/anim/library.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string resolve(const std::string& name, const std::string& from_dir, const char* ext) {
    std::string file = ends_with(name, ".json") ? name : name + ext;
    fs::path p;
    // rfind with position 0 matches only at the start of the name. With an empty from_dir, "./x"
    // starts at assets/anims, just as the plain name "x" does.
    if (name.rfind("./", 0) == 0 || name.rfind("../", 0) == 0)
        p = fs::path(from_dir.empty() ? assets_dir() + "/anims" : from_dir) / file;
    else if (!name.empty() && name[0] == '/')
        p = file;
    else
        p = fs::path(assets_dir()) / "anims" / file;
    // The normalized string is also the cache key, so "rex/walk" and "rex/../rex/walk" share one
    // entry. Normalizing is purely textual: it follows no symbolic links and does not check that
    // the file exists.
    return p.lexically_normal().string();
}

Json read_json(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Json::parse(ss.str());
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(path + ": not valid JSON: " + e.what());
    }
}

std::string stem(const std::string& path, const char* ext) {
    std::string f = fs::path(path).filename().string();
    std::string e = ext;
    // A name without the suffix comes back whole: "body.json" against ".controller.json" stays
    // "body.json".
    return ends_with(f, e) ? f.substr(0, f.size() - e.size()) : f;
}

}  // namespace

std::string AnimLibrary::clip_path(const std::string& name, const std::string& from_dir) {
    return resolve(name, from_dir, ".json");
}

std::string AnimLibrary::controller_path(const std::string& name, const std::string& from_dir) {
    return resolve(name, from_dir, ".controller.json");
}

std::shared_ptr<const AnimationClip> AnimLibrary::clip(const std::string& name, const std::string& from_dir) {
    std::string path = clip_path(name, from_dir);
    auto it = clips_.find(path);
    if (it == clips_.end()) {
        Entry<AnimationClip> e;
        // The entry is stored whether or not this succeeds. A failure leaves value null, which the
        // test after the lookup turns into a throw on this and later calls until clear().
        try {
            AnimationClip c = parse_clip(read_json(path), path, stem(path, ".json"));
            c.file = path;
            e.value = std::make_shared<const AnimationClip>(std::move(c));
        } catch (const std::exception& ex) {
            e.error = ex.what();
        }
        it = clips_.emplace(path, std::move(e)).first;
    }
    if (!it->second.value) throw std::runtime_error(it->second.error);
    return it->second.value;
}

std::shared_ptr<const AnimatorController> AnimLibrary::controller(const std::string& name, const std::string& from_dir) {
    std::string path = controller_path(name, from_dir);
    auto it = controllers_.find(path);
    if (it == controllers_.end()) {
        Entry<AnimatorController> e;
        try {
            // Relative clip names start from the controller's own folder. The callback touches
            // clips_ alone, so it cannot disturb the controllers_ entry being built.
            std::string dir = fs::path(path).parent_path().string();
            auto load = [&](const std::string& clip_name) { return clip(clip_name, dir); };
            e.value = std::make_shared<const AnimatorController>(
                parse_controller(read_json(path), path, stem(path, ".controller.json"), load));
        } catch (const std::exception& ex) {
            e.error = ex.what();
        }
        it = controllers_.emplace(path, std::move(e)).first;
    }
    if (!it->second.value) throw std::runtime_error(it->second.error);
    return it->second.value;
}

void AnimLibrary::clear() {
    // Clips and controllers already handed out live on through their shared_ptr.
    clips_.clear();
    controllers_.clear();
}

std::string referrer_dir(const Object& o) {
    Scene* s = o.scene();
    if (!s || s->file().empty()) return "";
    return fs::path(s->file()).parent_path().string();
}

}  // namespace engine
