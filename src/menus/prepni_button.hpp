#pragma once
// A toggle button for the music or the sound effects. Its object's name says
// which: "music_btn" / "music_toggle" for the music, "sound_fx_btn" /
// "sound_fx_toggle" for the effects. A click switches the mixer at once,
// stores the choice and lets the camera's `player_prefs` refresh every toggle.
#include <string>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Image;
}
class player_prefs;

class prepni_button : public engine::Component {
public:
    engine::SpriteRef myFirstImage;      // shown while on
    engine::SpriteRef mySecondImage;     // shown while off
    std::string masterMixer = "master";
    engine::Handle<player_prefs> pp;     // on the main camera
    bool zapnuty = true;
    engine::Handle<engine::Image> image;

    void start() override;
    void prepni();

    // The image it shows (its own when the scene names none).
    engine::Image* obrazok();
    bool je_hudba() const;
};
