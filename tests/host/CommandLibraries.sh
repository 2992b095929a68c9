#!/usr/bin/env bash
# What a command loads: `pagewright emit css`, on an X display (xvfb) and
# without one (offscreen), initialises neither the browser engine nor the GL
# stack (libGL, libEGL, LLVM, a Mesa driver). The list is the dynamic
# loader's own log of every object it maps, the platform plug-ins and
# whatever they open included.
#   CommandLibraries.sh PAGEWRIGHT offscreen|xvfb
set -euo pipefail

program="$1"
mode="$2"
if [[ "$mode" == xvfb && "${3:-}" != --inner ]]; then
    exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$program" xvfb --inner
fi

# Base names of the objects a command must not bring in.
forbidden='^(libQt6WebEngine|libGL\.so|libGLX_mesa|libEGL|libLLVM|libgallium)|_dri\.so'

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
if [[ "$mode" == xvfb ]]; then
    export QT_QPA_PLATFORM=xcb
else
    # No display at all: the program picks its platform itself.
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fi

LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" "$program" emit css >"$work/css"
[[ -s "$work/css" ]] || { echo "FAIL: emit css printed nothing" >&2; exit 1; }
loaded="$(sed -n 's/.*file=\([^ ]*\) \[[0-9]*\];  generating link map.*/\1/p' "$work"/loader.* |
    xargs -n1 basename | sort -u)"
# The log was read: QtCore is in every run.
grep -q '^libQt6Core\.so' <<<"$loaded" || { echo "FAIL: no loader log of the run" >&2; exit 1; }

if found="$(grep -E "$forbidden" <<<"$loaded")"; then
    echo "FAIL: pagewright emit css ($mode) loads:" >&2
    sed 's/^/  /' <<<"$found" >&2
    exit 1
fi
echo "pagewright emit css ($mode) loads $(wc -l <<<"$loaded") objects, none of the engine or GL"
