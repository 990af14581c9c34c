// Rex Days: the game's entry point.
#include "engine/app/app.hpp"
#include "engine/core/project.hpp"

#include <filesystem>

int main(int argc, char** argv) {
    // The menu opens first. While a build has no menu yet, the newest playable
    // scene stands in for it.
    std::string first = "_menu";
    for (const char* s : {"_menu", "level001"})
        if (std::filesystem::exists(engine::assets_dir() + "/scenes/" + s + ".json")) {
            first = s;
            break;
        }
    // Before the first day exists, the rex's sandbox is the newest playable place.
    std::string sandbox = engine::assets_dir() + "/../tests/scenes/rex_sandbox.json";
    if (first == "_menu" && !std::filesystem::exists(engine::assets_dir() + "/scenes/_menu.json") &&
        std::filesystem::exists(sandbox))
        first = sandbox;
    return engine::run_app(argc, argv, first);
}
