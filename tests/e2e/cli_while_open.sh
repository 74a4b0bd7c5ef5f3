#!/usr/bin/env bash
# listora-cli beside a running Planora that holds its database: info, check and export read the file as
# it is on disk (the state of Planora's last save), import is refused with one message and changes
# nothing, and once Planora has ended the import goes through.
# usage: cli_while_open.sh PLANORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
planora="$1"; cli="$2"
source "$here/desktop_session.sh"
on_virtual_desktop "$@"

mkdir -p "$HOME/Documents"
no_tips_at_start planora

db="$HOME/Documents/held.tqdb"
: > "$db"
printf '"name","category"\n"Water the plants","Home"\n"Call Anna","Work"\n' > "$work/tasks.csv"
"$cli" import --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the tasks were not imported"

start_program planora "$planora" "$db"
window=$(wait_window "^Planora \\[$db") || fail "no Planora window for $db"

"$cli" info "$db" > "$work/info.txt" 2> "$work/info.err" || fail "info refused the held database: $(cat "$work/info.err")"
grep -q '^Tasks: 2$' "$work/info.txt" || fail "info did not read the tasks: $(cat "$work/info.txt")"
[ ! -s "$work/info.err" ] || fail "info said more: $(cat "$work/info.err")"
"$cli" check "$db" > /dev/null 2> "$work/check.err" || fail "check refused the held database: $(cat "$work/check.err")"
"$cli" export --format csv "$db" "$work/out.csv" 2> "$work/export.err" || fail "export refused: $(cat "$work/export.err")"
grep -q 'Call Anna' "$work/out.csv" || fail "the export lacks a task"

printf '"name"\n"Not while open"\n' > "$work/more.csv"
before=$(sha256sum < "$db")
if "$cli" import --format csv "$db" "$work/more.csv" > /dev/null 2> "$work/import.err"; then
    fail "import wrote a database that Planora holds"
fi
[ "$(wc -l < "$work/import.err")" -eq 1 ] || fail "import said more than one thing: $(cat "$work/import.err")"
grep -q 'in use by another program' "$work/import.err" || fail "import did not say why: $(cat "$work/import.err")"
[ "$(sha256sum < "$db")" = "$before" ] || fail "the refused import changed the file"

quit "$window" "$pid" Planora
"$cli" import --format csv "$db" "$work/more.csv" > /dev/null || fail "import failed once Planora had ended"
"$cli" info "$db" | grep -q '^Tasks: 3$' || fail "the import after Planora ended is not in the database"
echo "cli while open: info, check and export read the held database, import refused once and then done"
