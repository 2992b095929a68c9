#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test stage in order; stops at
# the first stage that fails. This is what CI runs (.ci/run).
#   BUILD_DIR  main build directory (default: ./build)
#   STAGES     space-separated subset of the stages below, in the order given
#              (default: all of them)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$repo/build}"
jobs="$(nproc)"
# Qt code under test runs without a display.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# Stage "lint": every C++ file as clang-format writes it.
stage_lint() {
    "$repo/scripts/lint.sh"
}

# Stage "main": the regular build with every ctest test (unit, GUI, host,
# browser, package and X tests), with assert() and Q_ASSERT kept live so the
# invariants the code states are checked.
stage_main() {
    echo "main: RelWithDebInfo with assertions on (-DARBELON_ASSERTIONS=ON)"
    "$repo/scripts/build.sh" -DARBELON_ASSERTIONS=ON
    ctest --test-dir "$BUILD_DIR" -j"$jobs" --output-on-failure --timeout 600
}

# Stage "sanitize": every unit test again under AddressSanitizer, UBSan and
# LeakSanitizer in ./build-asan (assertions on here too), then each libFuzzer target replays its corpus
# and runs for a bounded time (FUZZ_SECONDS each, default 120).
stage_sanitize() {
    "$repo/scripts/sanitize.sh"
}

# Stage "tsan": the program, the module and the site tests under
# ThreadSanitizer in ./build-tsan; sites are published on every core there.
stage_tsan() {
    "$repo/scripts/tsan.sh"
}

all_stages=(lint main sanitize tsan)

"$repo/scripts/setup.sh"

read -r -a stages <<<"${STAGES:-${all_stages[*]}}"
for stage in "${stages[@]}"; do
    if ! declare -F "stage_$stage" >/dev/null; then
        echo "test: unknown stage '$stage' (known: ${all_stages[*]})" >&2
        exit 2
    fi
    echo "=== stage $stage"
    start=$SECONDS
    "stage_$stage"
    echo "=== stage $stage passed in $((SECONDS - start)) s"
done
