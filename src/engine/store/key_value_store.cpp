/*
 * Keeps typed values in a sorted map in memory and moves them to and from one checksummed file.
 * The constructor calls load, which reads the whole file, has decode check it and takes over the
 * entries, or hands a bad file to move_aside. Setters and deletions change the map and raise
 * dirty_; commit encodes the map and replaces the file through a temporary one. blocked_, set when
 * a bad file could not be moved, stops commit from overwriting it. The file helpers report
 * failures through errno, so it has to be read or saved before another call can change it.
 */
#include "engine/store/key_value_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'R', 'X', 'K', 'V'};
constexpr uint32_t kVersion = 1;
constexpr uint8_t kInt = 1, kFloat = 2, kString = 3;
// Far above anything the game keeps; a bigger file is not ours.
constexpr size_t kMaxFileSize = 64u << 20;

constexpr std::array<uint32_t, 256> make_crc_table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // One step per bit, lowest bit first, which is why the polynomial appears in its
        // bit-reversed form.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = make_crc_table();

// Starting from all ones makes leading zero bytes count; from a zero start they would leave the
// sum unchanged. The ASCII text "123456789" gives 0xCBF43926, the usual check value for this CRC.
uint32_t crc32(std::span<const uint8_t> b) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t x : b) c = kCrcTable[(c ^ x) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Shifting rather than copying memory fixes the byte order on any machine: 1 becomes 01 00 00 00.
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
    size_t at = 0;
    bool u8(uint8_t& v) {
        // `at` moves only after a check has passed, so it stays at or below b.size() and the
        // subtraction cannot wrap. The checks compare what is left instead of adding to `at`, so a
        // huge length cannot overflow them.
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
    // If the length is read but the bytes are missing, `at` has already moved past the length.
    // decode gives up at the first failed read, so it never continues from there.
    bool bytes(std::string& s) {
        uint32_t n;
        if (!u32(n) || b.size() - at < n) return false;
        s.assign(reinterpret_cast<const char*>(b.data() + at), n);
        at += n;
        return true;
    }
};

// Returns the empty result itself, so decode can report and leave in one statement.
std::optional<KeyValueStore::Entries> fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return std::nullopt;
}

std::string errno_text() { return std::strerror(errno); }

// write may take just part of the buffer, so the loop goes on from `done`. An interrupted call is
// repeated; any other error, or a call that writes nothing, ends it with false.
bool write_all(int fd, const std::vector<uint8_t>& b) {
    size_t done = 0;
    while (done < b.size()) {
        ssize_t n = ::write(fd, b.data() + done, b.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A file's name lives in its folder, so a rename needs the folder flushed as well as the file.
bool fsync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The whole file; `failed` leaves the reason in errno.
enum class ReadResult { ok, missing, failed, too_big };
ReadResult read_file(const std::string& path, std::vector<uint8_t>& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::missing : ReadResult::failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int saved = ::fstat(fd, &st) != 0 ? errno : EISDIR;  // a folder in its place
        ::close(fd);
        // close may overwrite errno, and load builds its message from it.
        errno = saved;
        return ReadResult::failed;
    }
    // Checked before the resize, so an oversized file is never loaded into memory.
    if (size_t(st.st_size) > kMaxFileSize) {
        ::close(fd);
        return ReadResult::too_big;
    }
    out.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return ReadResult::failed;
        }
        if (n == 0) break;  // shrank meanwhile; the checksum will tell
        done += size_t(n);
    }
    // After a short read this drops the zero bytes that resize had put in the unread part.
    out.resize(done);
    ::close(fd);
    return ReadResult::ok;
}

}  // namespace

// ---- the format ------------------------------------------------------------

uint32_t KeyValueStore::checksum(std::span<const uint8_t> body) { return crc32(body); }

// The map iterates in ascending key order, so equal entries give equal bytes whatever order they
// were set in. An empty map gives 16 bytes; one int under the key "a" adds 1 + 4 + 1 + 4 = 10,
// making 26.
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
            // Copies the bit pattern, not the numeric value, so a float comes back exactly as
            // stored.
            std::memcpy(&bits, f, 4);
            put_u32(out, bits);
        } else {
            out.push_back(kString);
            put_bytes(out, key);
            put_bytes(out, std::get<std::string>(value));
        }
    }
    // The sum is computed before put_u32 appends to `out`, so it covers everything but itself.
    put_u32(out, crc32(out));
    return out;
}

