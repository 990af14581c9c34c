#pragma once
// The sound player on a "gramec" object. Every sound is a child of it named
// after the sound, holding one AudioSource with its clip, volume, pitch, loop
// flag and output group; the scenes make every mixing choice, the code only
// names the sound.
//
// A name with no child here is a set-up error of the scene: it is logged in
// red with the sound and the object, nothing plays, and the caller carries on.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
}

class PlaySound : public engine::Component {
public:
    // Starts the source with its own loop flag and volume; one already
    // playing starts again from the beginning.
    void zahraj(std::string str);
    void zastav(std::string str);
    // Another run of the clip layered over whatever the source plays.
    void zahraj_shot(std::string str);
    // Cuts the source short, then plays its clip once.
    void zahraj_shot_nanovo(std::string str);
    // Fades the source's volume to `volume` over `time` seconds (0: at once).
    // A fade replaces one still running on the same sound, from where that
    // one has got to, so two fades never fight over the volume.
    void hlasitost(std::string str, float volume, float time);
    bool is_playing(std::string str);

private:
    engine::AudioSource* zdroj(const std::string& str);
};
