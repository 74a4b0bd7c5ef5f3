#!/usr/bin/env bash
# The task editor end to end: in Listora, Insert opens the editor over the task grid, a typed name and
# Ctrl+Enter create the task, and after the program has ended and started again listora-cli finds the
# task in the database.
# usage: task_editor.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"
# The Tip of the Day would come up at the first activation and take the keys meant for the editor.
no_tips_at_start listora

start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"
xdotool mousemove --sync $((rx + rw / 2)) $((ry + rh / 2)) click 1
press "$window" Insert
editor=$(wait_window "^Task \[ New \]\$") || fail "Insert did not open the task editor"
type_text "$editor" "Ring the plumber"
press "$editor" ctrl+Return
wait_window_gone "^Task \[ New \]\$" || fail "Ctrl+Enter did not close the task editor"
quit "$window" "$pid" Listora

# A new start reads the database the editor's task was saved into.
start_program listora-again "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window on the second start"
quit "$window" "$pid" Listora

db="$XDG_DATA_HOME/listora/tm_date.dat"
"$cli" export --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the database does not read"
grep -q '"Ring the plumber"' "$work/tasks.csv" || fail "the task is not in the database: $(cat "$work/tasks.csv")"
echo "task editor: Insert opened it, Ctrl+Enter created the task, and it was in the database after a restart"
