// Quitting in every state: a window closed, SIGTERM or SIGINT end the game
// promptly, also while the loop is halted (the window lost focus), and
// always through the orderly shutdown (components' on_application_quit, the
// store committed, the dump written).
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "common/test_util.hpp"
#include "engine/store/key_value_store.hpp"

using testutil::TempDir;

namespace {

// The game as a child process (its output into out.txt of the data dir).
pid_t start_game(const std::vector<std::string>& args, const TempDir& d) {
    pid_t pid = fork();
    if (pid == 0) {
        std::string out = d.file("out.txt");
        FILE* f = std::freopen(out.c_str(), "w", stdout);
        if (f) dup2(fileno(stdout), 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(REXDAYS_BIN));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(REXDAYS_BIN, argv.data());
        _exit(127);
    }
    return pid;
}

// Waits (a hang guard, not a speed test) for the log to say `what`.
bool wait_for_log(const TempDir& d, const std::string& what) {
    for (int i = 0; i < 1200; ++i) {
        std::error_code ec;
        if (std::filesystem::exists(d.file("data/rexdays.log"), ec) &&
            testutil::read_file(d.file("data/rexdays.log")).find(what) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The child's exit status, or -1 when it has not ended in a minute (then it is killed).
int wait_exit(pid_t pid) {
    for (int i = 0; i < 1200; ++i) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

TEST(Quit, EndsTheGameInEveryStateThroughTheOrderlyShutdown) {
    struct Case {
        const char* what;
        bool window;
        bool close_too;  // the window is closed while halted (no signal)
        int signal;
    } cases[] = {
        {"SIGTERM while halted", true, false, SIGTERM},
        {"SIGINT while halted", true, false, SIGINT},
        {"the window closed while halted", true, true, 0},
        {"SIGTERM headless", false, false, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        std::string scene = d.write("halter.json", std::string(R"({"format": "rexdays-scene", "version": 1, "name": "halter",
  "objects": [{"name": "hrac", "components": [{"type": "test_mover"},
    {"type": "test_halter", "fields": {"halt_at": 10, "close_too": )") + (c.close_too ? "true" : "false") + "}}]}]}");
        std::vector<std::string> args = {"--scene", scene, "--data-dir", d.file("data"), "--dump", d.file("end.json")};
        if (!c.window) args.insert(args.begin(), "--headless");
        pid_t pid = start_game(args, d);
        ASSERT_GT(pid, 0);
        const bool ready = wait_for_log(d, c.window ? "halted: the window is away" : "test_halter: frame 10");
        if (ready && c.signal) kill(pid, c.signal);
        const int code = wait_exit(pid);
        ASSERT_TRUE(ready) << testutil::read_file(d.file("out.txt"));
        ASSERT_EQ(code, 0) << "still running or killed\n" << testutil::read_file(d.file("out.txt"));
        // The orderly shutdown ran: on_application_quit wrote to the store and it was committed.
        engine::KeyValueStore store(d.file("data"));
        EXPECT_TRUE(store.has_key("test_halter_quit"));
        auto dump = nlohmann::json::parse(testutil::read_file(d.file("end.json")));
        if (c.window) {
            // Halted after frame 10's input came in: no frame ran after it.
            EXPECT_EQ(dump["frame"], 11);
            EXPECT_EQ(store.get_int("test_halter_quit"), 11);
        } else {
            EXPECT_GE(dump["frame"].get<int>(), 11);
        }
    }
}
