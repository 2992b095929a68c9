#!/usr/bin/env bash
# The thread stage: the program, the module and the site tests built under
# ThreadSanitizer into build-tsan, then the site tests run there. The
# program builds a site's pages on every core; any report of a data race in
# it (or anything else the sanitizer reports) fails the test that published
# the site, and so the stage.
#   TSAN_BUILD_DIR  build directory (default: ./build-tsan)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TSAN_BUILD_DIR:-$repo/build-tsan}"
jobs="${TSAN_JOBS:-$(nproc)}"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QT_QPA_OFFSCREEN_NO_GLX=1
# A report ends the program with a status of its own, which the tests see;
# Qt's libraries are not instrumented, so what they do inside is taken on
# trust (tests/host/tsan.supp).
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$repo/tests/host/tsan.supp"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DARBELON_TSAN=ON -DARBELON_ASSERTIONS=ON -DARBELON_BENCH=OFF -DARBELON_BROWSER_TESTS=OFF
ninja -C "$build" -j"$jobs" pagewright arbelon_module arbelon_site_tests
"$build/tests/host/arbelon_site_tests" 2>&1 | tail -n 40
test "${PIPESTATUS[0]}" -eq 0
