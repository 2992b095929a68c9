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

source "$(dirname "${BASH_SOURCE[0]}")/XvfbSession.sh"
project="$work/recover.pwx"
recovery="$XDG_CONFIG_HOME/Pagewright/recovery"

# The recovery copies on disk, one a line.
copies() {
    find "$recovery" -maxdepth 1 -name '*.recovery' 2>/dev/null
}

# A button added (XvfbSession.sh), which marks the project changed.
add_marked_button() {
    add_button "$@"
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
add_marked_button "$main" 'RECOVERED BUTTON'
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
add_marked_button "$main" 'DISCARDED BUTTON'
for ((i = 0; i < 150; ++i)); do
    [[ -n "$(copies)" ]] && break
    sleep 0.1
done
[[ -n "$(copies)" ]] || fail "no recovery copy for the second change"
focus "$main"
xdotool key ctrl+q
box="$(window '^Pagewright$')"
close_with "$box" alt+d '^Pagewright$'
ended "Ctrl+Q and Discard"
[[ -z "$(copies)" ]] || fail "a clean quit left a copy: $(copies)"
[[ -z "$(find "$recovery" -maxdepth 1 -name '*.lock')" ]] || fail "a lock is left after quitting"
"$program" dump "$project" | grep -q '"DISCARDED BUTTON"' && fail "the discarded change was saved"
echo "PASS: restored and saved after kill -9; screenshot in $shots"
