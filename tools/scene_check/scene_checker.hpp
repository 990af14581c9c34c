#pragma once
// The scene checker: loads a scene file headless, runs it for a few seconds
// and reports every set-up fault it can find, each with the object path and
// what is missing:
//   - the file does not parse, a prefab or a reference does not resolve;
//   - a sprite, sound, clip, controller or material a component names does
//     not exist, or a sorting layer is not one of the project's;
//   - a sound an animation event or the game's code plays has no child of
//     that name under the "gramec" that plays it;
//   - an object the level's code looks up by path (the camera with `_game`,
//     "trex", the HUD under "Canvas", the borders, a finish...) is missing;
//   - the level row's eat goal cannot be reached with the people placed, or
//     someone stands above the top border;
//   - ground or a wall tagged "poda" / "stena" made of an edge without a
//     one-way effector (bullets pass edges), a shot faster than the physics
//     step cap, a bullet root whose own sprite shows, a vehicle's detector on
//     a layer shots meet, a collision matrix that keeps shots from targets;
//   - anything logged as an error while the scene runs (the game logs its
//     set-up errors in red).
// The program tools/check_scenes.cpp runs it over a folder; tests run it on
// small broken fixtures.
#include <string>
#include <vector>

namespace scene_check {

struct Problem {
    std::string path;  // object path in the scene, or "" for the whole file
    std::string what;  // what is wrong or missing
};

struct Report {
    std::string file;   // the file as given
    std::string scene;  // the scene's own name ("level001"), empty when it did not parse
    std::vector<Problem> problems;
    bool ok() const { return problems.empty(); }
};

struct Options {
    double seconds = 3;  // game time each scene is run for
    // Requirements of classes not built yet are skipped, so a level can be
    // checked before its finish exists; `strict` insists on them too.
    bool strict = false;
};

// Checks one scene file. Never throws; every fault becomes a problem. Builds
// its own headless engine, so no other engine may be alive at the call.
Report check_scene_file(const std::string& path, const Options& options = {});

// Every *.json directly in `folder`, sorted by name.
std::vector<Report> check_folder(const std::string& folder, const Options& options = {});

// "level001.json: ok" or "bad.json: 2 problems" and one indented line each.
std::string format(const Report& r);

}  // namespace scene_check
