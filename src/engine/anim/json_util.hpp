#pragma once
// Small helpers for reading the animation data files with errors of the form
// "FILE: /json/pointer: reason". Internal to the animation subsystem.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonCtx {
    std::string file;
    [[noreturn]] void fail(const std::string& ptr, const std::string& why) const {
        throw std::runtime_error(file + ": " + (ptr.empty() ? "/" : ptr) + ": " + why);
    }
};

inline std::string short_dump(const nlohmann::json& j) {
    std::string s = j.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Keys beginning with '_' are comments; any other key not in `allowed` is an error.
inline void check_keys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const JsonCtx& c,
                       const std::string& ptr) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (!k.empty() && k[0] == '_') continue;
        bool ok = false;
        for (const char* a : allowed)
            if (k == a) ok = true;
        if (!ok) c.fail(ptr + "/" + k, "unknown key");
    }
}

inline void check_header(const nlohmann::json& j, const char* format, int version, const JsonCtx& c) {
    if (!j.is_object()) c.fail("", "expected a JSON object at the top");
    if (!j.contains("format") || j["format"] != format) c.fail("/format", std::string("expected \"") + format + "\"");
    if (!j.contains("version") || !j["version"].is_number_integer()) c.fail("/version", "missing version number");
    if (j["version"].get<long long>() != version)
        c.fail("/version", "unsupported version " + j["version"].dump() + " (this build reads " +
                               std::to_string(version) + ")");
}

}  // namespace engine
