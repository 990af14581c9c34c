/*
 * Sends each message, under one mutex, to as many as four places: the sink, the capture buffer,
 * stderr and the open log file. write() does the fan-out from state that the other functions set.
 * A message dropped by the enabled switch reaches none of them, while the stderr level affects
 * stderr alone.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace engine::log {

namespace {
std::mutex mu;
FILE* file = nullptr;
Level stderr_level = Level::info;
bool enabled = true;
bool capturing = false;
std::string capture_buf;
std::function<void(Level, std::string_view)> sink;

const char* tag(Level l) {
    switch (l) {
        case Level::debug: return "debug";
        case Level::info: return "info";
        case Level::warning: return "warning";
        case Level::error: return "error";
    }
    return "?";
}
}  // namespace

void write(Level level, std::string_view text) {
    std::lock_guard<std::mutex> lock(mu);
    // Levels compare in enum order, so with the switch off debug and info stop here, before the
    // sink and the capture buffer.
    if (!enabled && level < Level::warning) return;
    if (sink) sink(level, text);
    if (capturing) {
        capture_buf.append(text);
        capture_buf.push_back('\n');
    }
    if (level >= stderr_level)
        std::fprintf(stderr, "[%s] %.*s\n", tag(level), int(text.size()), text.data());
    if (file) {
        std::fprintf(file, "[%s] %.*s\n", tag(level), int(text.size()), text.data());
        // Flushed per message so that lines already logged survive a crash of the process.
        std::fflush(file);
    }
}

void open_file(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mu);
    if (file) std::fclose(file);
    file = nullptr;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto path = std::filesystem::path(dir) / "rexdays.log";
    // The rename has to precede fopen, whose "w" mode would empty the previous run's log.
    if (std::filesystem::exists(path, ec))
        std::filesystem::rename(path, std::filesystem::path(dir) / "rexdays.prev.log", ec);
    file = std::fopen(path.string().c_str(), "w");
}

void close_file() {
    std::lock_guard<std::mutex> lock(mu);
    if (file) std::fclose(file);
    file = nullptr;
}

void set_stderr_level(Level l) { stderr_level = l; }
void set_enabled(bool on) { enabled = on; }

void capture(bool on) {
    std::lock_guard<std::mutex> lock(mu);
    capturing = on;
    // Cleared on switching off too, so captured() must be read before capture(false).
    capture_buf.clear();
}

void set_sink(std::function<void(Level, std::string_view)> s) {
    std::lock_guard<std::mutex> lock(mu);
    sink = std::move(s);
}

std::string captured() {
    std::lock_guard<std::mutex> lock(mu);
    return capture_buf;
}

}  // namespace engine::log
