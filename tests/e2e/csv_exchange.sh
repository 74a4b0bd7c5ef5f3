#!/usr/bin/env bash
# Planora's CSV exchange end to end: the tasks of one database exported to a CSV file from the File
# menu, imported from it into a new database the same way, and both databases compared by listora-cli.
# Keys only: the menus' mnemonics and the file dialogs' name boxes.
# usage: csv_exchange.sh PLANORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
planora="$1"; cli="$2"
source "$here/desktop_session.sh"
on_virtual_desktop "$@"

mkdir -p "$HOME/Documents"
no_tips_at_start planora

# File > Menu > the entry: "Export to CSV" (Alt+F, E, C) or "Import from CSV" (Alt+F, I, C); then the file
# dialog of the given caption takes the file's name.
exchange() {
    press "$1" alt+f
    sleep 0.3
    press "$1" "$2"
    sleep 0.3
    press "$1" c
    dialog=$(wait_window "^$3") || fail "no window \"$3\""
    press "$dialog" ctrl+a
    type_text "$dialog" "$4"
    press "$dialog" Return
}

# A database with tasks in two categories, one of them with a note and a quote in its name.
start_program planora-first "$planora"
name_first_database work
window=$(wait_window "^Planora") || fail "no Planora window"
quit "$window" "$pid" Planora
db="$HOME/Documents/work.tqdb"
printf '"name","category","priority","note"\n"Water the plants","Home","Low",""\n"Call ""Anna"", then Bob","Work","High","Ask about the trip"\n' \
    > "$work/tasks.csv"
"$cli" import --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the tasks were not imported"

start_program planora-export "$planora" "$db"
window=$(wait_window "^Planora \\[$db") || fail "no Planora window for $db"
exchange "$window" e "Enter a filename for the export operation" "$work/exported.csv"
wait_window_gone "^Enter a filename" || fail "the export's file dialog stayed open"
quit "$window" "$pid" Planora
[ -s "$work/exported.csv" ] || fail "Export to CSV wrote no file"

# A new, empty database, and the exported file imported into it.
new="$HOME/Documents/new.tqdb"
: > "$new"
printf '"name"\n' > "$work/none.csv"
"$cli" import --format csv "$new" "$work/none.csv" > /dev/null || fail "the new database was not made"
start_program planora-import "$planora" "$new"
window=$(wait_window "^Planora \\[$new") || fail "no Planora window for $new"
exchange "$window" i "Enter a filename for the import operation" "$work/exported.csv"
done=$(wait_window "^Information\$") || fail "the import did not say it was done"
press "$done" Return
quit "$window" "$pid" Planora

"$cli" export --format csv "$db" "$work/first.csv" > /dev/null || fail "the first database does not read"
"$cli" export --format csv "$new" "$work/second.csv" > /dev/null || fail "the new database does not read"
/usr/bin/python3 - "$work/first.csv" "$work/second.csv" <<'PY' || fail "the databases differ: $(cat "$work/first.csv") // $(cat "$work/second.csv")"
import csv, sys
def tasks(path):
    rows = csv.DictReader(open(path, encoding="utf-8", newline=""))
    return sorted((r["id"], r["name"], r["category"], r["priority"], r["note"], r["status"]) for r in rows)
first, second = tasks(sys.argv[1]), tasks(sys.argv[2])
sys.exit(0 if len(first) == 2 and first == second else 1)
PY
echo "csv exchange: exported from the File menu, imported into a new database, the same tasks"
