#pragma once
// A benchmark main that runs every benchmark several times (5 repetitions
// unless --benchmark_repetitions says otherwise) and then prints, for each
// pair (engine, bare baseline), one line: the ratio of their median times,
// its budget, and the run-to-run noise measured (the spread of the ratio
// over the repetitions, as a fraction of it). A ratio over budget by more
// than the noise fails; over budget but within the noise is reported as such
// and does not fail, so a loaded machine does not decide.
// Use: BENCH_RATIO_MAIN({{"BM_Engine", "BM_Bare", 2.0}, ...}); a pair with
// cpu = true compares the main thread's CPU times instead of real times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

struct Pair {
    std::string engine, bare;
    double budget;
    bool cpu = false;
};

class Collect : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> real, cpu;
    bool medians_only = false;  // repeated runs: the median alone is shown
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (auto& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                real[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
                cpu[r.benchmark_name()].push_back(r.GetAdjustedCPUTime());
            }
            if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : !medians_only) shown.push_back(r);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
};

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]));
}

// The verdict line; returns whether the budget failed beyond the noise.
inline bool judge(const std::string& engine, const std::string& bare, double ratio, double noise, double budget) {
    const char* verdict = ratio <= budget ? "ok" : ratio <= budget * (1 + noise) ? "over budget, within noise" : "OVER BUDGET";
    std::printf("%-36s %-36s ratio %6.2f  budget %5.2f  noise +-%4.1f%%  %s\n", engine.c_str(), bare.c_str(), ratio,
                budget, noise * 100, verdict);
    return ratio > budget * (1 + noise);
}

// Repetitions by default; the caller's own flag wins.
inline std::vector<char*> with_repetitions(int argc, char** argv, int reps) {
    static std::string flag;
    std::vector<char*> args(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || std::strstr(argv[i], "benchmark_repetitions");
    if (!given) {
        flag = "--benchmark_repetitions=" + std::to_string(reps);
        args.push_back(flag.data());
    }
    return args;
}

inline int run(int argc, char** argv, const std::vector<Pair>& pairs) {
    auto args = with_repetitions(argc, argv, 5);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    Collect rep;
    for (char* a : args)
        if (const char* v = std::strstr(a, "benchmark_repetitions=")) rep.medians_only = std::atoi(v + 22) > 1;
    benchmark::RunSpecifiedBenchmarks(&rep);
    int over = 0;
    std::printf("\n");
    for (auto& p : pairs) {
        auto& times = p.cpu ? rep.cpu : rep.real;
        auto a = times.find(p.engine), b = times.find(p.bare);
        if (a == times.end() || b == times.end() || b->second.empty()) continue;
        const double bare = median(b->second);
        if (bare <= 0) continue;
        const double ratio = median(a->second) / bare;
        // The ratio of each repetition pair; its spread is the noise.
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
            if (b->second[i] > 0) ratios.push_back(a->second[i] / b->second[i]);
        double noise = 0;
        if (ratios.size() > 1) {
            auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
            noise = (*hi - *lo) / 2 / ratio;
        }
        over += judge(p.engine + (p.cpu ? " (cpu)" : ""), p.bare, ratio, noise, p.budget);
    }
    return over ? 1 : 0;
}

}  // namespace benchratio

#define BENCH_RATIO_MAIN(...) \
    int main(int argc, char** argv) { return benchratio::run(argc, argv, __VA_ARGS__); }

namespace benchratio {

// For heavy single-shot measurements: `rounds` alternating runs of a bare
// baseline and the engine, one iteration each; the best time of each side is
// compared, which keeps a loaded machine's noise out of the ratio.
inline int run_rounds(int argc, char** argv, int rounds, const char* bare_name, void (*bare)(benchmark::State&),
                      const char* engine_name, void (*engine)(benchmark::State&), const char* what, double budget) {
    for (int i = 0; i < rounds; ++i) {
        benchmark::RegisterBenchmark((std::string(bare_name) + "/round" + std::to_string(i)).c_str(), bare)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((std::string(engine_name) + "/round" + std::to_string(i)).c_str(), engine)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    std::vector<double> bares, engines;
    for (auto& [name, ns] : rep.real)
        for (double t : ns) (name.rfind(bare_name, 0) == 0 ? bares : engines).push_back(t);
    if (bares.empty() || engines.empty()) return 1;
    const double best_bare = *std::min_element(bares.begin(), bares.end());
    const double best_engine = *std::min_element(engines.begin(), engines.end());
    if (best_bare <= 0 || best_engine <= 0) return 1;
    const double ratio = best_engine / best_bare;
    // Noise: how far each side's median round sits above its best one.
    const double noise = std::max(median(bares) / best_bare, median(engines) / best_engine) - 1;
    std::printf("(best of %d rounds each)\n", rounds);
    return judge(what, bare_name, ratio, noise, budget) ? 1 : 0;
}

}  // namespace benchratio
