#pragma once
// The blood toggle. Blood is off until the player switches it on: the store
// key "bleeding" (1) exists only while it is wanted. The scene's blood
// splashes (sprites on objects named "Blood0...") show only then, and the
// blood and burn decals follow the same key.
#include <vector>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class bleeding_button : public engine::Component {
public:
    engine::SpriteRef image_on;
    engine::SpriteRef image_off;
    bool zapnuty = true;
    engine::Handle<engine::Image> image;
    std::vector<engine::Handle<engine::SpriteRenderer>> flaky_blood;  // collected at start

    void start() override;
    void prepni();

private:
    void ukaz();
};
