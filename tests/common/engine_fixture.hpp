/*
 * Gives each test its own engine, temporary data folder and empty lifecycle log. A test loads a
 * scene from JSON text, advances it by whole frames, then looks at objects by path or at the log.
 */
#pragma once
// A headless engine per test, with a scene written from JSON text.
#include <gtest/gtest.h>

#include <memory>

#include "common/test_util.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "support/fixture_components.hpp"

class EngineTest : public ::testing::Test {
public:
    void SetUp() override {
        // Registry statics, input and the log outlive a single engine, so they are cleared before
        // the new one is built.
        engine::Registry::instance().reset_statics();
        engine::input().reset();
        fixture::lifecycle_log().clear();
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.data_dir = dir.file("data");
        // Runs after the defaults are set and before the engine exists, so an override can change
        // any of them.
        configure(cfg);
        eng = std::make_unique<engine::Engine>(cfg);
    }
    void TearDown() override {
        eng.reset();
        engine::Registry::instance().reset_statics();
    }
    virtual void configure(engine::EngineConfig&) {}

    // Loads a scene made of these objects; fails the test on a load error.
    void load(const std::string& objects_json, const std::string& name = "fixture") {
        std::string path = dir.write(name + ".json", testutil::scene_json(objects_json, name));
        std::string err;
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(eng->load_scene_now(path, &err)) << err;
    }
    std::string load_error(const std::string& scene_text) {
        std::string path = dir.write("bad.json", scene_text);
        std::string err;
        EXPECT_FALSE(eng->load_scene_now(path, &err));
        return err;
    }
    void step(int frames = 1) {
        // Each frame gets exactly one fixed step of time, whatever the machine's speed.
        for (int i = 0; i < frames; ++i) eng->frame(engine::Time::kFixedStep);
    }
    engine::Object* find(const std::string& path) { return eng->find_any(path); }
    std::vector<std::string>& log() { return fixture::lifecycle_log(); }

    // Declared before the engine and so destroyed after it, which keeps the data folder there for
    // the engine's whole life.
    testutil::TempDir dir;
    std::unique_ptr<engine::Engine> eng;
};
