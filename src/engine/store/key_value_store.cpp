/*
 * Keeps typed values in a sorted map and converts the whole map to and from one checksummed block
 * of bytes. Construction claims the files and loads the current generation, or the previous one
 * when the current does not load. Setters change only the map and mark it dirty; commit() encodes
 * everything and hands it to the StoreFiles object, which does the actual reading, writing and
 * renaming. What goes wrong while loading is remembered in flags that commit() and saving()
 * consult later.
 */
#include "engine/store/key_value_store.hpp"

#include <array>
#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'R', 'X', 'K', 'V'};
constexpr uint32_t kVersion = 1;
constexpr uint8_t kInt = 1, kFloat = 2, kString = 3;

// Entry i is the CRC of the single byte i, worked out bit by bit, lowest bit first, so crc32() can
// take a whole byte per step.
constexpr std::array<uint32_t, 256> make_crc_table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = make_crc_table();

// Starts from all ones and inverts at the end, as standard CRC-32 does; the text "123456789" gives
// 0xCBF43926.
uint32_t crc32(std::span<const uint8_t> b) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t x : b) c = kCrcTable[(c ^ x) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Lowest byte first whatever the machine's own order: 258 is written as 02 01 00 00.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put_bytes(std::vector<uint8_t>& out, std::string_view s) {
    put_u32(out, uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Reads from a byte span; every read checks the bytes left first.
struct Reader {
    std::span<const uint8_t> b;
    // Never passes b.size(), so the subtraction in each check cannot wrap around.
    size_t at = 0;
    bool u8(uint8_t& v) {
        if (b.size() - at < 1) return false;
        v = b[at++];
        return true;
    }
    bool u32(uint32_t& v) {
        if (b.size() - at < 4) return false;
        v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
        at += 4;
        return true;
    }
    bool bytes(std::string& s) {
        uint32_t n;
        // The length comes from the file, so it is compared with the bytes left; adding it to `at`
        // could overflow where size_t has 32 bits. After a failure `at` may already be past the
        // length, so the caller has to give up rather than retry.
        if (!u32(n) || b.size() - at < n) return false;
        s.assign(reinterpret_cast<const char*>(b.data() + at), n);
        at += n;
        return true;
    }
};

std::optional<KeyValueStore::Entries> fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return std::nullopt;
}

}  // namespace

// ---- the format ------------------------------------------------------------

uint32_t KeyValueStore::checksum(std::span<const uint8_t> body) { return crc32(body); }

