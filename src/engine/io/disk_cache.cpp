/*
 * Stores byte strings as files named by a digest of their key, and drops the entries used longest
 * ago when a shelf outgrows its cap. write() puts header and payload into a temporary file,
 * renames it over the entry and calls trim(); read() takes the file apart again, compares every
 * header field and refreshes the file's time, which is the order trim() goes by. folder() is
 * worked out afresh at each call from the on/off switch, the set folder and the environment, and
 * an empty result makes both give up early.
 */
#include "engine/io/disk_cache.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine::disk_cache {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_enabled{true};
std::mutex g_folder_m;
std::string g_folder;  // set_folder's; empty: the per-user folder
constexpr char kMagic[8] = {'R', 'X', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr uint64_t kSeed = 0x52455844415953ull;  // the file checksum's own seed

// Each step can be undone, so two different inputs never give the same output. Zero stays zero,
// which is why checksum() XORs a constant into its seed first.
uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

// Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 and six zero
// bytes.
void put_u64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}

bool get_u64(std::string_view in, size_t& at, uint64_t& v) {
    // Testing at > in.size() first keeps the unsigned subtraction from wrapping. On failure
    // neither at nor v is touched.
    if (at > in.size() || in.size() - at < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    at += 8;
    return true;
}

fs::path entry_path(std::string_view shelf, std::string_view key) {
    return fs::path(folder()) / std::string(shelf) / (hex_digest(key) + ".bin");
}

// Removes the entries used longest ago until the shelf fits its cap, and
// temporary files a crashed writer left behind an hour or more ago.
void trim(const fs::path& dir, uint64_t cap, const fs::path& keep) {
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e2;
        const fs::path p = it->path();
        const auto used = fs::last_write_time(p, e2);
        const uint64_t size = fs::file_size(p, e2);
        if (e2) continue;
        // Temporary files stay out of the total. A young one may belong to a writer that has yet
        // to rename it, so it is left alone.
        if (p.filename().string().rfind(".tmp-", 0) == 0) {
            if (now - used > std::chrono::hours(1)) fs::remove(p, e2);
            continue;
        }
        entries.push_back({p, used, size});
        total += size;
    }
    if (total <= cap) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& en : entries) {
        if (total <= cap) break;
        // The entry just written stays even when it alone is larger than the cap. The comparison
        // works because dir is keep's own parent path, so the iterator spells the entry the same
        // way.
        if (en.path == keep) continue;
        std::error_code e2;
        // Only a removal that took place here lowers the total, not one that failed or found the
        // file gone.
        if (fs::remove(en.path, e2)) total -= en.size;
    }
}

}  // namespace

uint64_t checksum(std::string_view bytes, uint64_t seed) {
    uint64_t h = mix(seed ^ 0x9E3779B97F4A7C15ull) ^ bytes.size();
    size_t i = 0;
    // Four lanes side by side, eight bytes each, so a long payload goes fast.
    uint64_t lane[4] = {h, h ^ 0x243F6A8885A308D3ull, h ^ 0x13198A2E03707344ull, h ^ 0xA4093822299F31D0ull};
    for (; i + 32 <= bytes.size(); i += 32) {
#pragma GCC unroll 4
        for (int l = 0; l < 4; ++l) {
            uint64_t w;
            std::memcpy(&w, bytes.data() + i + size_t(l) * 8, 8);
            // The product carries changes towards the high bits only; the rotation by 29 brings
            // them back down for the next round.
            lane[l] = (lane[l] ^ (w * 0x9FB21C651E98DF25ull)) * 0xC2B2AE3D27D4EB4Full;
            lane[l] = (lane[l] << 29) | (lane[l] >> 35);
        }
    }
    // The tail of up to 31 bytes is dealt out to the lanes in turn. For 35 bytes, one round takes
    // the first 32, and bytes 32, 33 and 34 go to lanes 0, 1 and 2.
    for (; i < bytes.size(); ++i) lane[i & 3] = (lane[i & 3] ^ uint8_t(bytes[i])) * 0x100000001B3ull;
    // Each lane is folded into the mixed result of the one before, so the order of the lanes
    // counts.
    for (int l = 0; l < 4; ++l) h = mix(h ^ lane[l]) + uint64_t(l);
    return mix(h);
}

