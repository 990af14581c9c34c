#include "engine/audio/sound_library.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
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
#include "engine/io/disk_cache.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Loaded {
    AudioClipPtr clip;
    std::string error;
};

std::mutex g_mutex;
std::atomic<size_t> g_rendered{0};
std::map<std::string, std::shared_future<Loaded>> g_cache;

const char* const kExtensions[] = {".sound", ".music", ".wav"};

std::string sounds_dir() { return assets_dir() + "/sounds"; }

// A rendered clip on the disk cache: rate, channels, then the samples,
// 16-bit in the machine's own byte order (the cache never leaves it).
std::string cache_key(const std::string& text) {
    return "synth " + std::to_string(synth::kSynthVersion) + " rate " + std::to_string(synth::kRate) + "\n" + text;
}

std::string clip_bytes(const AudioClip& c) {
    std::string out(8 + c.samples.size() * 2, '\0');
    const uint32_t head[2] = {uint32_t(c.rate), uint32_t(c.channels)};
    std::memcpy(out.data(), head, 8);
    std::memcpy(out.data() + 8, c.samples.data(), c.samples.size() * 2);
    return out;
}

AudioClipPtr clip_from(const std::string& bytes, const std::string& name) {
    if (bytes.size() < 8 || bytes.size() % 2) return nullptr;
    uint32_t head[2];
    std::memcpy(head, bytes.data(), 8);
    if (head[0] != uint32_t(synth::kRate) || (head[1] != 1 && head[1] != 2)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->rate = int(head[0]);
    clip->channels = int(head[1]);
    clip->samples.resize((bytes.size() - 8) / 2);
    if (clip->samples.size() % size_t(clip->channels) || clip->samples.empty()) return nullptr;
    std::memcpy(clip->samples.data(), bytes.data() + 8, clip->samples.size() * 2);
    return clip;
}

// The description rendered, or read from the disk cache when this machine
// rendered the same text with the same synthesiser before.
AudioClipPtr synthesise(const std::string& text, const std::string& path, const std::string& name) {
    const std::string key = cache_key(text);
    if (auto bytes = disk_cache::read("sounds", key))
        if (auto clip = clip_from(*bytes, name)) return clip;
    AudioClipPtr clip = synth::render(text, path, name);
    ++g_rendered;
    if (clip->frames() > 0) disk_cache::write("sounds", key, clip_bytes(*clip));
    return clip;
}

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
            r.clip = synthesise(ss.str(), path, name);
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
    size_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    for (size_t t = 0; t < std::min(threads, names.size()); ++t)
        jobs.push_back(std::async(std::launch::async, [&] {
            for (size_t i; (i = next.fetch_add(1)) < names.size();) load_sound(names[i]);
        }));
    for (auto& j : jobs) j.get();
}

size_t sounds_rendered() { return g_rendered; }

void clear_sound_cache() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}

}  // namespace engine
