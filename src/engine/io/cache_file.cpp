/*
 * Keeps blobs of bytes as checksummed files, one folder per kind, so that a later run can fetch
 * them instead of making them again. write() fills a temporary file with a header and the bytes,
 * renames it into place and then trims the folder; read() tests that header and checksum before it
 * hands the bytes out. Both get the folder from cache_dir(), which settles on the default at its
 * first call unless set_cache_dir() came earlier. The mutex guards the folder setting alone; files
 * shared between threads and processes rely on the rename.
 */
#include "engine/io/cache_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace engine::cache_file {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'r', 'e', 'x', 'c', 'a', 'c', 'h', '2'};

// The check of an entry's bytes: eight at a time (entries run to megabytes;
// a byte-wise hash would cost more than reading them).
uint64_t checksum(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    // The length goes into the start value, and the 0 to 7 bytes left after the whole words go
    // through hash() with h as its seed. For n = 20 the loop takes bytes 0-7 and 8-15, and hash()
    // the last 4.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    return hash(p + i, n - i, h);
}

// Written to disk as it lies in memory, 8 + 3 * 8 = 32 bytes. A change of layout needs a new
// kMagic, or old files would be tested against the wrong fields.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t length;
    uint64_t checksum;
};

std::mutex g_mutex;
// Tells a folder not yet chosen from one set to empty, which turns the cache off.
bool g_set = false;
std::string g_dir;
std::atomic<uint64_t> g_cap{256ull << 20};
std::atomic<unsigned> g_temp_serial{0};

std::string entry_path(const std::string& dir, std::string_view kind, uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return dir + "/" + std::string(kind) + "/" + name;
}

// Oldest first until the kind fits its cap again. Other processes may be
// removing the same files: every error is ignored.
void trim(const fs::path& folder) {
    struct Entry {
        fs::file_time_type time;
        uint64_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Temporary names end in something like .tmp123-0, so a write under way elsewhere is
        // neither counted nor removed.
        if (it->path().extension() != ".bin") continue;
        std::error_code e2;
        uint64_t sz = it->file_size(e2);
        auto t = it->last_write_time(e2);
        if (e2) continue;
        entries.push_back({t, sz, it->path()});
        total += sz;
    }
    const uint64_t cap = g_cap.load();
    if (total <= cap) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    // With a cap of 250 and three files of 100, the total is 300: the oldest goes, and at 200 the
    // loop stops.
    for (const Entry& e : entries) {
        if (total <= cap) break;
        std::error_code e2;
        fs::remove(e.path, e2);
        total -= e.size;
    }
}

}  // namespace

std::string default_dir() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/rexdays";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/rexdays";
    return {};
}

void set_cache_dir(std::string dir) {
    std::lock_guard lock(g_mutex);
    g_dir = std::move(dir);
    g_set = true;
}

std::string cache_dir() {
    std::lock_guard lock(g_mutex);
    if (!g_set) {
        g_dir = default_dir();
        g_set = true;
    }
    return g_dir;
}

bool enabled() { return !cache_dir().empty(); }

void set_cache_cap(uint64_t bytes) { g_cap = bytes; }

uint64_t hash(const void* data, size_t n, uint64_t h) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

bool read(std::string_view kind, uint64_t key, std::vector<uint8_t>& out) {
    const std::string dir = cache_dir();
    if (dir.empty()) return false;
    const std::string path = entry_path(dir, kind, key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    Header h{};
    bool ok = bool(in.read(reinterpret_cast<char*>(&h), sizeof h)) && std::memcmp(h.magic, kMagic, 8) == 0 &&
              h.key == key && h.length < (uint64_t(1) << 32);
    // The length has passed its 4 GiB limit by now, so a wildly damaged one never reaches
    // resize().
    if (ok) {
        out.resize(size_t(h.length));
        ok = bool(in.read(reinterpret_cast<char*>(out.data()), std::streamsize(h.length))) &&
             in.peek() == std::char_traits<char>::eof() && checksum(out.data(), out.size()) == h.checksum;
    }
    if (!ok) {
        in.close();
        std::error_code ec;
        fs::remove(path, ec);  // damaged: made again by whoever asks next
        out.clear();
    }
    return ok;
}

bool write(std::string_view kind, uint64_t key, const void* data, size_t n) {
    const std::string dir = cache_dir();
    if (dir.empty()) return false;
    const fs::path folder = fs::path(dir) / std::string(kind);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = entry_path(dir, kind, key);
    const std::string temp = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(g_temp_serial++);
    Header h{};
    std::memcpy(h.magic, kMagic, 8);
    h.key = key;
    h.length = n;
    h.checksum = checksum(data, n);
    bool ok;
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        ok = bool(o.write(reinterpret_cast<const char*>(&h), sizeof h)) &&
             bool(o.write(static_cast<const char*>(data), std::streamsize(n)));
        o.close();
        // Buffered bytes may reach the file only at close, so a full disk can first show here; the
        // rename has to wait for this result.
        ok = ok && !o.fail();
    }
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    trim(folder);
    return true;
}

}  // namespace engine::cache_file
