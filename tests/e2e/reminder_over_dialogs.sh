#!/usr/bin/env bash
# The reminder window and the program's modal windows, end to end with real keys and clicks (xdotool): a
# reminder that falls due while the task editor is open waits until the editor is closed instead of
# covering it; a reminder window already shown steps aside for the task editor and for a question over
# the main window, comes back after each, and its Close button answers a real click.
# usage: reminder_over_dialogs.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"
no_tips_at_start listora

# Reminders are checked when the database is read and then once a minute from the start. Started early
# in a minute, a reminder at the top of the next minute is not due at the start but at the first
# check after it, about a minute later.
while [ "$(date '+%-S')" -gt 15 ]; do sleep 1; done
due=$(( ($(date '+%s') / 60 + 1) * 60 ))
db="$XDG_DATA_HOME/listora/tm_date.dat"
mkdir -p "$(dirname "$db")"
: > "$db"
printf '"name","reminder_datetime"\n"Call the dentist","%s"\n' "$(date -d "@$due" '+%Y-%m-%d %H:%M:%S')" \
    > "$work/tasks.csv"
"$cli" import --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the task was not imported"

started=$(date '+%s')
start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"
xdotool mousemove --sync $((rx + rw / 2)) $((ry + rh / 2)) click 1
if xdotool search --onlyvisible --name "^Reminder\$" > /dev/null 2>&1; then
    fail "the reminder was due at the start already"
fi

# The task editor stays open past the minute's check: the reminder falls due meanwhile and waits.
press "$window" Insert
editor=$(wait_window "^Task \[ New \]\$") || fail "Insert did not open the task editor"
while [ $(( $(date '+%s') - started )) -lt 80 ]; do
    if xdotool search --onlyvisible --name "^Reminder\$" > /dev/null 2>&1; then
        fail "the Reminder window came up over the open task editor"
    fi
    sleep 1
done
# Cancel stores nothing, so no new check runs: the reminder shown now fell due while the editor was open.
press "$editor" Escape
wait_window_gone "^Task \[ New \]\$" || fail "Esc did not close the task editor"
reminder=$(wait_window "^Reminder\$" 10) || fail "the reminder due while the editor was open did not show after it"

# Shown, it steps aside for a task editor opened from the main window, and the editor takes the keys.
press "$window" Insert
editor=$(wait_window "^Task \[ New \]\$") || fail "Insert did not open the task editor with the reminder shown"
wait_window_gone "^Reminder\$" || fail "the Reminder window stayed over the task editor"
type_text "$editor" "Ring the plumber"
press "$editor" ctrl+Return
wait_window_gone "^Task \[ New \]\$" || fail "Ctrl+Enter did not close the task editor"
reminder=$(wait_window "^Reminder\$" 10) || fail "the Reminder window did not come back after the task editor"

# The same for a question over the main window (Del in the grid): the box is not hidden behind it.
xdotool mousemove --sync $((rx + rw / 2)) $((ry + 5)) click 1
press "$window" Delete
question=$(wait_window "^Confirm\$" 10) || fail "Del in the grid asked nothing"
if xdotool search --onlyvisible --name "^Reminder\$" > /dev/null 2>&1; then
    fail "the Reminder window stayed over the question"
fi
press "$question" Escape
wait_window_gone "^Confirm\$" || fail "Esc did not answer the question"
reminder=$(wait_window "^Reminder\$" 10) || fail "the Reminder window did not come back after the question"

# Its own Close button, by a real click.
read -r cx cy cw ch < <(place Listora "Close") || fail "the Reminder window's Close is not on the accessibility bus"
click_at $((cx + cw / 2)) $((cy + ch / 2))
wait_window_gone "^Reminder\$" || fail "a click on Close did not close the Reminder window"

quit "$window" "$pid" Listora
"$cli" export --format csv "$db" "$work/tasks-after.csv" > /dev/null || fail "the database does not read"
grep -q '"Ring the plumber"' "$work/tasks-after.csv" || fail "the task typed in the editor is not in the database"
grep -q '"Call the dentist"' "$work/tasks-after.csv" || fail "the question deleted the task"
echo "reminder over dialogs: held back behind the task editor and a question, back after each, closed by a click"
