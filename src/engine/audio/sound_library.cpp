#include "engine/audio/sound_library.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/audio/synth.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/project.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Loaded {
    AudioClipPtr clip;
    std::string error;
};

std::mutex g_mutex;
std::map<std::string, std::shared_future<Loaded>> g_cache;

const char* const kExtensions[] = {".sound", ".music", ".wav"};

std::string sounds_dir() { return assets_dir() + "/sounds"; }

Loaded load_file(const std::string& path, const std::string& name) {
    Loaded r;
    try {
        if (path.empty()) {
            r.error = "no sound '" + name + "' (looked for " + sounds_dir() + "/" + name + ".sound, .music and .wav)";
        } else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0) {
            r.clip = load_wav(path, name);
        } else {
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error(path + ": cannot read the file");
            std::stringstream ss;
            ss << in.rdbuf();
            r.clip = synth::render(ss.str(), path, name);
            if (r.clip->frames() == 0) throw std::runtime_error(path + ": renders to nothing");
        }
    } catch (const std::exception& e) {
        r.clip.reset();
        r.error = e.what();
    }
    return r;
}

}  // namespace

std::string sound_file(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return "";
    for (const char* ext : kExtensions) {
        std::string p = sounds_dir() + "/" + name + ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return "";
}

void add_sound(const std::string& name, AudioClipPtr clip) {
    std::promise<Loaded> p;
    p.set_value(Loaded{std::move(clip), {}});
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache["=" + name] = p.get_future().share();
}

AudioClipPtr load_sound(const std::string& name, std::string* error) {
    std::shared_future<Loaded> f;
    std::promise<Loaded> mine;
    bool render = false;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto added = g_cache.find("=" + name);
        if (added != g_cache.end()) {
            if (error) error->clear();
            return added->second.get().clip;
        }
    }
    path = sound_file(name);
    std::string key = path.empty() ? "?" + name : path;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_cache.find(key);
        if (it == g_cache.end()) {
            f = mine.get_future().share();
            g_cache.emplace(key, f);
            render = true;
        } else {
            f = it->second;
        }
    }
    if (render) mine.set_value(load_file(path, name));
    const Loaded& r = f.get();
    if (error) *error = r.error;
    return r.clip;
}

std::vector<std::string> sound_names() {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path root = sounds_dir();
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        if (std::find(std::begin(kExtensions), std::end(kExtensions), ext) == std::end(kExtensions)) continue;
        fs::path rel = fs::relative(it->path(), root, ec);
        out.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void preload_sounds(const std::vector<std::string>& names) {
    std::vector<std::future<void>> jobs;
    size_t threads = synth::worker_threads();
    std::atomic<size_t> next{0};
    for (size_t t = 0; t < std::min(threads, names.size()); ++t)
        jobs.push_back(std::async(std::launch::async, [&] {
            for (size_t i; (i = next.fetch_add(1)) < names.size();) load_sound(names[i]);
        }));
    for (auto& j : jobs) j.get();
}

void clear_sound_cache() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}

}  // namespace engine
