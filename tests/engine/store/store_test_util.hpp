#pragma once
// For the tests of runs that cannot save: another process holding a store,
// and a small disk of its own.
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace storetest {

// A store_child in its "hold" mode, talked to a line at a time.
class Holder {
public:
    explicit Holder(const std::string& data) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            execl(REXDAYS_STORE_CHILD, "store_child", data.c_str(), "hold", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Holder() { finish(); }

    std::string say(const std::string& line) {
        if (!to_ || !from_) return "no child";
        std::fprintf(to_, "%s\n", line.c_str());
        std::fflush(to_);
        char buf[256];
        if (!std::fgets(buf, sizeof buf, from_)) return "no answer";
        std::string s(buf);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }

    // Ends its input; it exits without committing.
    int finish() {
        if (pid_ <= 0) return -1;
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        to_ = from_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// A small tmpfs mounted for one test; the test is skipped where mounting is
// not allowed (not root, or no capability for it).
class Tmpfs {
public:
    explicit Tmpfs(const std::string& at, const char* options = "size=64k") : at_(at) {
        std::filesystem::create_directories(at);
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0) mounted_ = true;
        else why_ = std::strerror(errno);
    }
    ~Tmpfs() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    // Fills the disk to the last byte with a file of that name.
    bool fill(const std::string& name) {
        FILE* f = std::fopen((at_ + "/" + name).c_str(), "w");
        if (!f) return false;
        std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
        return true;
    }
    bool remount_read_only() {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string at_, why_;
    bool mounted_ = false;
};

#define MOUNT_OR_SKIP(t)                                                                              \
    if (!(t).mounted())                                                                               \
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << (t).why()                                   \
                 << "); the full and read-only disk cases need it (run the tests as root)"

}  // namespace storetest
