#!/usr/bin/env bash
# The task grid from the first moment, in Listora: with no click at all Space marks the first task done and
# Enter opens it in the editor; one click on the Done box of a row that is not selected marks that row done;
# a click on a line of the Search result panel selects its task in the grid, which Del then deletes. The
# database is checked by listora-cli afterwards.
# usage: task_grid_keys.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"

listora_database_with "$listora" "$cli" \
    '"name","category"' \
    '"Water the plants","My Tasks"' \
    '"Call Anna","My Tasks"' \
    '"Buy bread","My Tasks"'
no_tips_at_start listora

start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"

# No click yet: the keys go to the grid and its first row.
press "$window" space
press "$window" Return
editor=$(wait_window "^Task \[ Edit \]\$" 10) || fail "Enter at the start did not open the first task"
press "$editor" Escape
wait_window_gone "^Task \[ Edit \]\$" || fail "Esc did not close the task editor"

# One click on the Done box (the first 55 pixels) of the third row, which is not selected; with the fonts
# of the test setup a row is 22 pixels high.
row_height=22
click_at $((rx + 27)) $((ry + row_height * 2 + row_height / 2))
sleep 0.5

# Find every task with an "a" and click the second line of the result, "Call Anna"; Del deletes it.
press "$window" ctrl+f
find=$(wait_window "^Find\$") || fail "Ctrl+F did not open the find window"
press "$find" ctrl+a
type_text "$find" "a"
press "$find" Return
wait_window_gone "^Find\$" || fail "Enter did not start the search"
read -r lx ly lw lh < <(place Listora "Call Anna") || fail "'Call Anna' is not listed in the search result"
click_at $((lx + lw / 2)) $((ly + lh / 2))
press "$window" Delete
confirm=$(wait_window "^Confirm\$" 10) || fail "Del asked nothing: no task was selected by the click"
press "$confirm" Return
wait_window_gone "^Confirm\$" || fail "Enter did not answer the question"
quit "$window" "$pid" Listora

"$cli" export --format csv "$db" "$work/tasks-out.csv" > /dev/null || fail "the database does not read"
/usr/bin/python3 - "$work/tasks-out.csv" <<'PY' || fail "not the tasks expected: $(cat "$work/tasks-out.csv")"
import csv, sys
rows = {r["name"]: r for r in csv.DictReader(open(sys.argv[1], encoding="utf-8"))}
done = {name for name, r in rows.items() if r["done"] not in ("", "0", "False", "false", "N")}
sys.exit(0 if set(rows) == {"Water the plants", "Buy bread"} and done == {"Water the plants", "Buy bread"} else 1)
PY
echo "task grid keys: Space and Enter acted on the first row at start, one click ticked a Done box," \
     "and a search result line selected its task for Del"
