#!/usr/bin/env bash
# The design window's page dock as a person uses it: the real program on a
# virtual X display with the real browser engine, driven with real key and
# mouse events. F6 shows the published page; a button added through the
# property sheet appears in it, Ctrl+Z takes it away and Ctrl+Y brings it
# back; a click opens a drop-down, the arrow keys and Escape work in it, and
# its links are not followed away from the page; each width preset lays the
# page out at its width, below the view or beside it, and the Phone preset
# shows the folded bar, whose toggle opens the menu; the last Ctrl+Z keeps
# where the page was scrolled to. As root, the dock first says why the engine
# cannot start, and the window goes on. The page is read through the engine's
# remote debugging port; the dock is found through AT-SPI, as a screen
# reader finds it. Screenshots of each width go to SHOTS.
#   PageDockUnderXvfb.sh PAGEWRIGHT SHOTS
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/XvfbSession.sh"
project="$work/pages.pwx"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
export QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$port"

# The value of a JavaScript expression in the dock's page, as JSON.
page() {
    timeout 15 node --experimental-websocket --no-warnings "$here/PageProbe.mjs" "$port" "$1"
}

# Waits until the expression $1 is true in the page; $2 says what was awaited.
page_until() {
    local i
    for ((i = 0; i < 100; ++i)); do
        [[ "$(page "$1" 2>/dev/null)" == true ]] && return 0
        sleep 0.1
    done
    fail "$2 (the page says: $(page 'document.body.innerText.slice(0, 300)' 2>&1 | head -c 400))"
}

