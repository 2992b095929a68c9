#pragma once
// What a person waits on is measured against one frame at 60 Hz: each
// benchmark reports its mean time per run as a share of that frame.

#include <benchmark/benchmark.h>

#include <chrono>

inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Runs `op` in the benchmark loop and reports the mean time of one of the
// `operationsPerIteration` operations each run does, as a share of
// `budgetSeconds`: the counter "budget_share".
template <typename Operation>
void MeasureAgainst(benchmark::State& state, double budgetSeconds, int operationsPerIteration,
                    Operation&& op) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        op();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        state.counters["budget_share"] =
            elapsed.count() / double(state.iterations()) / operationsPerIteration / budgetSeconds;
    }
}

// Runs `frame` in the benchmark loop and reports the mean time per run as
// a share of one frame.
template <typename Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    MeasureAgainst(state, kFrameBudgetSeconds, 1, frame);
}
