#!/usr/bin/env bash
# Ctrl+F9 in Listora's window clears the filter: a filter chosen in a column's drop-down from the keyboard
# leaves one row, which Space marks done; after Ctrl+F9 the first row is another task again, which Space
# marks done too. listora-cli finds both done.
# usage: clear_filter_key.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"

listora_database_with "$listora" "$cli" \
    '"name","category","priority"' \
    '"Water the plants","My Tasks","Low"' \
    '"Call Anna","My Tasks","High"' \
    '"Buy bread","My Tasks","Normal"'
no_tips_at_start listora

start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"
# The keys go to the grid.
click_at $((rx + rw / 2)) $((ry + rh - 20))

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
# Only "Call Anna" is left.
for key in Home space; do press "$window" "$key"; done
sleep 0.5
press "$window" ctrl+F9
sleep 0.5
# All three again, in their own order: "Water the plants" first.
for key in Home space; do press "$window" "$key"; done
sleep 0.5
quit "$window" "$pid" Listora

"$cli" export --format csv "$db" "$work/tasks-out.csv" > /dev/null || fail "the database does not read"
/usr/bin/python3 - "$work/tasks-out.csv" <<'PY' || fail "Ctrl+F9 did not clear the filter: $(cat "$work/tasks-out.csv")"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8", newline="")))
done = {r["name"] for r in rows if r["done"] == "True"}
sys.exit(0 if len(rows) == 3 and done == {"Call Anna", "Water the plants"} else 1)
PY
echo "clear filter key: Ctrl+F9 cleared a filter chosen in a column's drop-down"