std::string hex_digest(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Each seed gives 16 digits, highest four bits first, 32 in all. Changing the seeds or
    // checksum() renames every entry, and files stored earlier are no longer found.
    for (uint64_t seed : {uint64_t(1), uint64_t(2)}) {
        const uint64_t h = checksum(bytes, seed);
        for (int i = 15; i >= 0; --i) out.push_back(digits[(h >> (4 * i)) & 15]);
    }
    return out;
}

void set_enabled(bool on) { g_enabled = on; }
bool enabled() { return g_enabled; }

void set_folder(std::string dir) {
    std::lock_guard lock(g_folder_m);
    g_folder = std::move(dir);
}

std::string folder() {
    if (!g_enabled) return "";
    {
        // The lock is held just long enough to copy the string; the environment is looked at after
        // its release.
        std::lock_guard lock(g_folder_m);
        if (!g_folder.empty()) return g_folder;
    }
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "rexdays").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".cache" / "rexdays").string();
    return "";
}

// An entry's file: MAGIC, key length, key, payload length, checksum of the
// payload (u64 little-endian each), then the payload; nothing after it.
std::string header(std::string_view key, std::string_view bytes) {
    std::string head(kMagic, 8);
    put_u64(head, key.size());
    head.append(key);
    put_u64(head, bytes.size());
    put_u64(head, checksum(bytes, kSeed));
    return head;
}

std::optional<std::string> read(std::string_view shelf, std::string_view key) {
    if (folder().empty()) return std::nullopt;
    const fs::path path = entry_path(shelf, key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The payload is read straight into what is returned: no second copy.
    auto whole = [&]() -> std::optional<std::string> {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0);
        // Magic, key length, payload length and checksum take 32 bytes, so a key of 10 bytes makes
        // a header of 42. The key is the caller's, which fixes the size before anything is read.
        const size_t head_size = 8 + 8 + key.size() + 8 + 8;
        if (size < std::streamoff(head_size)) return std::nullopt;
        std::string head(head_size, '\0');
        if (!in.read(head.data(), std::streamsize(head_size))) return std::nullopt;
        if (head.compare(0, 8, kMagic, 8) != 0) return std::nullopt;
        size_t at = 8;
        uint64_t klen = 0, plen = 0, sum = 0;
        // The whole key is compared, not just its digest, so an entry whose file name happens to
        // match is not returned for another key.
        if (!get_u64(head, at, klen) || klen != key.size() || std::string_view(head).substr(at, key.size()) != key)
            return std::nullopt;
        at += key.size();
        if (!get_u64(head, at, plen) || !get_u64(head, at, sum)) return std::nullopt;
        // Comes before the allocation, so a damaged length cannot ask for more than the file
        // holds. It also refuses bytes after the payload: a 100-byte file with a 42-byte header
        // must state 58.
        if (uint64_t(size) - head_size != plen) return std::nullopt;
        std::string payload(size_t(plen), '\0');
        if (!in.read(payload.data(), std::streamsize(plen))) return std::nullopt;
        if (checksum(payload, kSeed) != sum) return std::nullopt;
        return payload;
    }();
    in.close();
    std::error_code ec;
    if (!whole) {
        fs::remove(path, ec);  // damaged: made again by the caller
        return std::nullopt;
    }
    // A failure to set the time is ignored: the bytes are good, and the entry merely looks older
    // to trim().
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // used now
    return whole;
}

bool write(std::string_view shelf, std::string_view key, std::string_view bytes, uint64_t cap) {
    if (folder().empty()) return false;
    const fs::path path = entry_path(shelf, key);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const std::string head = header(key, bytes);
    static std::atomic<uint64_t> counter{0};
    // The process id and counter keep two writers of one key off each other's file, and the .tmp-
    // prefix is what trim() recognises. It must lie in the shelf's folder, since a rename cannot
    // cross file systems.
    const fs::path tmp = path.parent_path() / (".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                                               path.filename().string());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(head.data(), std::streamsize(head.size()));
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    trim(path.parent_path(), cap, path);
    return true;
}

}  // namespace engine::disk_cache
