#!/usr/bin/env bash
# Configures and builds with CMake and Ninja.
#   BUILD_DIR   build directory (default: ./build in the repository)
#   BUILD_TYPE  CMake build type (default: RelWithDebInfo)
# Further arguments are passed to CMake's configure step, e.g. -DARBELON_BENCH=OFF.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$repo/build}"
build_type="${BUILD_TYPE:-RelWithDebInfo}"

cmake -S "$repo" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@"
ninja -C "$build_dir" -j"$(nproc)"
