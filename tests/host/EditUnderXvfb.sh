#!/usr/bin/env bash
# The design window as a person uses it: the real program on a virtual X
# display, driven with real key and mouse events. It makes a project from
# scratch: a double-click opens the property sheet, Alt+Return opens it
# again to add a button through its dialogs; Ctrl+S saves, Ctrl+Q quits, and
# the saved file must hold the new button. A screen reader must hear the
# window named by its project and unsaved mark throughout. A site file with
# faults at start is refused in a message, and Publish Site with it. Screenshots of
# each width and of the open sheet go to SHOTS.
#   EditUnderXvfb.sh PAGEWRIGHT SHOTS
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/XvfbSession.sh"
project="$work/scratch.pwx"

# The accessible names of the program's windows, one a line, as a screen
# reader gets them over the accessibility bus.
a11y_names() {
    local bus apps app kids path
    bus="$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -E "s/^\('(.*)',\)$/\1/")"
    apps="$(gdbus call --address "$bus" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/accessible/root --method org.a11y.atspi.Accessible.GetChildren)"
    for app in $(grep -o "':[0-9.]*'" <<<"$apps" | tr -d "'"); do
        kids="$(gdbus call --address "$bus" --dest "$app" --object-path /org/a11y/atspi/accessible/root \
            --method org.a11y.atspi.Accessible.GetChildren)"
        for path in $(grep -o "objectpath '[^']*'" <<<"$kids" | sed -E "s/objectpath '(.*)'/\1/"); do
            gdbus call --address "$bus" --dest "$app" --object-path "$path" \
                --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name |
                sed -E "s/^\(<'(.*)'>,\)$/\1/"
        done
    done
}

# Waits until a window's accessible name is exactly $1.
a11y_named() {
    local i
    for ((i = 0; i < 100; ++i)); do
        a11y_names 2>/dev/null | grep -qxF "$1" && return 0
        sleep 0.1
    done
    fail "no window is named \"$1\" for a screen reader; names: $(a11y_names 2>&1 | tr '\n' '|')"
}

# A site file with faults given at start: the window opens on the structure
# it had, after one message naming every fault; Publish Site is refused with
# another, and no dialog asks for folders.
printf '<site><page name="A" url="a.html"/><page name="B" url="A.html"/>
<page name=\x27C\x27 url="c.html"/></site>\n' >"$work/bad.xml"
QT_QPA_PLATFORM=xcb "$program" edit --site "$work/bad.xml" >"$work/out.txt" 2>&1 &
pid=$!
box="$(window '^Pagewright$')"
shot designer-faulty-site
close_with "$box" Return '^Pagewright$'
main="$(window '^Untitled - Pagewright$')"
focus "$main"
xdotool key ctrl+shift+p
box="$(window '^Pagewright$')"
shot designer-faulty-site-publish
xdotool search --onlyvisible --name '^Publish Site$' >/dev/null 2>&1 &&
    fail "Publish Site asked for folders with a faulty site file"
close_with "$box" Return '^Pagewright$'
focus "$main"
xdotool key ctrl+q
timeout 30 tail --pid="$pid" -f /dev/null || fail "the window did not close on Ctrl+Q"
wait "$pid" || fail "pagewright edit --site with faults exited with $?: $(cat "$work/out.txt")"

QT_QPA_PLATFORM=xcb "$program" edit "$project" >"$work/out.txt" 2>&1 &
pid=$!
main="$(window 'scratch\.pwx')"
focus "$main"
a11y_named "scratch.pwx - Pagewright"

# A double-click on the bar opens the property sheet; Escape leaves it.
xdotool mousemove --window "$main" 120 95 click --repeat 2 --delay 80 1
sheet="$(window '^Arbelon - Sizes for: ')"
close_with "$sheet" Escape '^Arbelon - Sizes for: '

# Alt+Return opens it again; Add... on the General page, a text typed into
# Button Properties, OK there and OK on the sheet.
focus "$main"
xdotool key alt+Return
sheet="$(window '^Arbelon - Sizes for: ')"
focus "$sheet"
shot designer-properties
xdotool key alt+a
dialog="$(window '^Button Properties$')"
focus "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 'XVFB BUTTON'

# Add Link..., a page picked by keys alone: "Link To:" Down to a page of the
# project, Return on Select..., then in the picker Down (its tree has the
# focus) to "Home" and Return; Return in the link dialog is then OK, not
# Select... again. The saved link must hold the page's address.
xdotool key alt+a
link="$(window '^Link$')"
focus "$link"
xdotool key alt+l Down Return
picker="$(window '^Select Page$')"
focus "$picker"
xdotool key Down Return
closed '^Select Page$' 30 || fail "Return did not close the page picker"
focus "$link"
xdotool key Return
# Left open when the picker's arrow key went elsewhere (Return then
# cancelled it) or the focus stayed on Select... (Return reopened it).
closed '^Link$' 30 || fail "Return after picking a page by keys did not confirm the link"
# Back in Button Properties, from the icon list to the text box, whose
# Return is OK.
focus "$dialog"
xdotool key alt+i shift+Tab
close_with "$dialog" Return '^Button Properties$'
click_ok "$sheet" '^Arbelon - Sizes for: '
focus "$main"
a11y_named "scratch.pwx* - Pagewright"

xdotool key ctrl+1
shot designer-phone
xdotool key ctrl+2
shot designer-tablet
xdotool key ctrl+3
shot designer-desktop

[[ ! -e "$project" ]] || fail "the project exists before it was saved"
xdotool key ctrl+s
a11y_named "scratch.pwx - Pagewright"
xdotool key ctrl+q
status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the window did not close on Ctrl+Q"
wait "$pid" || status=$?
[[ "$status" -eq 0 ]] || fail "pagewright edit exited with $status: $(cat "$work/out.txt")"
[[ -s "$project" ]] || fail "Ctrl+S did not save $project"

"$program" dump "$project" >"$work/dump.json" || fail "the saved project does not load"
grep -q '"SOCIAL MEDIA"' "$work/dump.json" || fail "the saved project lacks the default buttons"
grep -q '"XVFB BUTTON"' "$work/dump.json" || fail "the saved project lacks the button added"
grep -q '"m_strURL": "index.html"' "$work/dump.json" || fail "the saved project lacks the page link"
echo "PASS: saved $(stat -c %s "$project") bytes; screenshots in $shots"
