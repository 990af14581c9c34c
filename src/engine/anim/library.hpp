#pragma once
// Where animation clips and controllers come from, loaded once per engine.
//
// A name such as "rex/dino_walk" is the file assets/anims/rex/dino_walk.json
// (a clip) or assets/anims/rex/body.controller.json (a controller). A name
// that begins with "./" or "../" is relative to the folder of the file that
// names it: the scene file for a component's field, the controller file for
// its clips. A name beginning with "/" is a whole path. Failed loads are
// remembered too, so a broken file is reported once, not every frame.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/clip.hpp"
#include "engine/anim/controller.hpp"

namespace engine {

class Object;

class AnimLibrary {
public:
    // Throw std::runtime_error "FILE: /json/pointer: reason" when the file is
    // missing or malformed.
    std::shared_ptr<const AnimationClip> clip(const std::string& name, const std::string& from_dir = "");
    std::shared_ptr<const AnimatorController> controller(const std::string& name, const std::string& from_dir = "");

    static std::string clip_path(const std::string& name, const std::string& from_dir = "");
    static std::string controller_path(const std::string& name, const std::string& from_dir = "");
    void clear();

private:
    template <class T> struct Entry {
        std::shared_ptr<const T> value;
        std::string error;
    };
    std::map<std::string, Entry<AnimationClip>> clips_;
    std::map<std::string, Entry<AnimatorController>> controllers_;
};

// The folder that relative names written on `o` start from: its scene file's.
std::string referrer_dir(const Object& o);

}  // namespace engine
