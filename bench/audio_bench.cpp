// The mixer's cost: 32 voices at 32 different pitches for one second of
// sound, against a bare sum of the same 32 clips (no resampling, no ramps,
// no limiter) in the same blocks. The ratio is the figure to watch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/random.hpp"

namespace {

// Both benchmarks work through the same set of generated noise clips, block by block, until a
// second of output is done. The bare one adds samples straight into a stereo buffer, while the
// other starts its voices once and then only calls mix. A custom reporter keeps each benchmark's
// time by name and prints the comparison when all have run.
constexpr int kVoices = 32;
constexpr size_t kBlock = 512;
constexpr size_t kSecond = engine::Mixer::kRate;

std::vector<engine::AudioClipPtr> clips() {
    static std::vector<engine::AudioClipPtr> c = [] {
        std::vector<engine::AudioClipPtr> v;
        engine::Random rng(7);
        for (int i = 0; i < kVoices; ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->rate = engine::Mixer::kRate;
            // Longer than the second that is summed: if the rate is no multiple of the block size,
            // the last block reads a little past kSecond and must still find samples.
            clip->samples.resize(2 * kSecond);
            for (auto& s : clip->samples) s = int16_t(rng.range(-2000, 2000));
            v.push_back(clip);
        }
        return v;
    }();
    return c;
}

void BM_bare_sum(benchmark::State& state) {
    auto cs = clips();
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < kSecond; done += kBlock) {
            std::fill(out.begin(), out.end(), 0.0f);
            for (int v = 0; v < kVoices; ++v) {
                const int16_t* s = cs[size_t(v)]->samples.data() + done;
                for (size_t i = 0; i < kBlock; ++i) {
                    // Scales 16-bit samples to floats at half volume, matching the 0.5 given to
                    // the mixer's voices: 16384 becomes 0.25.
                    float x = s[i] * (0.5f / 32768.0f);
                    out[2 * i] += x;
                    out[2 * i + 1] += x;
                }
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_bare_sum)->Unit(benchmark::kMicrosecond);

void BM_mixer_32_pitched(benchmark::State& state) {
    auto cs = clips();
    engine::Mixer m(engine::Mixer::kRate, kVoices);
    engine::VoiceParams p;
    // The voices play on across iterations, so without looping they would run out and later
    // iterations would mix fewer of them.
    p.loop = true;
    p.volume = 0.5f;
    for (int v = 0; v < kVoices; ++v) {
        p.pitch = 0.5f + 2.0f * float(v) / kVoices;  // 0.5 .. 2.5, none exactly 1
        m.play(cs[size_t(v)], p);
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < kSecond; done += kBlock) {
            m.mix(out.data(), kBlock);
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_mixer_32_pitched)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A command-line filter may have left one of the two out; then no comparison is printed.
        auto bare = times_.find("BM_bare_sum"), mixer = times_.find("BM_mixer_32_pitched");
        if (bare != times_.end() && mixer != times_.end() && bare->second > 0) {
            std::printf("\nmixing 32 pitched voices costs %.1fx a bare sum of the same samples\n",
                        mixer->second / bare->second);
            // The stored times are in microseconds, the unit both benchmarks are registered with,
            // and these divisors depend on it: 5000 gives 5.00 ms and 0.50% of a core.
            std::printf("one second of sound mixes in %.2f ms, %.2f%% of one core\n", mixer->second / 1000.0,
                        mixer->second / 1e6 * 100.0);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
