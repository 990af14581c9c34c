// What a sound costs at load: the room (the synthesiser's most expensive
// step) over ten seconds against twelve bare delay lines doing the same
// reads and writes, and a piece of music's worth of samples read back from
// the disk cache (checked whole) against reading a plain file of that size.
// Measured figures for a whole day are in docs/ARCHITECTURE.md, "Audio".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench_ratio.hpp"
#include "engine/audio/synth_dsp.hpp"
#include "engine/io/disk_cache.hpp"

namespace {

constexpr size_t kTen = 480000;
constexpr size_t kPiece = 13u << 20;  // bytes: a minute of stereo music

std::vector<float> noise() {
    std::vector<float> v(kTen);
    engine::synth::dsp::Noise n(5);
    for (auto& x : v) x = n.white() * 0.3f;
    return v;
}

void BM_Reverb10s(benchmark::State& state) {
    auto in = noise();
    std::vector<float> out(kTen);
    for (auto _ : state) {
        engine::synth::dsp::Reverb room(0.7f, 48000, 0);
        room.run(in.data(), out.data(), kTen, 0.25f);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Reverb10s)->Unit(benchmark::kMillisecond);

void BM_BareTwelveDelays10s(benchmark::State& state) {
    auto in = noise();
    std::vector<float> out(kTen);
    static const int lens[12] = {1215, 1293, 1390, 1476, 1548, 1623, 1695, 1760, 605, 480, 371, 245};
    for (auto _ : state) {
        std::vector<std::vector<float>> lines;
        for (int len : lens) lines.emplace_back(size_t(len), 0.0f);
        size_t pos[12] = {};
        for (size_t k = 0; k < kTen; ++k) {
            float y = 0;
            for (int i = 0; i < 12; ++i) {
                float& d = lines[size_t(i)][pos[i]];
                y += d;
                d = in[k];
                if (++pos[i] == size_t(lens[i])) pos[i] = 0;
            }
            out[k] = y;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BareTwelveDelays10s)->Unit(benchmark::kMillisecond);

struct CacheFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rexdays-bench-cache-" + std::to_string(::getpid()));
    std::string bytes = std::string(kPiece, '\x5a');
    CacheFolder() {
        setenv("XDG_CACHE_HOME", dir.c_str(), 1);
        engine::disk_cache::write("sounds", "bench piece", bytes);
        std::ofstream(dir / "plain.bin", std::ios::binary) << bytes;
    }
    ~CacheFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
CacheFolder& folder() {
    static CacheFolder f;
    return f;
}

void BM_PieceFromCache(benchmark::State& state) {
    folder();
    for (auto _ : state) {
        auto got = engine::disk_cache::read("sounds", "bench piece");
        if (!got || got->size() != kPiece) state.SkipWithError("the cache lost its entry");
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_PieceFromCache)->Unit(benchmark::kMillisecond);

void BM_BarePlainFileRead(benchmark::State& state) {
    auto path = folder().dir / "plain.bin";
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string s(kPiece, '\0');
        in.read(s.data(), std::streamsize(kPiece));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_BarePlainFileRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_RATIO_MAIN({{"BM_Reverb10s", "BM_BareTwelveDelays10s", 2.0}, {"BM_PieceFromCache", "BM_BarePlainFileRead", 2.0}})
