#pragma once
// The persistent key-value store: integer, float and string values by string
// key, kept in one file in the data dir (--data-dir).
//
// What holds:
// - Reads never fail: a missing key, or a key holding another kind of value,
//   reads as the fallback (0, 0.0 or ""). Setting a key replaces its value and
//   its kind.
// - Changes live in memory until commit(). A commit is atomic: the new file is
//   written beside the old one, flushed to the disk, and renamed into place,
//   the old one becoming the previous generation (store_files.hpp), so after a
//   crash or power cut at any instant the store holds either every value of
//   the last commit or every value of the one before, never a mixture and
//   never nothing.
// - Damage from outside (a disk, a copy, a tool) loses at most one
//   generation: a current file that cannot be read, or is damaged or foreign
//   (wrong magic, version, checksum or layout), is renamed to
//   "rexdays.store.damaged-YYYYMMDD-HHMMSS" and the previous generation
//   ("rexdays.store.prev", the same format) loads instead; the paths and the
//   reason are logged as an error. Only when both are damaged (each then moved
//   aside) does the store start empty. If a damaged file cannot be moved
//   aside, commits are refused for the rest of the run rather than overwrite it.
// - One run writes a folder's store: the first to open it holds its lock file
//   for the store object's lifetime. A store opened while another run holds it
//   is read-only: it loads what is there, says so in the log, and never
//   writes, moves or deletes a file (its commits fail).
// - A commit that fails (a read-only folder, a full disk) logs why, keeps the
//   values in memory for the next commit and returns false; saving() then
//   says so until a commit succeeds.
// - An empty dir keeps the store in memory only; commit() then writes nothing.
//
// File layout (little-endian): "RXKV", u32 format version (1), u32 entry count,
// the entries in ascending byte order of their keys, then the CRC-32 (IEEE) of
// everything before it. An entry is u8 kind (1 int, 2 float, 3 string), u32 key
// length, the key's bytes, then an i32, an IEEE-754 binary32, or a u32 length
// and the string's bytes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/store_files.hpp"

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;
    static constexpr const char* kFileName = "rexdays.store";

    explicit KeyValueStore(std::string dir = "");
    // A store on other files than a folder's (a browser's storage, a test's
    // failing disk); null keeps it in memory.
    explicit KeyValueStore(std::unique_ptr<StoreFiles> files);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool has_key(std::string_view key) const;
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;

    void set_int(std::string_view key, int v);
    void set_float(std::string_view key, float v);
    void set_string(std::string_view key, std::string_view v);
    void delete_key(std::string_view key);
    void delete_all();

    // Writes the values to the file; true once they are on the disk (or when
    // there was nothing new to write). On failure the reason is logged and the
    // values stay in memory, to be written by the next commit.
    bool commit();
    bool dirty() const { return dirty_; }

    // Whether commits reach the disk: `yes` (or nothing has failed yet),
    // `read_only` (another run holds the store), `failing` (the last commit
    // failed, or a damaged file could not be moved aside).
    enum class Saving { yes, read_only, failing };
    Saving saving() const;

    // The store file; empty for a store kept in memory.
    const std::string& path() const { return path_; }
    const Entries& entries() const { return entries_; }

    // The file format. decode() accepts exactly what encode() writes: for any
    // accepted bytes, encode(decode(bytes)) gives the same bytes back.
    static std::vector<uint8_t> encode(const Entries& entries);
    static std::optional<Entries> decode(std::span<const uint8_t> bytes, std::string* why = nullptr);
    // The CRC-32 the file ends with, over everything before it.
    static uint32_t checksum(std::span<const uint8_t> body);

private:
    void load();
    enum class Loaded { ok, missing, damaged };
    Loaded load_generation(StoreFiles::Generation g, std::string& report);
    void set(std::string_view key, Value v);

    std::unique_ptr<StoreFiles> files_;
    std::string path_;
    Entries entries_;
    bool dirty_ = false;
    bool read_only_ = false;  // another run holds the store
    bool blocked_ = false;    // a damaged file could not be moved aside
    bool failing_ = false;    // the last commit failed
};

}  // namespace engine
