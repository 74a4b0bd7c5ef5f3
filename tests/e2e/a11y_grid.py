#!/usr/bin/python3
# Reads a program's task grid the way a screen reader does, from the accessibility bus.
#   a11y_grid.py PROGRAM headers        the column headers in order, one a line: "caption x y width height"
#   a11y_grid.py PROGRAM rows           the rows in sight, one a line: their cells' names joined by " | "
#   a11y_grid.py PROGRAM menu ITEM      succeeds when an open popup menu holds an item of that name
#   a11y_grid.py PROGRAM table NAME     another table by its name, through the table interface: its column
#                                       headers ("caption x y width height"), a line "--", then its rows
import sys
import pyatspi

def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)

def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False

def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None

def grid(app):
    for node in walk(app):
        if node.getRoleName() == "table" and node.name == "Task rows" and showing(node):
            return node
    return None

def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return "%d %d %d %d" % (box.x, box.y, box.width, box.height)

program, what = sys.argv[1], sys.argv[2]
app = application(program)
if app is None:
    sys.exit(1)
if what == "menu":
    for node in walk(app):
        if node.getRoleName() in ("popup menu", "menu") and showing(node):
            for item in walk(node):
                if item.name == sys.argv[3] and item.getRoleName().startswith("menu item"):
                    sys.exit(0)
    sys.exit(1)
if what == "table":
    for node in walk(app):
        if node.name == sys.argv[3] and showing(node):
            try:
                cells = node.queryTable()
            except Exception:
                continue
            for column in range(cells.nColumns):
                header = cells.getColumnHeader(column)
                print(header.name, extents(header))
            print("--")
            for row in range(cells.nRows):
                print(" | ".join(cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)))
            sys.exit(0)
    sys.exit(1)
table = grid(app)
if table is None:
    sys.exit(1)
for i in range(table.childCount):
    child = table.getChildAtIndex(i)
    role = child.getRoleName()
    if what == "headers" and role == "table column header":
        print(child.name, extents(child))
    elif what == "rows" and role == "table row":
        print(" | ".join(child.getChildAtIndex(j).name for j in range(child.childCount)))
