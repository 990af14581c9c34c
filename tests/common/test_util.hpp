#pragma once
// Helpers shared by the tests: temporary folders, scene fixtures, running the
// game binary as a separate process.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace testutil {

// A fresh folder under the system's temp dir, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

std::string read_file(const std::string& path);
// tests/scenes/<name>
std::string fixture(const std::string& name);

// Wraps a list of objects (JSON text) in a scene file of the given name.
std::string scene_json(const std::string& objects_json, const std::string& name = "fixture");

struct RunResult {
    int exit_code = -1;
    std::string output;  // stdout and stderr
};
// Runs the game binary with these arguments (shell-quoted here); always adds
// --data-dir inside `data_dir`.
// `env` is more VAR=value words put before the command. `bin` is the binary:
// the one with the test fixtures unless told (REXDAYS_GAME_BIN is the game alone).
RunResult run_game(const std::string& args, const TempDir& data_dir, const std::string& env = "",
                   const std::string& bin = REXDAYS_BIN);

}  // namespace testutil
