#!/usr/bin/env bash
# The main job: installs what is missing, builds, and publishes the embedded
# default navigation bar to ./site (or the folder given as the first argument).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$repo/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
out="${1:-$repo/site}"

"$repo/scripts/setup.sh"
"$repo/scripts/build.sh"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
"$BUILD_DIR/bin/pagewright" publish -o "$out"
echo
echo "Open file://$out/index.html in a browser, or serve the folder:"
echo "  node $repo/tests/browser/serve.mjs $out"
