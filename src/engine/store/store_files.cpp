/*
 * Keeps two generations of a store as whole files in one folder, guarded by a lock file. New bytes
 * go to a temporary file and take over the current name by rename, once they are flushed. The
 * paths are fixed at construction and shared by the methods; the lock descriptor is the only
 * member that changes later. Callers must claim first, since write does not check for the lock
 * itself. System call failures are worded from errno, which has to survive until that text is
 * made.
 */
#include "engine/store/store_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {

// Far above anything the game keeps; a bigger file is not ours.
constexpr size_t kMaxFileSize = 64u << 20;

std::string errno_text() { return std::strerror(errno); }

// An empty vector succeeds without a system call. A short write goes on from `done`: if 6 of 10
// bytes are taken, the next call offers the last 4.
bool write_all(int fd, const std::vector<uint8_t>& b) {
    size_t done = 0;
    while (done < b.size()) {
        ssize_t n = ::write(fd, b.data() + done, b.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, yet the caller words its message from it.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool fsync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

class FolderFiles : public StoreFiles {
public:
    explicit FolderFiles(const std::string& dir)
        : dir_(dir),
          current_((std::filesystem::path(dir) / "rexdays.store").string()),
          previous_(current_ + ".prev"),
          tmp_(current_ + ".tmp"),
          lock_((std::filesystem::path(dir) / "rexdays.lock").string()) {}
    ~FolderFiles() override {
        if (lock_fd_ >= 0) ::close(lock_fd_);  // closing lets the lock go
    }

    bool claim(std::string& why) override {
        if (lock_fd_ >= 0) return true;
        int fd = ::open(lock_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            // A folder that cannot take a lock file cannot take a store either;
            // the writes will say so.
            return true;
        }
        // flock ties the lock to this open descriptor, so a second object in the same process is
        // refused too. Without LOCK_NB the call would wait for the other holder instead of
        // reporting it.
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) break;  // a folder without locks: nobody else can hold one either
            why = "another run of the game holds " + lock_;
            ::close(fd);
            return false;
        }
        lock_fd_ = fd;
        return true;
    }

    void discard_unfinished() override {
        std::error_code ec;
        std::filesystem::remove(tmp_, ec);
    }

    Read read(Generation g, std::vector<uint8_t>& out, std::string& why) override {
        const std::string& path = name_of(g);
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) return Read::missing;
            why = "cannot be read: " + errno_text();
            return Read::failed;
        }
        // The argument is built before the body runs, so errno is read before close can change it.
        auto failed = [&](std::string text) {
            ::close(fd);
            why = std::move(text);
            return Read::failed;
        };
        struct stat st {};
        if (::fstat(fd, &st) != 0) return failed("cannot be read: " + errno_text());
        if (!S_ISREG(st.st_mode)) return failed("cannot be read: it is not a file");
        if (size_t(st.st_size) > kMaxFileSize) return failed("is too big for a store file");
        out.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < out.size()) {
            ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return failed("cannot be read: " + errno_text());
            if (n == 0) break;  // shrank meanwhile; the checksum will tell
            done += size_t(n);
        }
        // Cuts off the zero bytes that the first resize put beyond what was really read.
        out.resize(done);
        ::close(fd);
        return Read::ok;
    }

    bool write(const std::vector<uint8_t>& bytes, std::string& why) override {
        auto failed = [&](const std::string& what) {
            why = what + ": " + errno_text();
            ::unlink(tmp_.c_str());
            return false;
        };
        int fd = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return failed("creating " + tmp_);
        if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
            // close may overwrite errno, and the message should name the write or flush that
            // failed.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return failed("writing " + tmp_);
        }
        if (::close(fd) != 0) return failed("writing " + tmp_);
        // The current file becomes the previous one; a first commit, or one
        // after an interrupted write, has no current file.
        if (::rename(current_.c_str(), previous_.c_str()) != 0 && errno != ENOENT)
            return failed("renaming " + current_);
        if (::rename(tmp_.c_str(), current_.c_str()) != 0) return failed("renaming " + tmp_);
        // The renames themselves are only durable once the folder is on the disk too.
        if (!fsync_dir(dir_)) why = "cannot flush the folder " + dir_ + ": " + errno_text();
        return true;
    }

    std::optional<std::string> move_aside(Generation g, std::string& why) override {
        const std::string& path = name_of(g);
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        std::string aside = path + ".damaged-" + stamp;
        std::error_code ec;
        // When exists itself fails it returns false, which ends the loop and leaves the rename to
        // report the trouble.
        for (int n = 2; std::filesystem::exists(aside, ec); ++n)
            aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            why = errno_text();
            return std::nullopt;
        }
        fsync_dir(dir_);
        return aside;
    }

    std::string name(Generation g) const override { return name_of(g); }

private:
    const std::string& name_of(Generation g) const { return g == Generation::current ? current_ : previous_; }

    // Members are initialised in this order, and `previous_` and `tmp_` are built from `current_`,
    // so it must stay ahead of them.
    std::string dir_, current_, previous_, tmp_, lock_;
    int lock_fd_ = -1;
};

}  // namespace

std::unique_ptr<StoreFiles> store_files_in_folder(const std::string& dir) { return std::make_unique<FolderFiles>(dir); }

}  // namespace engine
