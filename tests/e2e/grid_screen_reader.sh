#!/usr/bin/env bash
# The task grid as a screen reader meets it in Listora, over the accessibility bus: the column headers and
# the rows with their cells, a click on the "Name" header's place re-ordering the rows read, the footer's
# "Count: 5", and the grid's popup menu opened with Shift+F10 holding its commands.
# usage: grid_screen_reader.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"
grid() { /usr/bin/python3 "$here/a11y_grid.py" Listora "$@"; }

listora_database_with "$listora" "$cli" \
    '"name","category","priority"' \
    '"Water the plants","My Tasks","Low"' \
    '"Call Anna","My Tasks","High"' \
    '"Buy bread","My Tasks","Normal"' \
    '"Email Tom","My Tasks","Normal"' \
    '"Dust shelves","My Tasks","Low"'
no_tips_at_start listora

start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
place Listora "Task rows" > /dev/null || fail "the grid's rows are not on the accessibility bus"

grid headers > "$work/headers.txt" || fail "the grid's table is not on the bus"
for caption in Done Info Name Priority; do
    grep -q "^$caption [0-9]" "$work/headers.txt" || fail "no column header $caption: $(cat "$work/headers.txt")"
done
# Rows in list order, each read by its cells: the Name cell says the name, the Priority cell its priority.
expected='Water the plants/Low
Call Anna/High
Buy bread/Normal
Email Tom/Normal
Dust shelves/Low'
# Done (no text, only its state) and Info come first: the third and fourth cells are Name and Priority.
names() { grid rows | awk -F ' [|] ' '{ print $3 "/" $4 }'; }
names > "$work/rows.txt"
[ "$(cat "$work/rows.txt")" = "$expected" ] || fail "the rows read are not the tasks in list order: $(cat "$work/rows.txt")"

read -r _ nx ny nw nh < <(grep "^Name " "$work/headers.txt") || fail "no Name header"
click_at $((nx + nw / 2)) $((ny + nh / 2))
sorted='Buy bread/Normal
Call Anna/High
Dust shelves/Low
Email Tom/Normal
Water the plants/Low'
rows_sorted() { [ "$(names)" = "$sorted" ]; }
wait_until 10 rows_sorted || fail "a click on the Name header's place did not sort the rows read: $(names)"

place Listora "Count: 5" > /dev/null || fail "the footer's Count: 5 is not on the bus"

read -r rx ry rw rh < <(place Listora "Task rows")
click_at $((rx + rw / 2)) $((ry + 10))
press "$window" shift+F10
wait_until 5 grid menu "Change Status" || fail "the grid's popup menu with Change Status is not on the bus"
press "$window" Escape
sleep 0.3
quit "$window" "$pid" Listora
echo "grid screen reader: headers, rows, sorting by the Name header, Count: 5 and the popup menu read from the bus"
