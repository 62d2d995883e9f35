// Benchmark output with each benchmark's time as a ratio to its "_Baseline_" companion
// (BM_X against BM_X_Baseline_Memcpy), both measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace morvel {

// Prints each benchmark's time as a ratio to its "_Baseline_" companion.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the run.
        for (const Run &r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times[r.run_name.str()] = Ns(r);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto &[name, ns] : times) {
            size_t at = name.find("_Baseline_");
            if (at == std::string::npos) continue;
            // Options the library appends ("/iterations:20") follow both names, or only the
            // baseline's when the subject runs without them.
            size_t options = std::min(name.find('/', at), name.size());
            auto subject = times.find(name.substr(0, at) + name.substr(options));
            if (subject == times.end()) subject = times.find(name.substr(0, at));
            if (subject == times.end()) continue;
            std::printf("ratio %-14s %10.3g x %s\n", subject->first.c_str(), subject->second / ns,
                        name.substr(at + 10, options - at - 10).c_str());
        }
    }

private:
    static double Ns(const Run &r) {
        return r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
    }
    std::map<std::string, double> times;
};

// Registers fn(state, w, h) under name, timed in microseconds.
inline void Register(const std::string &name, void (*fn)(benchmark::State &, int16_t, int16_t),
                     int16_t w, int16_t h) {
    benchmark::RegisterBenchmark(name.c_str(), fn, w, h)->Unit(benchmark::kMicrosecond);
}

// Runs the benchmarks asked for on the command line and prints the ratios after them.
inline int Run_Benchmarks_With_Ratios(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace morvel
