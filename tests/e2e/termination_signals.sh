#!/usr/bin/env bash
# Logout, shutdown and kill end Listora as closing its window does: a task typed in the editor and a note
# typed in the note panel, neither saved yet, are in the database after SIGTERM; tasks typed before SIGHUP
# and SIGINT too. Each time the program ends with status 0, and listora-cli reads what it saved.
# usage: termination_signals.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"
no_tips_at_start listora
db="$XDG_DATA_HOME/listora/tm_date.dat"

# new_task WINDOW NAME: Insert, the name, Ctrl+Enter.
new_task() {
    read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"
    xdotool mousemove --sync $((rx + rw / 2)) $((ry + rh / 2)) click 1
    press "$1" Insert
    local editor
    editor=$(wait_window "^Task \[ New \]\$") || fail "Insert did not open the task editor"
    type_text "$editor" "$2"
    press "$editor" ctrl+Return
    wait_window_gone "^Task \[ New \]\$" || fail "Ctrl+Enter did not close the task editor"
}

# end_by SIGNAL PID: the signal, then an orderly end with status 0.
end_by() {
    kill -s "$1" "$2"
    wait_exit "$2" || fail "$1 did not end Listora"
    local status=0
    wait "$2" || status=$?
    [ "$status" -eq 0 ] || fail "Listora ended with status $status after $1"
}

start_program listora-term "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
new_task "$window" "Water the ferns"
# The note's text lies below its formatting bar, the one with Print Note.
read -r nx ny nw nh < <(place Listora "Print Note") || fail "the note panel is not on the accessibility bus"
click_at $((nx + 200)) $((ny + nh + 60))
type_text "$window" "Use rain water"
sleep 0.5
end_by TERM "$pid"

for signal in HUP INT; do
    start_program "listora-$signal" "$listora"
    window=$(wait_window "^Listora\$") || fail "no Listora window before SIG$signal"
    new_task "$window" "Task before SIG$signal"
    end_by "$signal" "$pid"
done

"$cli" export --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the database does not read"
for text in '"Water the ferns"' 'Use rain water' '"Task before SIGHUP"' '"Task before SIGINT"'; do
    grep -q "$text" "$work/tasks.csv" || fail "$text is not in the database: $(cat "$work/tasks.csv")"
done
echo "termination signals: SIGTERM, SIGHUP and SIGINT saved the typed tasks and note, and Listora ended with 0"
