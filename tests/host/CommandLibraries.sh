#!/usr/bin/env bash
# What a command loads: `pagewright emit css`, on an X display (xvfb) and
# without one (offscreen), initialises neither the browser engine nor the GL
# stack (an OpenGL driver: Mesa's EGL or GLX vendor library, a DRI or swrast
# driver, LLVM), nor the X platform plug-in. The list is the dynamic
# loader's own log of every object it maps, the platform plug-ins and
# whatever they open included. QtGui itself links the GL dispatch libraries
# (libEGL.so.1, libGLX.so.0), which map no driver and make no context: only
# the drivers count.
# With `window`, the design window on an X display maps none of them until
# its page dock is shown, and the engine once F6 has shown it.
#   CommandLibraries.sh PAGEWRIGHT offscreen|xvfb|window
set -euo pipefail

program="$1"
mode="$2"
if [[ "$mode" != offscreen && "${3:-}" != --inner ]]; then
    exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$program" "$mode" --inner
fi

# Base names of the objects that must not be mapped.
forbidden='^(libQt6WebEngine|libQt6Quick|libGL\.so|libGLX_mesa|libEGL_mesa|libLLVM|libgallium)|_dri\.so|swrast'

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
if [[ "$mode" == offscreen ]]; then
    # No display at all: the program picks its platform itself.
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
else
    export QT_QPA_PLATFORM=xcb
    # In a sanitized build, as in the other X tests: the keyboard-map library
    # copies strings that strict string checks take for overruns.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Fails when the base names on standard input hold a forbidden one; $1 says whose.
none_forbidden() {
    local loaded found
    loaded="$(sort -u)"
    # The list was read: QtCore is in every run.
    grep -q '^libQt6Core\.so' <<<"$loaded" || fail "no list of what $1 maps"
    if found="$(grep -E "$forbidden" <<<"$loaded")"; then
        fail "$1 loads: $(tr '\n' ' ' <<<"$found")"
    fi
    echo "$1 maps $(wc -l <<<"$loaded") objects, none of the engine or GL"
}

# The base names of the objects process $1 maps.
mapped() {
    awk '$6 ~ /^\// { print $6 }' "/proc/$1/maps" | xargs -n1 basename | sort -u
}

if [[ "$mode" != window ]]; then
    # Nor does it connect to the display: it shows nothing there.
    forbidden="$forbidden|^libqxcb"
    LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" "$program" emit css >"$work/css"
    [[ -s "$work/css" ]] || fail "emit css printed nothing"
    sed -n 's/.*file=\([^ ]*\) \[[0-9]*\];  generating link map.*/\1/p' "$work"/loader.* |
        xargs -n1 basename | none_forbidden "pagewright emit css ($mode)"
    exit 0
fi

# The engine's sandbox refuses root; the tests switch it off only then.
if [[ "$(id -u)" == 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
PAGEWRIGHT_REPORT_SHOWN=1 "$program" edit 2>"$work/err" &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# Waits until the program has said $1.
said() {
    local i
    for ((i = 0; i < 300; ++i)); do
        grep -qx "$1" "$work/err" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the window ended before \"$1\": $(cat "$work/err")"
        sleep 0.1
    done
    fail "the window never said \"$1\": $(cat "$work/err")"
}
said "shown window"
# Whatever the window would load after its first frame, it has loaded by now.
sleep 1
mapped "$pid" | none_forbidden "pagewright edit, before its page dock is shown"

window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name Pagewright | head -1)"
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key F6
said "shown page dock"
said "loaded page"
mapped "$pid" | grep -q '^libQt6WebEngineCore\.so' || fail "F6 showed the dock, but no engine is mapped"
echo "pagewright edit maps the engine once F6 has shown its page dock"
