// Fuzzes the scene loader: any bytes either load as a scene or fail with a
// reason; nothing crashes, leaks or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine* eng = [] {
        engine::EngineConfig cfg;
        cfg.start_systems = false;
        return new engine::Engine(cfg);
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::SceneDesc d = engine::parse_scene_text(text, "fuzz.json");
        auto scene = std::make_unique<engine::Scene>(d.name);
        eng->build_scene(d, *scene);
    } catch (const engine::SceneError&) {
    }
    return 0;
}
