#include "engine/audio/sound_library.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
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

// One sound in memory: made by whoever claims it first (a caller that needs
// it now, or a background worker); everybody else waits on the future.
struct Entry {
    std::string path, name;
    std::promise<Loaded> promise;
    std::shared_future<Loaded> future = promise.get_future().share();
    std::atomic<bool> claimed{false};
};
using EntryPtr = std::shared_ptr<Entry>;

std::mutex g_mutex;
std::atomic<size_t> g_rendered{0};
std::map<std::string, EntryPtr> g_cache;

// The background renderer: a queue of entries and a few workers that take
// from its front.
std::deque<EntryPtr> g_queue;
std::vector<std::thread> g_workers;
std::condition_variable g_wake;
bool g_stopping = false;

// The order is the precedence: NAME.sound wins over NAME.wav.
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
    // A ".." could lead out of the sounds directory, so such a name counts as having no file.
    if (name.empty() || name.find("..") != std::string::npos) return "";
    for (const char* ext : kExtensions) {
        std::string p = sounds_dir() + "/" + name + ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return "";
}

namespace {

// The entry of a name, made (not rendered) when there is none.
EntryPtr entry_for(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto added = g_cache.find("=" + name);
        if (added != g_cache.end()) return added->second;
    }
    std::string path = sound_file(name);
    std::string key = path.empty() ? "?" + name : path;
    std::lock_guard<std::mutex> lock(g_mutex);
    EntryPtr& e = g_cache[key];
    if (!e) {
        e = std::make_shared<Entry>();
        e->path = path;
        e->name = name;
    }
    return e;
}

// Makes the entry's sound here unless somebody already claimed it.
void make(Entry& e) {
    if (!e.claimed.exchange(true)) e.promise.set_value(load_file(e.path, e.name));
}

void worker() {
    for (;;) {
        EntryPtr e;
        {
            std::unique_lock<std::mutex> lock(g_mutex);
            g_wake.wait(lock, [] { return g_stopping || !g_queue.empty(); });
            if (g_stopping) return;
            e = g_queue.front();
            g_queue.pop_front();
        }
        make(*e);
    }
}

// At exit, the workers are told to stop and joined before their threads are
// destroyed.
struct StopAtExit {
    ~StopAtExit() { stop_background_rendering(); }
} g_stop_at_exit;

bool ready(const Entry& e) { return e.future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

}  // namespace

void add_sound(const std::string& name, AudioClipPtr clip) {
    auto e = std::make_shared<Entry>();
    e->name = name;
    e->claimed = true;
    e->promise.set_value(Loaded{std::move(clip), {}});
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache["=" + name] = e;
}

void render_in_background(const std::vector<std::string>& names, bool first) {
    if (!threads_allowed()) return;
    std::vector<EntryPtr> wanted;
    for (const auto& n : names) {
        EntryPtr e = entry_for(n);
        if (!e->claimed) wanted.push_back(std::move(e));
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (first) g_queue.insert(g_queue.begin(), wanted.begin(), wanted.end());
    else g_queue.insert(g_queue.end(), wanted.begin(), wanted.end());
    // Two workers: the menu's music comes quickly while the game stays smooth
    // (a piece of music spreads its own work over more threads).
    g_stopping = false;
    while (g_workers.size() < 2 && !g_queue.empty()) g_workers.emplace_back(worker);
    g_wake.notify_all();
}

void stop_background_rendering() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_stopping = true;
        g_queue.clear();
        workers.swap(g_workers);
    }
    g_wake.notify_all();
    for (auto& w : workers) w.join();  // each finishes the sound it is making
    std::lock_guard<std::mutex> lock(g_mutex);
    g_stopping = false;
}

AudioClipPtr sound_if_ready(const std::string& name, bool* pending, std::string* error) {
    EntryPtr e = entry_for(name);
    if (!threads_allowed()) make(*e);
    if (!ready(*e)) {
        if (!e->claimed) render_in_background({name}, true);
        if (pending) *pending = true;
        return nullptr;
    }
    if (pending) *pending = false;
    const Loaded& r = e->future.get();
    if (error) *error = r.error;
    return r.clip;
}

AudioClipPtr load_sound(const std::string& name, std::string* error) {
    EntryPtr e = entry_for(name);
    make(*e);
    const Loaded& r = e->future.get();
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
        // The folder stays in the name: music/melodia2_1.music becomes "music/melodia2_1".
        fs::path rel = fs::relative(it->path(), root, ec);
        out.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
    std::sort(out.begin(), out.end());
    // One name may have files with several extensions; unique() needs the sort to bring them
    // together.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void preload_sounds(const std::vector<std::string>& names) {
    if (!threads_allowed() || names.size() <= 1) {
        for (const auto& n : names) load_sound(n);
        return;
    }
    std::vector<std::future<void>> jobs;
    size_t threads = synth::worker_threads();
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
    g_cache.clear();  // what a worker is making lives on in its hands
    g_queue.clear();
}

}  // namespace engine
