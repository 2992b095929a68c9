#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for SECONDS seconds, one after
# the other; fails when any target finds a crash, leak, undefined behaviour,
# time-out or memory blow-up.
#   fuzz/run.sh SECONDS [TARGET...]
#   FUZZ_BUILD_DIR  build directory (default: ./build-fuzz)
#   FUZZ_CXX        clang++ to build with (default: clang++-14)
#   FUZZ_JOBS       build jobs (default: nproc)
# Each target keeps its growing corpus in $FUZZ_BUILD_DIR/fuzz-corpus/<name>
# and starts from it, the generated seeds and the saved findings in
# tests/data/fuzz-<name>/. A finding is written to
# $FUZZ_BUILD_DIR/fuzz-findings/<target>/; copy it into tests/data/fuzz-<name>/
# under a telling name once it is mended, so every build replays it.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: fuzz/run.sh SECONDS [TARGET...]}"
shift
build="${FUZZ_BUILD_DIR:-$repo/build-fuzz}"
cxx="${FUZZ_CXX:-clang++-14}"
jobs="${FUZZ_JOBS:-$(nproc)}"

# target:corpus:dictionary:max_len
all_targets=(
    fuzz_archive:archive:archive:140000
    fuzz_site_structure:site_structure:site_structure:32768
    fuzz_site_check:site_structure:site_structure:32768
    fuzz_links:links:links:4096
    fuzz_block_json:block_json:block_json:140000
    fuzz_preview:preview:archive:140000
    fuzz_embedder:embedder:embedder:65536
)
selected=("$@")

set -e
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$cxx" -DARBELON_FUZZ=ON -DARBELON_ASSERTIONS=ON -DARBELON_BENCH=OFF \
    -DARBELON_BROWSER_TESTS=OFF >/dev/null
ninja -C "$build" -j"$jobs" fuzz_all
rm -rf "$build/fuzz-seeds"
"$build/tests/robustness/fuzz_seeds" "$build/fuzz-seeds"
set +e

# Leaks are findings; a sanitizer report ends the run with its stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1"

failed=()
summary=()
for entry in "${all_targets[@]}"; do
    IFS=: read -r target corpus dict max_len <<<"$entry"
    if ((${#selected[@]})) && [[ ! " ${selected[*]} " == *" $target "* ]]; then
        continue
    fi
    work="$build/fuzz-corpus/$corpus"
    findings="$build/fuzz-findings/$target"
    saved="$repo/tests/data/fuzz-${corpus//_/-}"
    log="$build/fuzz-logs/$target.log"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    inputs=("$work" "$build/fuzz-seeds/$corpus")
    [[ -d "$saved" ]] && inputs+=("$saved")

    echo "=== $target: ${seconds} s"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
        -max_len="$max_len" -dict="$repo/fuzz/$dict.dict" -artifact_prefix="$findings/" \
        -print_final_stats=1 "${inputs[@]}" >"$log" 2>&1
    status=$?
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)"
    ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)"
    if ((status != 0)); then
        failed+=("$target")
        result="FAILED (status $status)"
        # The report: the sanitizer's or the property's message and the input.
        grep -E 'ERROR: |runtime error|property failed|SUMMARY|Test unit written|ALARM|Timeout|out-of-memory' \
            "$log" | head -20
        echo "full log: $log"
    else
        result="ok"
    fi
    summary+=("$(printf '%-22s %12s execs %8s exec/s %7s edges %8s features  %s' \
        "$target" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$result")")
done

echo
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
    echo "fuzz: findings in ${failed[*]} (see $build/fuzz-findings/)" >&2
    exit 1
fi
