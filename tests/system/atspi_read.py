"""Reads the running window through AT-SPI, as a screen reader does: the whole tree twice, then
each view's context menu three times in a row (opened with the mouse, closed with Escape). Each
time the menu must offer its items. Prints what it read; exits 1 on any fault.

Usage: atspi_read.py (with DISPLAY and the session bus of the running program)"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

MENUS = {
    "Files": ["Copy", "Copy Full Path", "Copy List", "Open", "Open Folder", "Print Preview"],
    "Folders": ["Copy Path", "Open Folder"],
}
NAMED_ROLES = {"push button", "check box", "list", "text", "combo box", "label"}


def find_app():
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "io.github.lumbra.Lumbra":
                return app
        time.sleep(0.2)
    return None


def read(node, depth=0, lines=None):
    lines = [] if lines is None else lines
    lines.append("  " * depth + f"{node.getRoleName()}|{node.name}")
    for child in node:
        if child is not None:
            read(child, depth + 1, lines)
    return lines


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        found = find(child, role, name) if child is not None else None
        if found:
            return found
    return None


def main():
    faults = []
    app = find_app()
    if app is None:
        print("the program did not appear on the accessibility bus")
        return 1
    first, second = read(app), read(app)
    print("\n".join(first))
    if first != second:
        faults.append("the second reading of the window differs from the first")
    for line in first:
        role, _, name = line.strip().partition("|")
        if role in NAMED_ROLES and not name:
            faults.append(f"a {role} without a name")

    seen = []  # the items of each menu shown, as it was shown
    hidden = [True]

    def on_showing(event):
        if event.source is None or event.source.getRoleName() != "popup menu":
            return
        hidden[0] = event.detail1 == 0
        if event.detail1 != 1:
            return
        items = []
        for i in range(event.source.childCount):
            child = event.source.getChildAtIndex(i)
            items.append(child.name if child is not None else None)
        seen.append(items)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    # Each step returns whether it is done; one that is not is tried again, for 15 s at most.
    def run(command):
        subprocess.run(command, check=True)
        return True

    def check(view, round_, last_try):
        if not seen and not last_try:
            return False
        got = seen.pop() if seen else "no menu appeared"
        seen.clear()
        print(f"{view} menu, opening {round_ + 1}: {got}")
        if got != MENUS[view]:
            faults.append(f"{view} menu, opening {round_ + 1}: {got}, not {MENUS[view]}")
        return True

    steps = []
    for view in MENUS:
        box = find(app, "list", view).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = box.x + 20, box.y + 8  # on the first row
        for round_ in range(3):
            steps.append(lambda last, x=x, y=y: run(
                ["xdotool", "mousemove", str(x), str(y), "click", "3"]))
            steps.append(lambda last, view=view, round_=round_: check(view, round_, last))
            steps.append(lambda last: run(["xdotool", "key", "Escape"]))
            steps.append(lambda last: hidden[0] or last)
    tries = [0]

    def next_step():
        if not steps:
            pyatspi.Registry.stop()
            return False
        tries[0] += 1
        if steps[0](tries[0] >= 75):
            steps.pop(0)
            tries[0] = 0
        return True

    GLib.timeout_add(200, next_step)
    pyatspi.Registry.start()
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
