#pragma once
// Where the key-value store keeps its bytes: two generations, the current one
// and the one before it, and a claim that only one run writes them. The store
// (key_value_store.hpp) decides what the bytes mean and what to do with a
// damaged generation; this layer only moves whole files. A platform without
// files (a browser's storage) implements the same few operations.
//
// What holds for every implementation:
// - write() is atomic: afterwards the new bytes are the current generation and
//   what was current is the previous one; interrupted at any instant, the
//   current generation is the old bytes, or it is missing and the previous
//   generation holds the old bytes.
// - Nothing is written before claim() has succeeded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class StoreFiles {
public:
    enum class Generation { current, previous };
    enum class Read { ok, missing, failed };

    virtual ~StoreFiles() = default;

    // Makes this run the one that writes the store, for the object's lifetime;
    // false, with the reason, when another run (or another store object) holds it.
    virtual bool claim(std::string& why) = 0;
    // Drops what an interrupted write left behind.
    virtual void discard_unfinished() = 0;
    // A generation's bytes; `failed` says why.
    virtual Read read(Generation g, std::vector<uint8_t>& out, std::string& why) = 0;
    // Makes `bytes` the current generation, the current one the previous (above).
    virtual bool write(const std::vector<uint8_t>& bytes, std::string& why) = 0;
    // Keeps a damaged generation out of the way under a new name, which it
    // returns; nullopt, with the reason, when it cannot be moved.
    virtual std::optional<std::string> move_aside(Generation g, std::string& why) = 0;
    // The generation's name for the log.
    virtual std::string name(Generation g) const = 0;
};

// The store in a folder: "rexdays.store" (current), "rexdays.store.prev"
// (previous), "rexdays.store.tmp" (a write in progress) and the lock file
// "rexdays.lock", which the claim holds with an advisory lock (flock). Damaged
// generations are renamed to "<name>.damaged-YYYYMMDD-HHMMSS" (UTC; "-2",
// "-3" ... when taken).
//
// A write: the new bytes go to the temporary file and are flushed to the
// disk; the current file is renamed to the previous one's name, the temporary
// file to the current one's, and the folder is flushed.
std::unique_ptr<StoreFiles> store_files_in_folder(const std::string& dir);

#ifdef __EMSCRIPTEN__
// In a browser the folder is in memory, mounted on IndexedDB: each write is
// done in memory at once and then synced to IndexedDB in the background
// (store_files_web.cpp). The page's Module.rexStore counts the writes done and
// those synced; only a synced write is kept when the page closes.
std::unique_ptr<StoreFiles> store_files_synced_to_browser(std::unique_ptr<StoreFiles> files);
#endif

}  // namespace engine
