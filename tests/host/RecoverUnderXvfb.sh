#!/usr/bin/env bash
# Nothing lost when the program dies: on a virtual X display, driven with
# real keys, a button is added to a saved project, the program is killed
# once the recovery copy is on disk, and the project file must keep its
# bytes. Started again, the program asks; Restore by keys, Ctrl+S and Ctrl+Q
# must leave the button in the file and no copy behind. A last run makes a
# change and quits discarding it: no copy is left either. Screenshots of the
# question and of the restored work go to SHOTS.
#   RecoverUnderXvfb.sh PAGEWRIGHT SHOTS
set -euo pipefail

program="$1"
shots="$2"
if [[ "${1:-}" != --inner ]]; then
    mkdir -p "$shots"
    exec xvfb-run -a -s "-screen 0 1600x900x24" dbus-run-session -- bash "$0" --inner "$program" "$shots"
fi
program="$2"
shots="$3"

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/XvfbLeaks.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
project="$work/recover.pwx"
export XDG_CONFIG_HOME="$work/config"  # settings of its own, never the user's
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
recovery="$XDG_CONFIG_HOME/Pagewright/recovery"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

window() {
    local id
    id="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1)" ||
        fail "no window named $1"
    echo "$id"
}

# The pause lets the toolkit take the focus it was given before the first
# key arrives; no outcome is judged by time.
focus() {
    xdotool windowfocus --sync "$1"
    sleep 0.5
}

closed() {
    local i
    for ((i = 0; i < $2; ++i)); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

close_with() {
    local i
    for ((i = 0; i < 5; ++i)); do
        focus "$1"
        xdotool key "$2"
        closed "$3" 30 && return 0
    done
    fail "$2 did not close $3"
}

click_ok() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$1" $((WIDTH - 222)) $((HEIGHT - 23)) click 1
    closed "$2" 50 || fail "OK did not close $2"
}

# The recovery copies on disk, one a line.
copies() {
    find "$recovery" -maxdepth 1 -name '*.recovery' 2>/dev/null
}

# Waits up to $1 tenths for the window's title to match $2.
titled() {
    local i
    for ((i = 0; i < $1; ++i)); do
        xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window titled $2"
}

# In the design window $1: Alt+Return, Add... on the General page, the
# caption $2 typed into Button Properties, Return there, OK on the sheet.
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
    close_with "$dialog" Return '^Button Properties$'
    click_ok "$sheet" '^Arbelon - Sizes for: '
    titled 50 'recover\.pwx\*'
}

# Runs the program on the project in the background; its id is in $pid.
start() {
    QT_QPA_PLATFORM=xcb "$program" edit "$project" >>"$work/out.txt" 2>&1 &
    pid=$!
}

# Waits for the program to end by itself with status 0.
ended() {
    local status=0
    timeout 30 tail --pid="$pid" -f /dev/null || fail "the window did not close on $1"
    wait "$pid" || status=$?
    [[ "$status" -eq 0 ]] || fail "pagewright edit exited with $status: $(cat "$work/out.txt")"
}

"$program" new -o "$project"
cp "$project" "$work/saved.pwx"

# A change, kept on disk within seconds; then the program is killed.
start
main="$(window 'recover\.pwx')"
add_button "$main" 'RECOVERED BUTTON'
for ((i = 0; i < 150; ++i)); do
    [[ -n "$(copies)" ]] && break
    sleep 0.1
done
[[ -n "$(copies)" ]] || fail "no recovery copy in $recovery 15 s after the change"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
cmp -s "$project" "$work/saved.pwx" || fail "the killed program changed the project file"

# Started again, it asks; Restore by keys puts the change in the window as
# unsaved work, and the file is untouched until Ctrl+S.
start
question="$(window '^Recover Unsaved Work$')"
focus "$question"
sleep 0.5
import -window root "$shots/recover-question.png"
xdotool key alt+r
closed '^Recover Unsaved Work$' 30 || fail "Alt+R did not answer the question"
main="$(window 'recover\.pwx')"
titled 50 'recover\.pwx\*'
cmp -s "$project" "$work/saved.pwx" || fail "restoring wrote the project file before Save"
focus "$main"
sleep 0.5
import -window root "$shots/recover-restored.png"
xdotool key ctrl+s
titled 50 '^recover\.pwx - '
xdotool key ctrl+q
ended Ctrl+Q
"$program" dump "$project" >"$work/dump.json" || fail "the saved project does not load"
grep -q '"RECOVERED BUTTON"' "$work/dump.json" || fail "the restored button was not saved"
[[ -z "$(copies)" ]] || fail "a copy is left after the restored work was saved: $(copies)"

# A change given up at a clean quit leaves no copy to offer.
start
main="$(window 'recover\.pwx')"
add_button "$main" 'DISCARDED BUTTON'
for ((i = 0; i < 150; ++i)); do
    [[ -n "$(copies)" ]] && break
    sleep 0.1
done
[[ -n "$(copies)" ]] || fail "no recovery copy for the second change"
focus "$main"
xdotool key ctrl+q
box="$(window '^Pagewright$')"
close_with "$box" alt+n '^Pagewright$'
ended "Ctrl+Q and No"
[[ -z "$(copies)" ]] || fail "a clean quit left a copy: $(copies)"
[[ -z "$(find "$recovery" -maxdepth 1 -name '*.lock')" ]] || fail "a lock is left after quitting"
"$program" dump "$project" | grep -q '"DISCARDED BUTTON"' && fail "the discarded change was saved"
echo "PASS: restored and saved after kill -9; screenshot in $shots"
