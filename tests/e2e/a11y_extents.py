#!/usr/bin/python3
# Prints "x y width height" of the first accessible object on the screen of a program whose name
# matches, as a screen reader finds it; objects of menus that are not open are passed over.
import sys
import pyatspi

def find(node, name, depth=0):
    if depth > 40:
        return None
    try:
        if node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), name, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None

program, name = sys.argv[1], sys.argv[2]
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is None or app.name != program:
        continue
    node = find(app, name)
    if node is not None:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x, box.y, box.width, box.height)
        sys.exit(0)
sys.exit(1)
