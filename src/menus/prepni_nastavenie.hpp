#pragma once
// A toggle of the options panel for one of the switches beside the volumes
// (screen shake, flashes, touch controls, halting when the window loses
// focus): the store key `kluc` holds 1 on / 0 off, missing is on. The image
// shows `obrazok_zap` or `obrazok_vyp`.
#include <string>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Image;
}

class prepni_nastavenie : public engine::Component {
public:
    std::string kluc;
    engine::SpriteRef obrazok_zap;
    engine::SpriteRef obrazok_vyp;
    bool zapnuty = true;

    void start() override;
    void prepni();

private:
    void ukaz();
};
