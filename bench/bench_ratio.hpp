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
