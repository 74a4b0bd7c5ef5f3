#!/usr/bin/env bash
# The task grid end to end: tasks sorted by a click on a column header and marked done from the keyboard
# in Listora; tasks copied in Listora and pasted into a Planora running beside it. Real clicks and key
# presses (xdotool), places found through the accessibility bus as a screen reader finds them, and the
# databases checked afterwards by listora-cli.
# usage: task_grid.sh LISTORA PLANORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; planora="$2"; cli="$3"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"
mkdir -p "$HOME/Documents"

start_accessibility_bus "$work/a11y-bus.log"

# Listora's database with three tasks, in an order that is not alphabetical.
listora_database_with "$listora" "$cli" \
    '"name","category"' \
    '"Water the plants","My Tasks"' \
    '"Call Anna","My Tasks"' \
    '"Buy bread","My Tasks"'

# Planora's database, made on its first start.
start_program planora-first "$planora"
name_first_database work
planned="$HOME/Documents/work.tqdb"
window=$(wait_window "^Planora") || fail "no Planora window"
quit "$window" "$pid" Planora

# Sort by Name with a click on its header, then mark the first row done with Space.
start_program listora "$listora"
lpid=$pid
lwindow=$(wait_window "^Listora\$") || fail "no Listora window"
read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"
# The column header sits right above the rows; Done (55) and Info (66) come first, Name follows.
click_at $((rx + 55 + 66 + 30)) $((ry - 10))
click_at $((rx + 55 + 66 + 30)) $((ry + 8))
press "$lwindow" space
sleep 0.5

# Copy every task and paste them into Planora, running beside it.
press "$lwindow" ctrl+a
press "$lwindow" ctrl+c
sleep 0.5
start_program planora "$planora" "$planned"
ppid=$pid
pwindow=$(wait_window "^Planora") || fail "no Planora window for the paste"
read -r px py pw ph < <(place Planora "Task rows") || fail "Planora's grid is not on the accessibility bus"
click_at $((px + pw / 2)) $((py + ph / 2))
press "$pwindow" ctrl+v
sleep 1
quit "$pwindow" "$ppid" Planora
quit "$lwindow" "$lpid" Listora

"$cli" export --format csv "$db" "$work/listora.csv" > /dev/null || fail "Listora's database does not read"
grep -q '"Buy bread",.*' "$work/listora.csv" || fail "the tasks are gone: $(cat "$work/listora.csv")"
/usr/bin/python3 - "$work/listora.csv" <<'PY' || fail "sorting by Name and Space did not mark 'Buy bread' done: $(cat "$work/listora.csv")"
import csv, sys
rows = {r["name"]: r for r in csv.DictReader(open(sys.argv[1], encoding="utf-8"))}
done = {name for name, r in rows.items() if r["done"] not in ("", "0", "False", "false", "N")}
sys.exit(0 if done == {"Buy bread"} else 1)
PY
"$cli" export --format csv "$planned" "$work/planora.csv" > /dev/null || fail "Planora's database does not read"
for name in "Water the plants" "Call Anna" "Buy bread"; do
    grep -q "\"$name\"" "$work/planora.csv" || fail "'$name' was not pasted into Planora: $(cat "$work/planora.csv")"
done
echo "task grid: sorted by a header click, marked done with Space, copied from Listora and pasted into Planora"
