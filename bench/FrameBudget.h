#pragma once
// What a person waits on is measured against one frame at 60 Hz: each
// benchmark reports its mean time per run as a share of that frame.

#include <benchmark/benchmark.h>

#include <chrono>

inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Runs `frame` in the benchmark loop and reports the mean time per run as
// the counter "budget_share".
template <typename Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        state.counters["budget_share"] =
            elapsed.count() / double(state.iterations()) / kFrameBudgetSeconds;
    }
}
