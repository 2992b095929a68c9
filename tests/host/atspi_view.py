#!/usr/bin/python3
"""The design view's buttons as a screen reader finds them over AT-SPI.

    atspi_view.py buttons   one line per button: name, role, states, x y w h
    atspi_view.py wait NAMES...
                            waits until the buttons are exactly NAMES, in order

Run with Debian's python3 (the pyatspi bindings are Debian's package).
"""
import sys
import time

import pyatspi


def find_view():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        found = pyatspi.findDescendant(app, lambda a: a is not None and a.name == "Design view",
                                       breadthFirst=True)
        if found is not None:
            return found
    return None


def buttons(view):
    rows = []
    for child in view:
        if child is None:
            continue
        states = child.getState()
        marks = [name for name, state in (("selected", pyatspi.STATE_SELECTED),
                                          ("focused", pyatspi.STATE_FOCUSED),
                                          ("selectable", pyatspi.STATE_SELECTABLE))
                 if states.contains(state)]
        box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rows.append((child.name, child.getRoleName(), ",".join(marks) or "-",
                     box.x, box.y, box.width, box.height))
    return rows


def main(argv):
    deadline = time.monotonic() + 20
    view = None
    while view is None:
        view = find_view()
        if view is None:
            if time.monotonic() > deadline:
                print("no accessible named \"Design view\"", file=sys.stderr)
                return 1
            time.sleep(0.2)
    if argv[1] == "buttons":
        for row in buttons(view):
            print("\t".join(str(field) for field in row))
        return 0
    if argv[1] == "wait":
        want = argv[2:]
        while True:
            names = [row[0] for row in buttons(view)]
            if names == want:
                return 0
            if time.monotonic() > deadline:
                print("buttons are %s, not %s" % (names, want), file=sys.stderr)
                return 1
            time.sleep(0.1)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
