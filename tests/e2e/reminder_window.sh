#!/usr/bin/env bash
# The reminder window end to end: a task whose reminder falls due as Listora starts is listed in the
# "Reminder" window, the user snoozes it "In" 5 minutes with real key presses (xdotool), and after the
# program has ended listora-cli finds the reminder five minutes on.
# usage: reminder_window.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

# A new database (an empty file) holding one task whose reminder is due now: the program
# checks the reminders as soon as it has read the database, and otherwise once a minute.
db="$XDG_DATA_HOME/listora/tm_date.dat"
mkdir -p "$(dirname "$db")"
: > "$db"
printf '"name","reminder_datetime"\n"Water the plants","%s"\n' "$(date '+%Y-%m-%d %H:%M:%S')" \
    > "$work/tasks.csv"
"$cli" import --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the task was not imported"

# The tip of a first start is modal and would hold the reminder window's keys.
no_tips_at_start listora
start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"
# The reminder check runs at the latest a minute after the start.
reminder_wait=$(( wait_tenths / 10 > 90 ? wait_tenths / 10 : 90 ))
reminder=$(wait_window "^Reminder\$" "$reminder_wait") || fail "no Reminder window"

# "In" 5 "Minutes", then "Snooze": the last reminder snoozed, the window goes away.
press "$reminder" alt+i
# A mnemonic clicks its button a tenth of a second later (the animated click); only then is the number
# box enabled and the next stop of Tab. Nothing outside the program shows that moment.
sleep 1
press "$reminder" Tab
press "$reminder" ctrl+a
type_text "$reminder" "5"
before=$(date '+%s')
press "$reminder" alt+s
wait_window_gone "^Reminder\$" || fail "Snooze left the Reminder window open"
after=$(date '+%s')

quit "$window" "$pid" Listora

"$cli" reminders "$db" > "$work/reminders.txt" || fail "the database does not read"
/usr/bin/python3 - "$work/reminders.txt" "$before" "$after" <<'PY' || fail "the reminder was not moved 5 minutes on: $(cat "$work/reminders.txt")"
import datetime, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
if len(lines) != 1 or not lines[0].endswith("\tWater the plants"):
    sys.exit(1)
due = datetime.datetime.fromisoformat(lines[0].split("\t")[0]).timestamp()
before, after = int(sys.argv[2]), int(sys.argv[3])
sys.exit(0 if before + 300 - 2 <= due <= after + 300 + 2 else 1)
PY
echo "reminder window: listed at start, snoozed In 5 minutes with the keyboard, saved"
