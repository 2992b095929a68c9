#!/usr/bin/env bash
# The house rules a compiler does not check: every C++ file as clang-format
# writes it. Warnings are errors in the build itself.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "lint: run clang-format -i on the files above" >&2
    exit 1
fi
echo "lint: ${#files[@]} files formatted"
