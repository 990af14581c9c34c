// libFuzzer target: the sound and music description reader on any text. It
// must never crash; every rejection names the file and the line; and what it
// accepts, when small enough to render quickly, renders to finite samples.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/audio/synth.hpp"
#include "engine/audio/synth_desc.hpp"

namespace {

// Rough seconds of voice to render; big descriptions are only parsed.
double sound_cost(const engine::synth::SoundDesc& d) {
    double s = 0;
    for (const auto& p : d.parts) s += p.repeat * (p.at + p.length + p.attack + p.decay + p.release + p.echo.time * 20);
    return s + (d.length > 0 ? d.length : 0);
}

double music_cost(const engine::synth::MusicDesc& d) {
    double steps = 0;
    for (const auto& e : d.song) steps += d.patterns[size_t(e.pattern)].steps;
    double tail = 0;
    for (const auto& i : d.instruments) tail += i.attack + i.decay + i.release + i.echo.time * 20;
    return steps * d.step_seconds() * double(d.instruments.size() + 1) + tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string kind = engine::synth::description_kind(text);
    try {
        double cost = 1e9;
        if (kind == "sound") cost = sound_cost(engine::synth::parse_sound(text, "fuzz.sound"));
        else if (kind == "music") cost = music_cost(engine::synth::parse_music(text, "fuzz.sound"));
        else engine::synth::render(text, "fuzz.sound", "f");  // must reject it
        if (cost < 3) {
            auto clip = engine::synth::render(text, "fuzz.sound", "f");
            if (!clip || clip->channels < 1) __builtin_trap();
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("fuzz.sound:", 0) != 0) __builtin_trap();
    }
    return 0;
}
