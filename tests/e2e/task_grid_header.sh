#!/usr/bin/env bash
# The task grid's header end to end in Listora: a column dragged into the group-by box groups the rows,
# and a value chosen in a column's filter drop-down, reached from the keyboard, leaves only its rows.
# Each step is proved by marking the row it puts first done with Space, then checked with listora-cli.
# usage: task_grid_header.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"

# Listed in an order that is neither by name nor by priority.
listora_database_with "$listora" "$cli" \
    '"name","category","priority"' \
    '"Water the plants","My Tasks","Low"' \
    '"Call Anna","My Tasks","High"' \
    '"Buy bread","My Tasks","Normal"'
no_tips_at_start listora

start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"

# Drag the Name header (Done 55 and Info 66 pixels come first) up into the group-by box above it.
hx=$((rx + 55 + 66 + 30)); hy=$((ry - 10))
xdotool mousemove --sync "$hx" "$hy" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove --sync "$hx" $((hy - step * 3))
    sleep 0.05
done
xdotool mousemove --sync $((rx + 60)) $((ry - 30))
sleep 0.3
xdotool mousemove --sync $((rx + 70)) $((ry - 30))
sleep 0.3
xdotool mouseup 1
sleep 0.5

# Grouped by name, the first group is "Buy bread": open it and mark its task done.
click_at $((rx + rw / 2)) $((ry + rh - 20))
for key in Home Right Down space; do press "$window" "$key"; done
sleep 0.5

# Ctrl+Shift+F10 lists the columns; the fourth is Priority. Its menu's fourth entry is "Filter...", and
# the drop-down lists "(All)" and the priorities from the lowest: the fourth below "(All)" is "High".
press "$window" ctrl+shift+F10
sleep 0.3
for key in Down Down Down Return; do press "$window" "$key"; done
sleep 0.3
for key in Down Down Down Down Return; do press "$window" "$key"; done
sleep 0.3
for key in Down Down Down Down Return; do press "$window" "$key"; done
sleep 0.5
# Only "Call Anna" is left: open its group and mark it done.
for key in Home Right Down space; do press "$window" "$key"; done
sleep 0.5
quit "$window" "$pid" Listora

"$cli" export --format csv "$db" "$work/tasks-out.csv" > /dev/null || fail "the database does not read"
/usr/bin/python3 - "$work/tasks-out.csv" <<'PY' || fail "grouping and the filter did not put the expected rows first: $(cat "$work/tasks-out.csv")"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8", newline="")))
done = {r["name"] for r in rows if r["done"] == "True"}
sys.exit(0 if len(rows) == 3 and done == {"Buy bread", "Call Anna"} else 1)
PY
echo "task grid header: grouped by a header drag, filtered by a header drop-down from the keyboard"
