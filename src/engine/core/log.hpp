#pragma once
// Logging to stderr and to a per-run log file in the data dir. Rich-text colour
// tags in messages ("<color=red>...</color>") are kept as written.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { debug, info, warning, error };

void write(Level level, std::string_view text);
inline void debug(std::string_view t) { write(Level::debug, t); }
inline void info(std::string_view t) { write(Level::info, t); }
inline void warning(std::string_view t) { write(Level::warning, t); }
inline void error(std::string_view t) { write(Level::error, t); }

// Opens <dir>/rexdays.log for this run (the previous run's log is kept as
// rexdays.prev.log). Without a file, logging goes to stderr only.
void open_file(const std::string& dir);
void close_file();
// Messages below this level are not printed to stderr (the file gets all).
void set_stderr_level(Level l);
// The game can switch the engine's own chatter off; warnings and errors stay.
void set_enabled(bool on);

// Tests capture what was logged.
void capture(bool on);
std::string captured();

// One more receiver of every message with its level (the scene checker
// collects the errors of a run); called under the log's lock, so it must
// not log. An empty function removes it.
void set_sink(std::function<void(Level, std::string_view)> sink);

}  // namespace engine::log
