#!/usr/bin/python3
"""The design view's buttons as a screen reader finds them over AT-SPI.

    atspi_view.py buttons   one line per child of the view: name, role,
                            states, x y w h on the screen
    atspi_view.py wait NAMES...
                            waits until the buttons are exactly NAMES, in order
    atspi_view.py box NAME  waits for the button NAME to show; prints its
                            x y w h on the screen
    atspi_view.py selected NAME
                            waits until NAME is the one selected button and has
                            the focus, every child of the view being a list item
    atspi_view.py editing TEXT
                            waits until the caption box over a button shows TEXT

Each waits up to 20 s and then fails, saying what it found. States are read
afresh on each look: a screen reader is told of changes by events, which this
reader does not listen to. Run with Debian's python3 (the pyatspi bindings are
Debian's package).
"""
import sys
import time

import pyatspi

TIMEOUT = 20
LIST_ITEM = "list item"


def find_view():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        found = pyatspi.findDescendant(app, lambda a: a is not None and a.name == "Design view",
                                       breadth_first=True)
        if found is not None:
            return found
    return None


def children(view):
    """Name, role, states and screen box of each child of the view."""
    view.clearCache()
    rows = []
    for child in view:
        if child is None:
            continue
        child.clearCache()
        states = child.getState()
        marks = [name for name, state in (("selected", pyatspi.STATE_SELECTED),
                                          ("focused", pyatspi.STATE_FOCUSED),
                                          ("selectable", pyatspi.STATE_SELECTABLE))
                 if states.contains(state)]
        box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        text = ""
        if child.getRoleName() != LIST_ITEM:
            try:
                shown = child.queryText()
                text = shown.getText(0, shown.characterCount)
            except NotImplementedError:
                pass
        rows.append({"name": child.name, "role": child.getRoleName(), "states": marks,
                     "box": (box.x, box.y, box.width, box.height), "text": text})
    return rows


def buttons(view):
    return [row for row in children(view) if row["role"] == LIST_ITEM]


def table(rows):
    return "\n".join("\t".join([row["name"], row["role"], ",".join(row["states"]) or "-"] +
                               [str(v) for v in row["box"]]) for row in rows)


def wait_for(view, judge):
    """Looks at the view's children until judge(rows) gives None (done) or
    the time is up; then the last complaint is the failure."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        rows = children(view)
        complaint = judge(rows)
        if complaint is None:
            return rows
        if time.monotonic() > deadline:
            print("%s; the view holds:\n%s" % (complaint, table(rows)), file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)


def names_are(want):
    def judge(rows):
        names = [row["name"] for row in rows if row["role"] == LIST_ITEM]
        return None if names == want else "buttons are %s, not %s" % (names, want)
    return judge


def shown(name):
    def judge(rows):
        for row in rows:
            if row["role"] == LIST_ITEM and row["name"] == name and row["box"][2] > 0 and \
                    row["box"][3] > 0:
                return None
        return "no button %r shows" % name
    return judge


def only_selected(name):
    def judge(rows):
        others = [row["role"] for row in rows if row["role"] != LIST_ITEM]
        if others:
            return "the view holds %s besides its buttons" % others
        selected = [row["name"] for row in rows if "selected" in row["states"]]
        if selected != [name]:
            return "selected are %s, not only %r" % (selected, name)
        focused = [row["name"] for row in rows if "focused" in row["states"]]
        if focused != [name]:
            return "focused are %s, not only %r" % (focused, name)
        return None
    return judge


def editing(text):
    def judge(rows):
        boxes = [row for row in rows if row["role"] != LIST_ITEM]
        if not boxes:
            return "no caption box is open"
        return None if boxes[0]["text"] == text else \
            "the caption box shows %r, not %r" % (boxes[0]["text"], text)
    return judge


def main(argv):
    deadline = time.monotonic() + TIMEOUT
    view = None
    while view is None:
        view = find_view()
        if view is None:
            if time.monotonic() > deadline:
                print("no accessible named \"Design view\"", file=sys.stderr)
                return 1
            time.sleep(0.2)
    command = argv[1] if len(argv) > 1 else ""
    if command == "buttons":
        print(table(children(view)))
    elif command == "wait":
        wait_for(view, names_are(argv[2:]))
    elif command == "box" and len(argv) == 3:
        rows = wait_for(view, shown(argv[2]))
        print(*next(row["box"] for row in rows if row["name"] == argv[2]))
    elif command == "selected" and len(argv) == 3:
        wait_for(view, only_selected(argv[2]))
    elif command == "editing" and len(argv) == 3:
        wait_for(view, editing(argv[2]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