// The map iterates in ascending key order, which decode() insists on, so equal maps of values give
// the same bytes. An empty store comes to 16 bytes: magic, version, count and checksum.
std::vector<uint8_t> KeyValueStore::encode(const Entries& entries) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    put_u32(out, kVersion);
    put_u32(out, uint32_t(entries.size()));
    for (auto& [key, value] : entries) {
        if (auto* i = std::get_if<int>(&value)) {
            out.push_back(kInt);
            put_bytes(out, key);
            put_u32(out, uint32_t(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            out.push_back(kFloat);
            put_bytes(out, key);
            uint32_t bits;
            // Copies the bit pattern, so a float comes back exactly, with no rounding through
            // text.
            std::memcpy(&bits, f, 4);
            put_u32(out, bits);
        } else {
            out.push_back(kString);
            put_bytes(out, key);
            put_bytes(out, std::get<std::string>(value));
        }
    }
    // The checksum is computed before put_u32() appends to the vector, so it does not cover
    // itself.
    put_u32(out, crc32(out));
    return out;
}

std::optional<KeyValueStore::Entries> KeyValueStore::decode(std::span<const uint8_t> b, std::string* why) {
    // These 16 bytes also guarantee that the reads of checksum, version and count below succeed,
    // which is why their results are not tested.
    if (b.size() < 16) return fail(why, "too short for a store file (" + std::to_string(b.size()) + " bytes)");
    if (std::memcmp(b.data(), kMagic, 4) != 0) return fail(why, "not a store file (no RXKV header)");
    const auto body = b.first(b.size() - 4);
    Reader tail{b, b.size() - 4};
    uint32_t stored_crc = 0;
    tail.u32(stored_crc);
    // Checked before the version, so a damaged version field is reported as damage and not as
    // another format.
    if (crc32(body) != stored_crc) return fail(why, "checksum mismatch (the file is damaged)");
    // Skips the magic, and the span leaves out the checksum, so no entry can run into it.
    Reader r{body, 4};
    uint32_t version = 0, count = 0;
    r.u32(version);
    if (version != kVersion) return fail(why, "format version " + std::to_string(version) + " is not 1");
    r.u32(count);
    Entries out;
    const std::string* previous = nullptr;
    // The count is only a loop limit and nothing is reserved from it; a count too large ends at
    // the first entry cut short.
    for (uint32_t i = 0; i < count; ++i) {
        const std::string where = "entry " + std::to_string(i) + ": ";
        uint8_t kind = 0;
        std::string key;
        if (!r.u8(kind) || !r.bytes(key)) return fail(why, where + "cut short");
        // Strictly ascending keys rule out duplicates and make the end of the map the right
        // insertion hint.
        if (previous && !(*previous < key)) return fail(why, where + "keys out of order or repeated");
        Value v;
        if (kind == kInt || kind == kFloat) {
            uint32_t bits;
            if (!r.u32(bits)) return fail(why, where + "cut short");
            if (kind == kInt) {
                v = int(int32_t(bits));
            } else {
                float f;
                std::memcpy(&f, &bits, 4);
                v = f;
            }
        } else if (kind == kString) {
            std::string s;
            if (!r.bytes(s)) return fail(why, where + "cut short");
            v = std::move(s);
        } else {
            return fail(why, where + "unknown kind " + std::to_string(kind));
        }
        // The pointer to the key stays valid because later insertions into a std::map do not move
        // its nodes.
        previous = &out.emplace_hint(out.end(), std::move(key), std::move(v))->first;
    }
    // A count too small would otherwise drop the remaining entries silently.
    if (r.at != body.size()) return fail(why, std::to_string(body.size() - r.at) + " bytes after the last entry");
    return out;
}

// ---- the store -------------------------------------------------------------

namespace {
std::unique_ptr<StoreFiles> folder(const std::string& dir) {
    if (dir.empty()) return nullptr;
    // A failure here is logged but does not stop construction; the files object is still made.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::error("store: cannot make the folder " + dir + ": " + ec.message());
#ifdef __EMSCRIPTEN__
    return store_files_synced_to_browser(store_files_in_folder(dir));
#else
    return store_files_in_folder(dir);
#endif
}
}  // namespace

KeyValueStore::KeyValueStore(std::string dir) : KeyValueStore(folder(dir)) {}

KeyValueStore::KeyValueStore(std::unique_ptr<StoreFiles> files) : files_(std::move(files)) {
    // Without files the path stays empty and nothing is loaded, yet every getter and setter works
    // as usual.
    if (!files_) return;
    path_ = files_->name(StoreFiles::Generation::current);
    load();
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::load() {
    using G = StoreFiles::Generation;
    std::string why;
    // The claim comes first because discarding and moving files is left to the run that holds the
    // store.
    if (!files_->claim(why)) {
        read_only_ = true;
        log::warning("store: " + why + "; this run reads the saved values but saves nothing");
    } else {
        // A temporary file left over is a commit that never finished; the
        // generations beside it still hold the one before.
        files_->discard_unfinished();
    }
    std::string report;
    const Loaded current = load_generation(G::current, report);
    if (current == Loaded::ok) return;
    // Looked at only when the current generation did not load. When both are missing, as in a new
    // folder, the store starts empty without an error.
    const Loaded previous = load_generation(G::previous, report);
    // No current file with a good previous one is a commit cut between its
    // two renames: the previous generation is the last whole commit.
    if (current == Loaded::missing && previous != Loaded::damaged) return;
    // Reached when the current file is damaged, or is missing beside a damaged previous one.
    // Loading the previous save does not set dirty_, so nothing is written back until a value
    // changes.
    report += previous == Loaded::ok ? "; loaded the previous save from " + files_->name(G::previous)
                                     : "; starting with no saved values";
    log::error("store: " + report);
}

// Replaces entries_ only after a complete decode, so a damaged file leaves no partial values
// behind. Problems are appended to `report`, letting load() log both generations as one message.
KeyValueStore::Loaded KeyValueStore::load_generation(StoreFiles::Generation g, std::string& report) {
    std::vector<uint8_t> bytes;
    std::string why;
    switch (files_->read(g, bytes, why)) {
        case StoreFiles::Read::missing: return Loaded::missing;
        case StoreFiles::Read::failed: break;
        case StoreFiles::Read::ok:
            if (auto e = decode(bytes, &why)) {
                entries_ = std::move(*e);
                return Loaded::ok;
            }
            why = "is damaged: " + why;
            break;
    }
    std::string text = files_->name(g) + " " + why;
    std::string moved_why;
    if (read_only_) {
        text += " (left as it is: another run holds the store)";
    } else if (auto aside = files_->move_aside(g, moved_why)) {
        text += "; kept as " + *aside;
    } else {
        text += "; it cannot be moved aside (" + moved_why + "), so nothing will be saved in this run";
        // Nothing clears this flag again, so every later commit() with changes is refused and the
        // file stays where it is.
        blocked_ = true;
    }
    report += (report.empty() ? "" : "; ") + text;
    return Loaded::damaged;
}

bool KeyValueStore::has_key(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int KeyValueStore::get_int(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    // Kinds are not converted: a key holding the float 3.0 gives the fallback here, not 3.
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float KeyValueStore::get_float(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string KeyValueStore::get_string(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void KeyValueStore::set(std::string_view key, Value v) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(v));
    } else {
        // Writing an equal value leaves the store clean and saves a commit. Variants of different
        // kinds compare unequal, so replacing int 1 with float 1.0 does count as a change.
        if (it->second == v) return;
        it->second = std::move(v);
    }
    dirty_ = true;
}

void KeyValueStore::set_int(std::string_view key, int v) { set(key, v); }
void KeyValueStore::set_float(std::string_view key, float v) { set(key, v); }
void KeyValueStore::set_string(std::string_view key, std::string_view v) { set(key, std::string(v)); }

void KeyValueStore::delete_key(std::string_view key) {
    auto it = entries_.find(key);
    // Deleting an absent key is no change, so it does not cause a write.
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void KeyValueStore::delete_all() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool KeyValueStore::commit() {
    // Comes before the checks below, so a read-only or blocked store still returns true when
    // nothing has changed.
    if (!dirty_) return true;
    if (!files_) {
        dirty_ = false;
        return true;
    }
    if (read_only_) {
        log::warning("store: not saving, another run holds " + path_);
        return false;
    }
    if (blocked_) {
        log::error("store: not saving, a damaged file in the way of " + path_ + " could not be moved aside");
        return false;
    }
    std::string why;
    // Every commit writes the complete map, not only the changes. On failure dirty_ stays set, so
    // the next commit tries again.
    if (!files_->write(encode(entries_), why)) {
        log::error("store: cannot save " + path_ + ": " + why);
        failing_ = true;
        return false;
    }
    // A successful write can still leave a message in `why`; it is logged as a warning and the
    // commit counts as done.
    if (!why.empty()) log::warning("store: " + why);
    dirty_ = false;
    failing_ = false;
    return true;
}

KeyValueStore::Saving KeyValueStore::saving() const {
    // Being read-only takes precedence over failing. A blocked store reports failing even before
    // its first commit, and a store in memory reports yes.
    if (read_only_) return Saving::read_only;
    return blocked_ || failing_ ? Saving::failing : Saving::yes;
}

}  // namespace engine
