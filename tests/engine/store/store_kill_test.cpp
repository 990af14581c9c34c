// A commit survives being killed at any instant: a child process commits
// numbered generations in a loop and is killed with SIGKILL at random moments,
// 200 times; after every kill the store must open with one whole generation,
// never a mixture and never older than the last one the child reported.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "common/test_util.hpp"
#include "engine/core/log.hpp"
#include "engine/store/key_value_store.hpp"

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
    std::string got;
};

Child start_child(const std::string& data) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl(REXDAYS_STORE_CHILD, "store_child", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0], {}};
}

// Reads what the child printed; false when it had nothing to say in time.
bool read_some(Child& c, int timeout_ms) {
    pollfd p{c.out, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(c.out, buf, sizeof buf);
    if (n <= 0) return false;
    c.got.append(buf, size_t(n));
    return true;
}

// The last whole line's number; 0 when there is none.
int last_reported(const std::string& s) {
    size_t end = s.rfind('\n');
    if (end == std::string::npos) return 0;
    size_t begin = s.rfind('\n', end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return std::stoi(s.substr(begin, end - begin));
}

}  // namespace

TEST(StoreKill, EveryKillLeavesOneWholeGenerationNoOlderThanReported) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pause_us(0, 4000);
    int committed = 0;  // the newest generation known to be on disk
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child c = start_child(data);
        ASSERT_GT(c.pid, 0);
        // Once it reports its first commit it is inside the loop; kill it a
        // random moment later, wherever in a commit that falls.
        while (c.got.find('\n') == std::string::npos)
            ASSERT_TRUE(read_some(c, 20000)) << "the child never committed";
        usleep(useconds_t(pause_us(rng)));
        kill(c.pid, SIGKILL);
        int status = 0;
        waitpid(c.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own: " << status;
        while (read_some(c, 1000)) {
        }
        close(c.out);
        const int reported = last_reported(c.got);
        ASSERT_GT(reported, committed);

        engine::log::capture(true);
        engine::KeyValueStore s(data);
        std::string said = engine::log::captured();
        engine::log::capture(false);
        ASSERT_TRUE(said.empty()) << said;
        const int g = s.get_int("generation");
        // The commit in flight may have landed before the report could be printed.
        ASSERT_TRUE(g == reported || g == reported + 1) << "generation " << g << ", reported " << reported;
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ(s.get_int(std::string(1, 'k').append(std::to_string(k))), g) << "a mixture";
        ASSERT_EQ(s.get_float("half"), float(g) * 0.5f);
        ASSERT_EQ(s.get_string("text"), std::string(size_t(g % 97) * 13, 'x') + std::to_string(g));
        ASSERT_EQ(s.has_key("odd"), g % 2 == 1);
        ASSERT_EQ(s.entries().size(), g % 2 ? 20u : 19u);
        committed = g;
    }
}
