/*
 * Extends the console table with figures that need more than one benchmark. ReportRuns stores the
 * counters of each successful run in m_rates while the table is being printed, and Finalize, which
 * the library calls after the last run, divides pairs of them as the RatioLine entries ask and
 * then lists each stored byte rate. The names in a RatioLine must match the reported names
 * exactly, or its line reads n/a.
 */
#pragma once
// Console output plus, at the end, ratios between rates of benchmarks of the
// same run: each figure is judged against a baseline measured alongside it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct RatioLine {
    std::string label;
    std::string benchmark;  // full name as printed, e.g. "BM_Links/100000"
    std::string baseline;
    std::string counter;  // "items_per_second" or "bytes_per_second"
};

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit CRatioReporter(std::vector<RatioLine> lines) : m_lines(std::move(lines)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as mean or median are skipped; with repetitions each run
            // overwrites the one before, so the last one's value stays.
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                for (const auto& [name, counter] : run.counters) {
                    m_rates[run.benchmark_name()][name] = counter.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!m_lines.empty()) {
            std::printf("\nRatios (rate of the first over the rate of the second):\n");
        }
        for (const RatioLine& line : m_lines) {
            const double a = Rate(line.benchmark, line.counter);
            const double b = Rate(line.baseline, line.counter);
            // Rate gives 0 for an absent benchmark or counter, so this test catches a filtered-out
            // run and also keeps a zero baseline out of the division.
            if (a > 0 && b > 0) {
                std::printf("  %-58s %8.3f  (%s / %s)\n", line.label.c_str(), a / b,
                            line.benchmark.c_str(), line.baseline.c_str());
            } else {
                std::printf("  %-58s      n/a  (not run)\n", line.label.c_str());
            }
        }
        for (const auto& [name, rates] : m_rates) {
            if (const auto it = rates.find("bytes_per_second"); it != rates.end()) {
                std::printf("  %-58s %8.3f GB/s\n", name.c_str(), it->second / 1e9);
            }
        }
    }

private:
    double Rate(const std::string& name, const std::string& counter) const {
        const auto run = m_rates.find(name);
        if (run == m_rates.end()) {
            return 0;
        }
        const auto value = run->second.find(counter);
        return value == run->second.end() ? 0 : value->second;
    }

    std::vector<RatioLine> m_lines;
    std::map<std::string, std::map<std::string, double>> m_rates;
};
