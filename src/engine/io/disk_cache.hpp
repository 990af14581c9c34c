#pragma once
// A per-user cache of things that are slow to make and cheap to keep (the
// synthesised sounds, the rasterised sprites): entries of bytes by key, in
// folders ("shelves") under $XDG_CACHE_HOME/rexdays, or ~/.cache/rexdays
// without it, or the folder given with set_folder (--cache-dir).
//
// What holds:
// - An entry is read whole or not at all. A file that is short, names
//   another key or fails its checksum is removed and reads as missing: the
//   caller makes the thing again and never uses damaged bytes.
// - A write goes to a temporary file beside the entry and is renamed over
//   it, so processes and threads may read and write the same key at once.
// - A shelf is kept under its size cap after every write by removing the
//   entries used longest ago (a read counts as a use).
// - Failing to read or write is never an error of the game: read() says
//   "missing" and write() returns false; the game goes on without the cache.
// - Off (set_enabled(false), the --no-cache option) nothing is read or written.
//
// The key should name everything the bytes depend on (the description's
// text, the maker's version); hex_digest() turns it into the file's name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::disk_cache {

constexpr uint64_t kDefaultCap = 512ull << 20;  // bytes per shelf

// The cache's folder, or "" when there is no per-user folder or it is off.
std::string folder();
// Puts the cache in `dir` instead of the per-user folder ("" goes back to it).
void set_folder(std::string dir);
void set_enabled(bool on);
bool enabled();

// The bytes stored under `key` on `shelf`, or nothing.
std::optional<std::string> read(std::string_view shelf, std::string_view key);
// Stores `bytes` under `key` on `shelf`; false when it could not.
bool write(std::string_view shelf, std::string_view key, std::string_view bytes, uint64_t cap = kDefaultCap);

// A 64-bit checksum of bytes (not cryptographic; fast on large payloads).
uint64_t checksum(std::string_view bytes, uint64_t seed = 0);
// 32 hex digits naming `bytes` (two seeded checksums).
std::string hex_digest(std::string_view bytes);

}  // namespace engine::disk_cache
