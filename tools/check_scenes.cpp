// check_scenes: the scene checker over folders or files of scenes.
//   check_scenes [--strict] [--seconds S] [--quiet] PATH...
// A PATH is a scene file or a folder of them (assets/scenes when none is
// given). Prints one block per scene (scene_check/scene_checker.hpp says what
// is checked) and exits with 1 when any scene has a problem.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "scene_check/scene_checker.hpp"

int main(int argc, char** argv) {
    scene_check::Options opt;
    bool quiet = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--strict") {
            opt.strict = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--seconds" && i + 1 < argc) {
            opt.seconds = std::atof(argv[++i]);
        } else if (a == "--help" || a == "-h" || (!a.empty() && a[0] == '-')) {
            std::fprintf(stderr, "usage: check_scenes [--strict] [--seconds S] [--quiet] PATH...\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) paths.push_back(engine::assets_dir() + "/scenes");
    // The report carries every error; the engine's own chatter stays out of it.
    engine::log::set_stderr_level(quiet ? static_cast<engine::log::Level>(4) : engine::log::Level::error);

    int bad = 0, total = 0;
    for (const auto& p : paths) {
        std::vector<scene_check::Report> reports;
        if (std::filesystem::is_directory(p))
            reports = scene_check::check_folder(p, opt);
        else
            reports.push_back(scene_check::check_scene_file(p, opt));
        if (reports.empty()) {
            std::printf("%s: no scenes\n", p.c_str());
            ++bad;
        }
        for (const auto& r : reports) {
            ++total;
            if (!r.ok()) ++bad;
            std::fputs(scene_check::format(r).c_str(), stdout);
            std::fflush(stdout);
        }
    }
    std::printf("%d scene(s) checked, %d with problems\n", total, bad);
    return bad ? 1 : 0;
}
