#!/usr/bin/env bash
# Undo and restoring a backup end to end, in Listora: a task made with Insert and deleted with Del comes back
# with Ctrl+Z and is in the database after Alt+F4; the save made a backup, which listora-cli lists with its
# task count and Tools › Restore from Backup offers; restoring it replaces the database after the state before
# was kept as another backup.
# usage: undo_and_restore.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

start_private_session

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
listora="$1"; cli="$2"; work="$3"; here="$4"
source "$here/desktop_session.sh"
start_accessibility_bus "$work/a11y-bus.log"

listora_database_with "$listora" "$cli" '"name","category"' '"Keep this","My Tasks"'
no_tips_at_start listora

count_tasks() {
    "$cli" export --format csv "$1" "$work/count.csv" > /dev/null || fail "$1 does not read"
    /usr/bin/python3 -c 'import csv,sys; print(sum(1 for _ in csv.DictReader(open(sys.argv[1], encoding="utf-8"))))' \
        "$work/count.csv"
}

"$listora" > "$work/listora.log" 2>&1 &
pid=$!
window=$(wait_window "^Listora\$") || fail "no Listora window"
read -r rx ry rw rh < <(place Listora "Task rows") || fail "the grid's rows are not on the accessibility bus"
xdotool mousemove --sync $((rx + rw / 2)) $((ry + rh / 2)) click 1
press "$window" Insert
editor=$(wait_window "^Task \[ New \]\$") || fail "Insert did not open the task editor"
type_text "$editor" "Ring the plumber"
press "$editor" ctrl+Return
wait_window_gone "^Task \[ New \]\$" || fail "Ctrl+Enter did not close the task editor"
press "$window" Delete
confirm=$(wait_window "^Confirm\$" 10) || fail "Del asked nothing"
press "$confirm" Return
wait_window_gone "^Confirm\$" || fail "Enter did not answer the question"
press "$window" ctrl+z
sleep 0.5
quit "$window" "$pid" Listora

db="$XDG_DATA_HOME/listora/tm_date.dat"
"$cli" export --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the database does not read"
grep -q '"Ring the plumber"' "$work/tasks.csv" || fail "Ctrl+Z did not bring the task back: $(cat "$work/tasks.csv")"
grep -q '"Keep this"' "$work/tasks.csv" || fail "a task is missing: $(cat "$work/tasks.csv")"

"$cli" backups "$db" > "$work/backups.txt" || fail "listora-cli backups failed"
[ -s "$work/backups.txt" ] || fail "no backup after the save"
newest_count="$(head -1 "$work/backups.txt" | cut -f3)"
newest_file="$(head -1 "$work/backups.txt" | cut -f4)"
[ "$newest_count" = "$(count_tasks "$newest_file")" ] || fail "the task count listed is not the copy's: $(cat "$work/backups.txt")"
"$cli" check "$newest_file" > /dev/null || fail "listora-cli check refuses the backup"

# Tools › Restore from Backup lists the copy; Enter restores the newest.
"$listora" > "$work/listora-again.log" 2>&1 &
pid=$!
window=$(wait_window "^Listora\$") || fail "no Listora window on the second start"
press "$window" alt+o
sleep 0.5
press "$window" r
dialog=$(wait_window "^Restore from Backup\$" 20) || fail "Tools › Restore from Backup opened nothing"
place Listora "Backups" > /dev/null || fail "the list of backups is not shown"
press "$dialog" Return
wait_window_gone "^Restore from Backup\$" || fail "Enter did not restore"
sleep 1
quit "$window" "$pid" Listora

[ "$(count_tasks "$db")" = "$newest_count" ] || fail "the database is not the restored copy"
"$cli" backups "$db" > "$work/backups-after.txt" || fail "listora-cli backups failed after the restore"
cut -f3 "$work/backups-after.txt" | grep -qx 2 ||
    fail "the state before the restore was not kept: $(cat "$work/backups-after.txt")"
echo "undo and restore: Ctrl+Z brought the deleted task back, the backup was listed with its task count," \
     "and restoring it kept the state before as a backup"
DRIVE
chmod +x "$work/drive.sh"
run_on_virtual_desktop "$work/drive.sh" "$listora" "$cli" "$work" "$here"
