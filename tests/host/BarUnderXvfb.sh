#!/usr/bin/env bash
# The bar edited where it is painted: the real program on a virtual X
# display, driven with real mouse and key events and read as a screen reader
# reads it, over AT-SPI. On a new project's bar a click selects ABOUT,
# Delete removes it and Ctrl+Z brings it back; a drag moves it to the end,
# F2 renames it HOME, Alt+Left moves it one place, Ctrl+D duplicates it and
# Ctrl+Z takes the copy back. Ctrl+S and Ctrl+Q; the saved file must hold the
# captions in that order. Screenshots of the selection, the drag, the caption
# box and the final bar go to SHOTS.
#   BarUnderXvfb.sh PAGEWRIGHT SHOTS
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/XvfbSession.sh"
project="$work/bar.pwx"

# The design view as a screen reader finds it; each command waits for the
# state it names and fails with what it found instead.
view() {
    /usr/bin/python3 "$here/atspi_view.py" "$@" || fail "over AT-SPI: $*"
}

# The centre of button $1 on the screen, as "X Y".
centre() {
    local x y w h
    read -r x y w h <<<"$(view box "$1")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# The screen's pixels in the box "X Y W H", as a picture in $2.
grab() {
    local x y w h
    read -r x y w h <<<"$1"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

# Waits until the box "X Y W H" on the screen differs from picture $2 in
# more than $3 pixels.
changed() {
    local i differ
    for ((i = 0; i < 50; ++i)); do
        grab "$1" "$work/now.png"
        differ="$(compare -metric AE "$2" "$work/now.png" null: 2>&1 || true)"
        (( ${differ%%.*} > $3 )) && return 0
        sleep 0.1
    done
    fail "nothing changed in the screen's box $1 (the last look differed in $differ pixels)"
}

QT_QPA_PLATFORM=xcb "$program" edit "$project" >"$work/out.txt" 2>&1 &
pid=$!
main="$(window 'bar\.pwx')"
focus "$main"
view wait ABOUT SERVICES PROJECTS "SOCIAL MEDIA"

# A click on ABOUT selects it and gives the view the keyboard: a screen
# reader hears one selected, focused list item, and every button is one.
read -r x y <<<"$(centre ABOUT)"
xdotool mousemove "$x" "$y" click 1
view selected ABOUT
shot bar-selected

# Delete, and Ctrl+Z puts it back.
focus "$main"
xdotool key Delete
view wait SERVICES PROJECTS "SOCIAL MEDIA"
titled 50 'bar\.pwx\*'
xdotool key ctrl+z
view wait ABOUT SERVICES PROJECTS "SOCIAL MEDIA"

# Dragged past the last button's right edge, ABOUT lands at the end. Held
# there, the drop mark shows in the gap after the last button.
read -r x y <<<"$(centre ABOUT)"
read -r lx ly lw lh <<<"$(view box "SOCIAL MEDIA")"
end=$((lx + lw))
gap="$((end - 10)) $ly 20 $((lh + 10))"
grab "$gap" "$work/before-drag.png"
xdotool mousemove "$x" "$y" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((x + (end + 20 - x) * step / 6)) "$y"
    sleep 0.05  # a pace a hand could drag at, so that each move is its own event
done
changed "$gap" "$work/before-drag.png" 20
shot bar-dragging
xdotool mouseup 1
view wait SERVICES PROJECTS "SOCIAL MEDIA" ABOUT
view selected ABOUT

# F2 opens the caption box over it; Return keeps what was typed.
focus "$main"
xdotool key F2
view editing ABOUT
xdotool key ctrl+a
xdotool type --delay 20 HOME
view editing HOME
shot bar-caption-box
xdotool key Return
view wait SERVICES PROJECTS "SOCIAL MEDIA" HOME
view selected HOME

# Alt+Left moves it one place; Ctrl+D adds a copy after it, Ctrl+Z takes
# the copy back.
xdotool key alt+Left
view wait SERVICES PROJECTS HOME "SOCIAL MEDIA"
xdotool key ctrl+d
view wait SERVICES PROJECTS HOME HOME "SOCIAL MEDIA"
xdotool key ctrl+z
view wait SERVICES PROJECTS HOME "SOCIAL MEDIA"

# A click elsewhere moves the selection: still exactly one.
read -r x y <<<"$(centre PROJECTS)"
xdotool mousemove "$x" "$y" click 1
view selected PROJECTS
shot bar-final

[[ ! -e "$project" ]] || fail "the project exists before it was saved"
focus "$main"
xdotool key ctrl+s
titled 50 '^bar\.pwx - '
xdotool key ctrl+q
status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the window did not close on Ctrl+Q"
wait "$pid" || status=$?
[[ "$status" -eq 0 ]] || fail "pagewright edit exited with $status: $(cat "$work/out.txt")"
[[ -s "$project" ]] || fail "Ctrl+S did not save $project"

"$program" dump "$project" >"$work/dump.json" || fail "the saved project does not load"
captions="$(/usr/bin/python3 -c 'import json, sys
print("\n".join(b["m_strText"] for b in json.load(open(sys.argv[1]))["m_aButtons"]))' "$work/dump.json")" ||
    fail "the saved project's dump holds no buttons: $(head -c 300 "$work/dump.json")"
[[ "$captions" == $'SERVICES\nPROJECTS\nHOME\nSOCIAL MEDIA' ]] ||
    fail "the saved bar is $(paste -sd'|' <<<"$captions"), not SERVICES|PROJECTS|HOME|SOCIAL MEDIA"
echo "PASS: the bar saved as $(paste -sd'|' <<<"$captions"); screenshots in $shots"
