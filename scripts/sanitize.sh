#!/usr/bin/env bash
# The sanitizer stage: builds every unit test under AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer on, assertions live) into
# build-asan, runs them all with ctest, then runs each fuzz target for a
# bounded time (fuzz/run.sh).
# Any report fails the stage.
#   SANITIZE_BUILD_DIR  build directory (default: ./build-asan)
#   FUZZ_SECONDS        seconds per fuzz target (default: 120; 0 skips them)
#   FUZZ_BUILD_DIR      the fuzz build (default: ./build-fuzz)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$repo/build-asan}"
seconds="${FUZZ_SECONDS:-120}"
jobs="$(nproc)"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Nor GL on a desktop's display: the browser engine's library makes a GL
# context in every program that links it, and the driver's own allocations
# would be judged.
export QT_QPA_OFFSCREEN_NO_GLX=1
# Leak checking is the default under AddressSanitizer on Linux; say so, and
# stop at the first report of either sanitizer with its stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DARBELON_SANITIZE=ON -DARBELON_ASSERTIONS=ON -DARBELON_BENCH=OFF -DARBELON_BROWSER_TESTS=OFF
ninja -C "$build" -j"$jobs"
ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 900

if ((seconds > 0)); then
    "$repo/fuzz/run.sh" "$seconds"
fi
