#pragma once
// The one main() of every benchmark program. It starts an offscreen Qt
// application with its settings in a scratch folder, reads Google
// Benchmark's flags, runs what the program set up and reports it; a program
// describes only what differs with one DefineBenchProgram() at namespace
// scope:
//
//     const bool kDefined = DefineBenchProgram({.ratios = {...}});

#include <benchmark/benchmark.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"

struct CBenchProgram {
    // Rates compared after the run (the default reporter's last lines).
    std::vector<RatioLine> ratios{};
    // Runs once the application exists, before anything is measured: sets
    // the scene up, and checks that what is measured is what the figures
    // claim. The text of what is wrong, or empty.
    std::function<std::string()> prepare{};
    // A reporter of the program's own in place of the ratio reporter.
    std::function<std::unique_ptr<benchmark::BenchmarkReporter>()> reporter{};
    // Runs after the last benchmark.
    std::function<void()> finish{};
};

// Records the program's description; returns true so that it can initialise
// a namespace-scope constant. One per program.
bool DefineBenchProgram(CBenchProgram program);

// The scratch folder the settings live in for the run.
QString BenchScratchFolder();
