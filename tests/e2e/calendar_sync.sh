#!/usr/bin/env bash
# Planora kept in step with a CalDAV server end to end: a task another client (python3-caldav) put on a
# Radicale server reaches Planora's grid once the Synchronization page of the Options dialog is filled in
# by keys and "Synchronize Now" is chosen from the Tools menu; after exit listora-cli finds it in the
# database, and the server holds it and the database's own task.
# usage: calendar_sync.sh PLANORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
planora="$1"; cli="$2"
source "$here/desktop_session.sh"
start_private_session

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
planora="$1"; cli="$2"; work="$3"; here="$4"
source "$here/desktop_session.sh"
caldav="$here/../exchange/caldav"
mkdir -p "$HOME/Documents"
no_tips_at_start planora
start_accessibility_bus "$work/a11y-bus.log"

# The server, on a port of its own; it ends when its standard input closes.
mkfifo "$work/radicale.in"
/usr/bin/python3 "$caldav/radicale_server.py" "$work/radicale" alice secret < "$work/radicale.in" \
    > "$work/radicale.out" 2> "$work/radicale.log" &
exec 7> "$work/radicale.in"
for _ in $(seq 1 100); do
    grep -q '^PORT ' "$work/radicale.out" 2>/dev/null && break
    sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/radicale.out")
[ -n "$port" ] || fail "Radicale did not start"
server="http://127.0.0.1:$port/"
calendar="${server}alice/tasks/"
/usr/bin/python3 - "$server" <<'PY' || fail "the calendar was not made on the server"
import sys, caldav
principal = caldav.DAVClient(url=sys.argv[1], username="alice", password="secret").principal()
principal.make_calendar(name="Tasks", cal_id="tasks", supported_calendar_component_set=["VTODO"])
PY
/usr/bin/python3 "$caldav/caldav_peer.py" "$calendar" alice secret add peer-1 "Renew the passport" \
    || fail "the second client could not add its task"

"$planora" > "$work/planora-first.log" 2>&1 &
pid=$!
name_first_database work
window=$(wait_window "^Planora") || fail "no Planora window"
quit "$window" "$pid" Planora
db="$HOME/Documents/work.tqdb"
printf '"name"\n"Water the plants"\n' > "$work/tasks.csv"
"$cli" import --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the local task was not imported"

"$planora" "$db" > "$work/planora.log" 2>&1 &
pid=$!
window=$(wait_window "^Planora \\[$db") || fail "no Planora window for $db"
# Tools > Options..., then the last page, "Synchronization".
press "$window" alt+o
sleep 0.3
press "$window" o
options=$(wait_window "^Options\$") || fail "no Options window"
for _ in $(seq 1 8); do
    /usr/bin/python3 "$here/a11y_extents.py" Planora "Synchronize tasks with a CalDAV server" > /dev/null 2>&1 && break
    press "$options" ctrl+Tab
    sleep 0.3
done
place Planora "Synchronize tasks with a CalDAV server" > /dev/null || fail "Ctrl+Tab did not reach the Synchronization page"
# The on/off box first: the other fields follow it.
press "$options" alt+s
sleep 0.3
field() {
    press "$options" "$1"
    sleep 0.3
    type_text "$options" "$2"
}
field alt+a "$server"
field alt+u alice
field alt+p secret
press "$options" alt+f
place Planora "1 calendar for tasks found." > /dev/null || fail "Find Calendars did not list the server's calendar"
# Return in the interval's box is the dialog's OK.
press "$options" alt+e
press "$options" Return
wait_window_gone "^Options\$" || fail "the Options window stayed open"
grep -q "^Calendar=$calendar\$" "$XDG_CONFIG_HOME/planora/planora.dsk" \
    || fail "the calendar was not stored: $(grep -A6 CalDAV "$XDG_CONFIG_HOME/planora/planora.dsk")"

# Tools > Synchronize Now: the server's task shows in the grid.
press "$window" alt+o
sleep 0.3
press "$window" s
found=""
for _ in $(seq 1 100); do
    if /usr/bin/python3 "$here/a11y_grid.py" Planora rows 2>/dev/null | grep -q "Renew the passport"; then
        found=yes
        break
    fi
    sleep 0.2
done
[ -n "$found" ] || fail "the server's task did not reach the grid"
quit "$window" "$pid" Planora

"$cli" export --format csv "$db" "$work/after.csv" > /dev/null || fail "the database does not read"
grep -q "Renew the passport" "$work/after.csv" || fail "the task is not in the database: $(cat "$work/after.csv")"
ls "$XDG_STATE_HOME/planora/sync/" | grep -q . || fail "no sync state was kept"
/usr/bin/python3 "$caldav/caldav_peer.py" "$calendar" alice secret list > "$work/server.txt"
grep -q "Renew the passport" "$work/server.txt" || fail "the server lost the task: $(cat "$work/server.txt")"
grep -q "Water the plants" "$work/server.txt" || fail "the local task did not reach the server: $(cat "$work/server.txt")"
exec 7>&-
echo "calendar sync: configured by keys, the server's task shown in the grid and kept in the database"
DRIVE
chmod +x "$work/drive.sh"
run_on_virtual_desktop "$work/drive.sh" "$planora" "$cli" "$work" "$here"
