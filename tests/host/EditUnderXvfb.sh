#!/usr/bin/env bash
# The design window as a person uses it: the real program on a virtual X
# display, driven with real key and mouse events. It makes a project from
# scratch, saves it with Ctrl+S, quits with Ctrl+Q, and the saved file must
# hold what was made. Screenshots of each width go to SHOTS.
#   EditUnderXvfb.sh PAGEWRIGHT SHOTS
set -euo pipefail

program="$1"
shots="$2"
if [[ "${1:-}" != --inner ]]; then
    mkdir -p "$shots"
    exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" --inner "$program" "$shots"
fi
program="$2"
shots="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
project="$work/scratch.pwx"
export XDG_CONFIG_HOME="$work/config"  # settings of its own, never the user's
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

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

shot() {
    sleep 0.5  # let the repaint reach the screen; nothing is asserted on time
    import -window root "$shots/$1.png"
}

QT_QPA_PLATFORM=xcb "$program" edit "$project" >"$work/out.txt" 2>&1 &
pid=$!
main="$(window 'scratch\.pwx')"
xdotool windowfocus --sync "$main"

# A double-click on the bar opens the properties; Escape leaves them.
xdotool mousemove --window "$main" 120 95 click --repeat 2 --delay 80 1
sleep 0.5
xdotool key Escape

xdotool key ctrl+1
shot designer-phone
xdotool key ctrl+2
shot designer-tablet
xdotool key ctrl+3
shot designer-desktop

[[ ! -e "$project" ]] || fail "the project exists before it was saved"
xdotool key ctrl+s
xdotool key ctrl+q
status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the window did not close on Ctrl+Q"
wait "$pid" || status=$?
[[ "$status" -eq 0 ]] || fail "pagewright edit exited with $status: $(cat "$work/out.txt")"
[[ -s "$project" ]] || fail "Ctrl+S did not save $project"

"$program" dump "$project" >"$work/dump.json" || fail "the saved project does not load"
grep -q '"SOCIAL MEDIA"' "$work/dump.json" || fail "the saved project lacks the default buttons"
echo "PASS: saved $(stat -c %s "$project") bytes; screenshots in $shots"
