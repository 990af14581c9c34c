#pragma once
// Files the game can make again but would rather not (rasterised sprites,
// rendered sounds), kept in the per-user cache folder:
//   $XDG_CACHE_HOME/rexdays, else ~/.cache/rexdays (set_cache_dir overrides;
//   an empty folder turns the cache off).
// An entry is one file, DIR/KIND/KEY.bin, named by a 64-bit key the caller
// builds from everything the content depends on (source bytes, size, the
// producer's version). Guarantees:
// - written atomically (a temporary file in the same folder, then a rename),
//   so processes sharing the folder (tests run in parallel) never read half
//   a file;
// - verified when read (magic, key, length and a checksum of the bytes): a
//   damaged or foreign file reads as missing and is removed;
// - capped: after a write, the oldest entries of that kind go until the kind
//   holds at most its cap (cache_cap, 256 MB by default).
// Thread-safe: any thread may read and write.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::cache_file {

// The folder the per-user default gives (empty when there is no home).
std::string default_dir();
// The folder in use; empty: the cache is off. Until set, default_dir().
void set_cache_dir(std::string dir);
std::string cache_dir();
bool enabled();
void set_cache_cap(uint64_t bytes_per_kind);

// 64-bit FNV-1a, chained through `seed`, for building keys.
uint64_t hash(const void* data, size_t n, uint64_t seed = 0xcbf29ce484222325ull);
inline uint64_t hash(std::string_view s, uint64_t seed = 0xcbf29ce484222325ull) { return hash(s.data(), s.size(), seed); }

// The entry's bytes, or false when absent, damaged or the cache is off.
bool read(std::string_view kind, uint64_t key, std::vector<uint8_t>& out);
// Stores the entry; false (and nothing left behind) when it cannot.
bool write(std::string_view kind, uint64_t key, const void* data, size_t n);

}  // namespace engine::cache_file
