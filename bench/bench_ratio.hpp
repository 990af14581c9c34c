#pragma once
// A benchmark main that runs every benchmark and then prints, for each pair
// (engine, bare baseline), the ratio of their real times against its budget.
// Use: BENCH_RATIO_MAIN({{"BM_Engine", "BM_Bare", 2.0}, ...})
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

struct Pair {
    std::string engine, bare;
    double budget;
};

class Collect : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

inline int run(int argc, char** argv, const std::vector<Pair>& pairs) {
    benchmark::Initialize(&argc, argv);
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    int over = 0;
    std::printf("\n%-40s %-40s %8s %8s\n", "engine", "bare baseline", "ratio", "budget");
    for (auto& p : pairs) {
        auto a = rep.ns.find(p.engine), b = rep.ns.find(p.bare);
        if (a == rep.ns.end() || b == rep.ns.end() || b->second <= 0) continue;
        double ratio = a->second / b->second;
        std::printf("%-40s %-40s %8.2f %8.2f %s\n", p.engine.c_str(), p.bare.c_str(), ratio, p.budget,
                    ratio <= p.budget ? "ok" : "OVER BUDGET");
        over += ratio > p.budget;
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
    double best_bare = 0, best_engine = 0;
    for (auto& [name, ns] : rep.ns) {
        double& best = name.rfind(bare_name, 0) == 0 ? best_bare : best_engine;
        if (best == 0 || ns < best) best = ns;
    }
    if (best_bare <= 0 || best_engine <= 0) return 1;
    double ratio = best_engine / best_bare;
    std::printf("%s = %.2f (best of %d rounds each; budget %.1f) %s\n", what, ratio, rounds, budget,
                ratio <= budget ? "ok" : "OVER BUDGET");
    return ratio <= budget ? 0 : 1;
}

}  // namespace benchratio
