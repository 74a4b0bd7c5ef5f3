#!/usr/bin/env bash
# The editors in a real window with a window manager that frames them: the task editor opened five times
# in a row (and the find window three times) comes back each time exactly where it was, and the category
# editor (Ctrl+G) takes a typed name and Enter as OK, the category found in the database after the program
# has ended.
# usage: dialog_placement.sh LISTORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
listora="$1"; cli="$2"
source "$here/desktop_session.sh"

if ! command -v openbox > /dev/null; then
    echo "FAIL: openbox is missing (scripts/setup test installs it)" >&2
    exit 1
fi

on_virtual_desktop "$@"

# A frame with a title bar: where a window is asked to stand and where its frame stands then differ.
start_program openbox openbox --sm-disable
no_tips_at_start listora

start_program listora "$listora"
window=$(wait_window "^Listora\$") || fail "no Listora window"

places=()
for opening in 1 2 3 4 5; do
    press "$window" Insert
    editor=$(wait_window "^Task \[ New \]\$") || fail "Insert did not open the task editor (opening $opening)"
    sleep 0.5
    places+=("$(xdotool getwindowgeometry "$editor" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')")
    press "$editor" Escape
    wait_window_gone "^Task \[ New \]\$" || fail "Esc did not close the task editor (opening $opening)"
done
for place in "${places[@]}"; do
    [ "$place" = "${places[0]}" ] || fail "the task editor moved between openings: ${places[*]}"
done

finds=()
for opening in 1 2 3; do
    press "$window" ctrl+f
    find=$(wait_window "^Find\$") || fail "Ctrl+F did not open the find window (opening $opening)"
    sleep 0.5
    finds+=("$(xdotool getwindowgeometry "$find" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')")
    press "$find" Escape
    wait_window_gone "^Find\$" || fail "Esc did not close the find window (opening $opening)"
done
for place in "${finds[@]}"; do
    [ "$place" = "${finds[0]}" ] || fail "the find window moved between openings: ${finds[*]}"
done

press "$window" ctrl+g
editor=$(wait_window "^Create Category\$") || fail "Ctrl+G did not open the category editor"
type_text "$editor" "Garden shed"
press "$editor" Return
wait_window_gone "^Create Category\$" || fail "Enter did not close the category editor"
quit "$window" "$pid" Listora

"$cli" export --format tqxml "$XDG_DATA_HOME/listora/tm_date.dat" "$work/all.tqxml" > /dev/null ||
    fail "the database does not read"
grep -q 'Garden shed' "$work/all.tqxml" || fail "the typed category is not in the database"
echo "editors: the task editor stood at ${places[0]} five times, the category editor took a name and Enter"