# The screen rectangle "X Y WIDTH HEIGHT" of the program's accessible object
# named $1, found breadth first over the accessibility bus.
a11y_extents() {
    local bus apps app path name queue kids
    bus="$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -E "s/^\('(.*)',\)$/\1/")"
    apps="$(gdbus call --address "$bus" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/accessible/root --method org.a11y.atspi.Accessible.GetChildren)"
    for app in $(grep -o "':[0-9.]*'" <<<"$apps" | tr -d "'"); do
        queue=(/org/a11y/atspi/accessible/root)
        while ((${#queue[@]})); do
            path="${queue[0]}"
            queue=("${queue[@]:1}")
            name="$(gdbus call --address "$bus" --dest "$app" --object-path "$path" \
                --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name |
                sed -E "s/^\(<'(.*)'>,\)$/\1/")"
            if [[ "$name" == "$1" ]]; then
                gdbus call --address "$bus" --dest "$app" --object-path "$path" \
                    --method org.a11y.atspi.Component.GetExtents 0 | tr -dc '0-9, ' | tr ',' ' '
                return 0
            fi
            # The page's own accessible tree is large, and holds none of the window's.
            [[ "$name" == "Published page" ]] && continue
            kids="$(gdbus call --address "$bus" --dest "$app" --object-path "$path" \
                --method org.a11y.atspi.Accessible.GetChildren)"
            # gdbus names the type of an array's first element only.
            queue+=($(grep -o "'/org/a11y/atspi/accessible/[^']*'" <<<"$kids" | tr -d "'"))
        done
    done
    return 1
}

# The same, waiting for the program to join the accessibility bus (the
# first call starts the bus).
a11y_place() {
    local until=$((SECONDS + 15))
    while ((SECONDS < until)); do
        a11y_extents "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "no accessible object is named \"$1\""
}

# Clicks the middle of the page's element $1 with the mouse: its place in
# the page, from the engine, plus the page view's place on the screen.
click_in_page() {
    local view rect x y
    view=($(a11y_place "Published page"))
    rect=($(page "(e => { e.scrollIntoView({block: 'nearest'}); const r = e.getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map(Math.round).join(' '); })(
        document.querySelector('$1'))" | tr -d '"'))
    ((rect[2] > 0 && rect[3] > 0)) || fail "$1 is not shown in the page"
    x=$((view[0] + rect[0] + rect[2] / 2))
    y=$((view[1] + rect[1] + rect[3] / 2))
    xdotool mousemove "$x" "$y" click 1
}

# Waits for the program to end after Ctrl+Q, with status 0.
quit() {
    local status=0
    focus "$main"
    xdotool key ctrl+q
    timeout 30 tail --pid="$pid" -f /dev/null || fail "the window did not close on Ctrl+Q"
    wait "$pid" || status=$?
    [[ "$status" -eq 0 ]] || fail "pagewright edit exited with $status: $(cat "$work/out.txt")"
}

"$program" new -o "$project" >/dev/null

# The engine's sandbox refuses to run as root, and would end the program
# with it: the dock says why instead, and the window goes on.
if [[ "$(id -u)" -eq 0 ]]; then
    QT_QPA_PLATFORM=xcb "$program" edit "$project" >"$work/out.txt" 2>&1 &
    pid=$!
    main="$(window 'pages\.pwx')"
    focus "$main"
    xdotool key F6
    a11y_place "The page cannot be shown: Pagewright runs as root, and the browser engine refuses \
to run as root with its sandbox on. Run Pagewright as a normal user." >/dev/null
    kill -0 "$pid" 2>/dev/null || fail "F6 as root ended the program: $(cat "$work/out.txt")"
    quit
    # Only this test switches the sandbox off, to run the engine as root.
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# A site of the designer's, its current page their own in the pages folder
# Publish Site was last given, and a bar whose SERVICES button leads there.
"$program" dump "$project" >"$work/pages.json"
python3 - "$work/pages.json" <<'PY'
import json, sys
bar = json.load(open(sys.argv[1]))
bar["m_aButtons"][1]["m_aItems"][0]["m_aItems"][0]["m_strURL"] = "index.html"
json.dump(bar, open(sys.argv[1], "w"))
PY
"$program" load-json "$work/pages.json" -o "$project" >/dev/null
printf '<site><page name="Home" url="index.html" current_page="true"/><folder name="Breads">
<page name="Rye" url="breads/rye.html"/></folder></site>\n' >"$work/site.xml"
mkdir -p "$work/src"
printf '<html><head><title>Bakery</title></head><body><h1>Our own bakery</h1>
<!-- arbelon -->\n<p>Bread every morning.</p></body></html>\n' >"$work/src/index.html"
mkdir -p "$XDG_CONFIG_HOME/Pagewright"
printf '[Designer]\nPublishSitePages=%s\n' "$work/src" >"$XDG_CONFIG_HOME/Pagewright/Pagewright.conf"

QT_QPA_PLATFORM=xcb "$program" edit "$project" --breakpoints 900,480 --site "$work/site.xml" \
    >"$work/out.txt" 2>&1 &
pid=$!
main="$(window 'pages\.pwx')"
focus "$main"

# F6 shows the dock, which starts the engine and publishes the page: the
# site's current page as it will be published, the designer's own with the
# bar put in and the button that leads to it active.
xdotool key F6
page_until "document.body.innerText.includes('SOCIAL MEDIA')" "F6 did not show the published bar"
page_until "document.querySelector('h1') && document.querySelector('h1').textContent ===
    'Our own bakery' && document.title === 'Bakery'" "the dock does not show the designer's page"
page_until "document.querySelectorAll('li.active').length === 1 &&
    document.querySelector('li.active > .dropdown-toggle').textContent.includes('SERVICES')" \
    "the button that leads to the page is not the one active"
# The engine draws through OpenGL, for which the toolkit makes the window's
# X window anew.
main="$(window 'pages\.pwx')"
page_until "typeof jQuery === 'function' && typeof jQuery.fn.dropdown === 'function' &&
    typeof jQuery.fn.collapse === 'function'" "the page's scripts did not load from its folder"
# "Sizes for:" offers 900 for editing; the project stores no sizes for it,
# so, as from the command line, none are published.
page_until "document.documentElement.outerHTML.includes('arbelon1') &&
    !document.documentElement.outerHTML.includes('@media (max-width: 900px)')" \
    "the page was published with a breakpoint that is only offered for editing"

# A button added through the property sheet, by keys: it is in the page.
add_button "$main" 'DOCK BUTTON' 'alt+i shift+Tab'
page_until "document.body.innerText.includes('DOCK BUTTON')" "the page did not follow the new button"

# Undo takes it away again, redo brings it back.
focus "$main"
xdotool key ctrl+z
page_until "!document.body.innerText.includes('DOCK BUTTON')" "the page did not follow Ctrl+Z"
xdotool key ctrl+y
page_until "document.body.innerText.includes('DOCK BUTTON')" "the page did not follow Ctrl+Y"
shot page-desktop

# A click opens a drop-down; Down moves into it and Escape closes it.
click_in_page '.dropdown-toggle'
page_until "document.querySelector('.dropdown').classList.contains('open')" \
    "a click did not open the drop-down"
shot page-desktop-dropdown
in_panel="document.querySelector('.dropdown').contains(document.activeElement) &&
    document.activeElement.matches('.dropdown-megamenu a')"
xdotool key Down
page_until "$in_panel" "Down did not move into the drop-down"
xdotool key Escape
page_until "!document.querySelector('.dropdown').classList.contains('open') &&
    document.activeElement === document.querySelector('.dropdown-toggle')" \
    "Escape did not close the drop-down and return to its button"
# Down on the button opens it again; Return on a link there leaves the page
# as it is and says why.
xdotool key Down
page_until "$in_panel" "Down on the button did not open the drop-down"
link="$(page "document.activeElement.href" | tr -d '"')"
xdotool key Return
a11y_place "Links are not followed here (Preview in Browser follows them): $link" >/dev/null
page_until "location.href.endsWith('/index.html')" "a link followed in the dock left the page"

# Each width: the page is laid out exactly that wide, below the design view
# or, for the phone, beside it.
check_width() {
    page_until "window.innerWidth === $1" "the page is not $1 px wide at $2"
}
check_place() {
    local design view
    sleep 0.5
    design=($(a11y_place "Design view"))
    view=($(a11y_place "Published page"))
    if [[ "$1" == below ]]; then
        ((view[1] >= design[1] + design[3])) || fail "the page is not below the view at $2"
    else
        ((view[0] >= design[0] + design[2])) || fail "the page is not beside the view at $2"
    fi
}
focus "$main"
xdotool key ctrl+2
check_width 768 Tablet
check_place below Tablet
shot page-tablet
xdotool key ctrl+0
check_place below "Fit to Window"
fit=($(a11y_place "Published page"))
((fit[2] > 1200)) || fail "Fit to Window did not give the page the dock's width (${fit[2]} px)"
check_width "${fit[2]}" "Fit to Window"
shot page-fit
xdotool key ctrl+1
check_width 400 Phone
check_place beside Phone
page_until "getComputedStyle(document.querySelector('.navbar-toggle')).display !== 'none' &&
    !document.querySelector('.arbelon1-navbar-collapse').classList.contains('in')" \
    "the Phone width does not show the folded bar"
shot page-phone
click_in_page '.navbar-toggle'
page_until "document.querySelector('.arbelon1-navbar-collapse').classList.contains('in')" \
    "a click on the toggle did not open the folded menu"
shot page-phone-open
xdotool key ctrl+3
check_width 1200 Desktop
check_place below Desktop

# The last undo, back to the saved state (so that Ctrl+Q asks nothing),
# reloads the page where it was scrolled to. The window is made low enough
# for the short page to scroll in the dock.
focus "$main"
xdotool windowsize --sync "$main" 1280 420
sleep 0.5
room="$(page "document.scrollingElement.scrollHeight - window.innerHeight")"
((room >= 20)) || fail "the page in the dock cannot be scrolled ($room px) to test keeping its place"
scrolled=$((room / 2))
page "window.scrollTo(0, $scrolled); window.beforeUndo = true" >/dev/null
xdotool key ctrl+z
page_until "!document.body.innerText.includes('DOCK BUTTON') && !window.beforeUndo" \
    "the page did not follow Ctrl+Z"
page_until "window.scrollY === $scrolled" "the reload lost the scroll position ($scrolled px)"
quit
echo "PASS: the page dock followed the design; screenshots in $shots"
