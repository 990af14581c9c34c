#pragma once
// Shared by the audio tests: exact test signals registered as sounds, and a
// headless engine that keeps what the mixer played.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_library.hpp"

namespace audiotest {

constexpr float kRampStep = 32.0f / 32768.0f;

// A mono clip at the mixer's rate whose frame i is f(i).
template <class F> engine::AudioClipPtr make_clip(const std::string& name, size_t frames, F f) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->rate = engine::Mixer::kRate;
    c->channels = 1;
    c->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) c->samples[i] = engine::to_pcm16(f(i));
    return c;
}

// "test_dc": a steady 0.25 for one second; "test_dc_short": 0.25 for 0.2 s;
// "test_ramp": a saw that rises exactly kRampStep per frame (32 steps of 16 bits).
inline void add_test_sounds() {
    engine::add_sound("test_dc", make_clip("test_dc", 48000, [](size_t) { return 0.25f; }));
    engine::add_sound("test_dc_short", make_clip("test_dc_short", 9600, [](size_t) { return 0.25f; }));
    engine::add_sound("test_ramp", make_clip("test_ramp", 400, [](size_t i) { return float(i) * 32.0f / 32767.0f; }));
}

}  // namespace audiotest

class AudioTest : public EngineTest {
public:
    void SetUp() override {
        audiotest::add_test_sounds();
        EngineTest::SetUp();
        audio = eng->system<engine::AudioSystem>();
        ASSERT_NE(audio, nullptr);
        audio->capture(true);
    }
    // The left channel of everything mixed since the last clear.
    std::vector<float> heard() const {
        const auto& c = audio->captured();
        std::vector<float> l(c.size() / 2);
        for (size_t i = 0; i < l.size(); ++i) l[i] = c[2 * i];
        return l;
    }
    void clear() { audio->clear_captured(); }
    engine::AudioSource* source(const std::string& path) {
        auto* o = find(path);
        return o ? o->get_component<engine::AudioSource>() : nullptr;
    }
    // One object "s" with an AudioSource of these fields (JSON text).
    void load_source(const std::string& fields) {
        load(R"([{"name": "s", "components": [{"type": "AudioSource", "fields": )" + fields + "}]}]");
    }
    static constexpr size_t kFrame = 800;  // mixed frames per headless frame
    engine::AudioSystem* audio = nullptr;
};
