# What every X test of the design window shares, sourced first by each as
#   source "$(dirname "${BASH_SOURCE[0]}")/XvfbSession.sh"
# with the script's own arguments, PAGEWRIGHT SHOTS. The script runs again
# on a virtual X display with a session bus of its own, on which the
# accessibility bus starts; then `program`, `shots`, `here` (this folder)
# and `work` (a scratch folder, removed at the end) are set, settings go to
# the scratch folder, never the user's, and the helpers below are defined.

if [[ "${1:-}" != --inner ]]; then
    mkdir -p "$2"
    exec xvfb-run -a -s "-screen 0 1600x900x24" dbus-run-session -- bash "$0" --inner "$1" "$2"
fi
program="$2"
shots="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# In a sanitized build, the X platform's and the engine's own libraries are
# not judged (see XvfbLeaks.supp): the session bus keeps allocations to the
# end, and the keyboard-map library copies strings that strict string checks
# take for overruns.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/XvfbLeaks.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1  # no desktop here to switch it on

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits for a visible window whose name matches; prints its id.
window() {
    local id
    id="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1)" ||
        fail "no window named $1"
    echo "$id"
}

# Waits up to $1 tenths for a visible window titled like $2.
titled() {
    local i
    for ((i = 0; i < $1; ++i)); do
        xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window titled $2"
}

# Gives window $1 the keyboard. The pause lets the toolkit take the focus it
# was given before the first key arrives; no outcome is judged by time.
focus() {
    xdotool windowfocus --sync "$1"
    sleep 0.5
}

# True once no visible window is named $1, waiting up to $2 tenths.
closed() {
    local i
    for ((i = 0; i < $2; ++i)); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Presses key $2 in window $1 until no window named $3 is left: a key that
# reaches a window before it takes the keyboard is simply pressed again.
close_with() {
    local i
    for ((i = 0; i < 5; ++i)); do
        focus "$1"
        xdotool key "$2"
        closed "$3" 30 && return 0
    done
    fail "$2 did not close $3"
}

# Clicks the sheet's OK with the mouse: the first of OK, Cancel and Help at
# its bottom right. (Return would press Add..., which has the focus.)
click_ok() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$1" $((WIDTH - 222)) $((HEIGHT - 23)) click 1
    closed "$2" 50 || fail "OK did not close $2"
}

# In the design window $1: Alt+Return, Add... on the General page, the
# caption $2 typed into Button Properties (then the keys $3, if given),
# Return there, OK on the sheet.
add_button() {
    local sheet dialog
    focus "$1"
    xdotool key alt+Return
    sheet="$(window '^Arbelon - Sizes for: ')"
    focus "$sheet"
    xdotool key alt+a
    dialog="$(window '^Button Properties$')"
    focus "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    if [[ -n "${3:-}" ]]; then
        # shellcheck disable=SC2086  # several keys, one word each
        xdotool key $3
    fi
    close_with "$dialog" Return '^Button Properties$'
    click_ok "$sheet" '^Arbelon - Sizes for: '
}

shot() {
    sleep 0.5  # let the repaint reach the screen; nothing is asserted on time
    import -window root "$shots/$1.png"
}
