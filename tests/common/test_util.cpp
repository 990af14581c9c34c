#include "common/test_util.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>


namespace testutil {

TempDir::TempDir() {
    // The counter separates folders within one process, the process id separates parallel ones,
    // and the random part avoids leftovers under a reused id.
    static std::atomic<int> n{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("rexdays-test-" + std::to_string(getpid()) + "-" + std::to_string(n++) + "-" + std::to_string(rd() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code form does not throw on a failed removal, which matters in a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    auto p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

namespace {
// Every test process keeps its rendered sounds in a cache folder of its own,
// never the user's, and leaves none behind.
struct OwnCacheFolder {
    TempDir dir;
    OwnCacheFolder() { setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1); }
} g_own_cache_folder;
}  // namespace

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return ss.str();
}

std::string fixture(const std::string& name) { return std::string(REXDAYS_TEST_SCENES) + "/" + name; }

std::string scene_json(const std::string& objects, const std::string& name) {
    // Both texts are pasted in unescaped, so a quote in the name would break the JSON.
    return R"({"format": "rexdays-scene", "version": 1, "name": ")" + name + R"(", "objects": )" + objects + "}";
}

RunResult run_game(const std::string& args, const TempDir& dir, const std::string& env, const std::string& bin) {
    // Mesa's software GL without worker threads: fewer threads at exit keeps the
    // leak checker of sanitizer builds from tripping over them.
    // A child that draws with GL (a screenshot, or a window) runs without the
    // leak checker: in the sanitizer build its stop-the-world tracer now and
    // then crashes at such a child's exit (signal 11, "does not work under
    // ptrace"), failing a run that leaked nothing. The same scenes are played
    // leak-checked in process, and children that only simulate keep it.
    const bool draws = args.find("--screenshot") != std::string::npos || args.find("--headless") == std::string::npos;
    const std::string no_leak_check =
        draws && env.find("ASAN_OPTIONS") == std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 XDG_CACHE_HOME='") +
                      dir.file("cache") + "' " + no_leak_check + env + " '" + bin + "' " + args +
                      " --data-dir '" + dir.file("data") + "' 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testutil