std::optional<KeyValueStore::Entries> KeyValueStore::decode(std::span<const uint8_t> b, std::string* why) {
    // 16 bytes are the magic, version, count and checksum. Having them guarantees that the
    // fixed-size reads below succeed, which is why their results are not tested.
    if (b.size() < 16) return fail(why, "too short for a store file (" + std::to_string(b.size()) + " bytes)");
    if (std::memcmp(b.data(), kMagic, 4) != 0) return fail(why, "not a store file (no RXKV header)");
    const auto body = b.first(b.size() - 4);
    Reader tail{b, b.size() - 4};
    uint32_t stored_crc = 0;
    tail.u32(stored_crc);
    // Tested before the version and entries are read, so the later errors concern a file whose
    // bytes match their checksum.
    if (crc32(body) != stored_crc) return fail(why, "checksum mismatch (the file is damaged)");
    Reader r{body, 4};
    uint32_t version = 0, count = 0;
    r.u32(version);
    if (version != kVersion) return fail(why, "format version " + std::to_string(version) + " is not 1");
    r.u32(count);
    Entries out;
    const std::string* previous = nullptr;
    // `count` comes from the file and is not used to reserve memory; one that is too large ends at
    // the first entry that is cut short.
    for (uint32_t i = 0; i < count; ++i) {
        const std::string where = "entry " + std::to_string(i) + ": ";
        uint8_t kind = 0;
        std::string key;
        if (!r.u8(kind) || !r.bytes(key)) return fail(why, where + "cut short");
        // Strictly ascending keys rule out duplicates and leave one accepted order, which encode
        // reproduces.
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
        // The key was just shown to be the largest, so the hint at the end is right and insertion
        // needs no search. `previous` can point into the map because its nodes do not move when
        // others are added.
        previous = &out.emplace_hint(out.end(), std::move(key), std::move(v))->first;
    }
    // Leftover bytes would vanish on the next encode, so they make the file invalid.
    if (r.at != body.size()) return fail(why, std::to_string(body.size() - r.at) + " bytes after the last entry");
    return out;
}

// ---- the store -------------------------------------------------------------

KeyValueStore::KeyValueStore(std::string dir) : dir_(std::move(dir)) {
    // path_ stays empty here, and commit takes that as the sign of a store without a file.
    if (dir_.empty()) return;
    path_ = (std::filesystem::path(dir_) / kFileName).string();
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) log::error("store: cannot make the folder " + dir_ + ": " + ec.message());
    load();
}

void KeyValueStore::load() {
    // A temporary file left over is a commit that never finished; the store
    // file beside it still holds the one before.
    std::error_code ec;
    std::filesystem::remove(path_ + ".tmp", ec);

    std::vector<uint8_t> bytes;
    switch (read_file(path_, bytes)) {
        // The normal first run: the store is empty, nothing is logged and dirty_ stays false.
        case ReadResult::missing: return;
        case ReadResult::failed: move_aside("cannot be read: " + errno_text()); return;
        case ReadResult::too_big: move_aside("is too big for a store file"); return;
        case ReadResult::ok: break;
    }
    std::string why;
    // entries_ is touched only after the whole file has been accepted, so a damaged file
    // contributes none of its values. dirty_ stays false, since memory and file agree.
    if (auto e = decode(bytes, &why)) {
        entries_ = std::move(*e);
        return;
    }
    move_aside("is damaged: " + why);
}

// Frees the path for the next commit while keeping the old bytes. On failure it sets blocked_, and
// nothing in this class clears it again.
bool KeyValueStore::move_aside(const std::string& reason) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path_ + ".damaged-" + stamp;
    std::error_code ec;
    // rename would replace an existing file, so a free name is looked for first. A second damaged
    // file within the same second gets the suffix "-2", the next one "-3".
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        log::error("store: " + path_ + " " + reason + "; it cannot be moved aside (" + errno_text() +
                   "), so nothing will be saved in this run; starting with no saved values");
        blocked_ = true;
        return false;
    }
    fsync_dir(dir_);
    log::error("store: " + path_ + " " + reason + "; kept as " + aside + "; starting with no saved values");
    return true;
}

bool KeyValueStore::has_key(std::string_view key) const { return entries_.find(key) != entries_.end(); }

// The stored kind must match exactly and nothing is converted: a key set with set_float reads here
// as the fallback. The other getters follow the same rule.
int KeyValueStore::get_int(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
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

// Setting an equal value leaves dirty_ alone, so it causes no file write. The comparison includes
// the kind, so replacing int 1 with float 1.0 counts as a change. A float NaN never equals itself
// and therefore marks the store dirty every time.
void KeyValueStore::set(std::string_view key, Value v) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(v));
    } else {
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
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void KeyValueStore::delete_all() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

// With a file, dirty_ is cleared only after the rename, so a failure at an earlier step leaves it
// set and the next commit tries again with the whole map.
bool KeyValueStore::commit() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (blocked_) {
        log::error("store: not saving, " + path_ + " could not be moved aside");
        return false;
    }
    const std::vector<uint8_t> bytes = encode(entries_);
    const std::string tmp = path_ + ".tmp";
    // The message, errno text included, is complete before unlink runs and can change errno.
    auto failed = [&](const std::string& what) {
        log::error("store: cannot save " + path_ + ": " + what + ": " + errno_text());
        ::unlink(tmp.c_str());
        return false;
    };
    // The temporary file is in the same folder as the store file, and so normally on the same file
    // system, which rename needs to swap them in one step.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("creating " + tmp);
    // The data must be on the disk before the rename. Otherwise a power cut could leave the new
    // name pointing at an empty or partial file, with the old one gone.
    if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return failed("writing " + tmp);
    }
    // close can still report a delayed write error, so it too is checked before the old file is
    // replaced.
    if (::close(fd) != 0) return failed("writing " + tmp);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return failed("renaming " + tmp);
    // The rename itself is only durable once the folder is on the disk too.
    if (!fsync_dir(dir_)) log::warning("store: cannot flush the folder " + dir_ + ": " + errno_text());
    dirty_ = false;
    return true;
}

}  // namespace engine
