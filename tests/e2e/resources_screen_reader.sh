#!/usr/bin/env bash
# Teamora's resources view as a screen reader meets it, over the accessibility bus: the column headers
# and the resources row by row, a click on the "Name" header's place re-ordering the rows read, and the
# footer's "Count: 3".
# usage: resources_screen_reader.sh TEAMORA
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
teamora="$1"
source "$here/desktop_session.sh"
on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"
mkdir -p "$HOME/Documents"
no_tips_at_start teamora

create_resource() {
    press "$window" Insert
    editor=$(wait_window "^Create Resource\$") || fail "Insert did not open \"Create Resource\""
    type_text "$editor" "$1"
    press "$editor" Tab
    type_text "$editor" "$2"
    press "$editor" Return
    wait_window_gone "^Create Resource\$" || fail "Enter did not close \"Create Resource\" for $1"
}
names() {
    /usr/bin/python3 "$here/a11y_grid.py" Teamora table Resources > "$work/table.txt" || return 1
    sed '1,/^--$/d' "$work/table.txt" | awk -F ' [|] ' '{ print $1 }'
}

start_program teamora "$teamora"
name_first_database work
window=$(wait_window "^Teamora") || fail "no Teamora window"
press "$window" ctrl+shift+r
sleep 0.5
create_resource "Cy Twombly" "cy@example.org"
create_resource "Ann Lee" "ann@example.org"
create_resource "Bob Stone" "bob@example.net"

place Teamora "Resources" > /dev/null || fail "the resources view is not on the accessibility bus"
names_read() { [ "$(names | tr '\n' ',')" = "$1" ]; }
wait_until 10 names_read "Cy Twombly,Ann Lee,Bob Stone," || fail "the resources read are not those created: $(cat "$work/table.txt")"
read -r _ nx ny nw nh < <(grep "^Name " "$work/table.txt") || fail "no Name column header: $(cat "$work/table.txt")"
click_at $((nx + nw / 2)) $((ny + nh / 2))
wait_until 10 names_read "Ann Lee,Bob Stone,Cy Twombly," || fail "a click on the Name header's place did not sort the resources read: $(cat "$work/table.txt")"
place Teamora "Count: 3" > /dev/null || fail "the resources footer's Count: 3 is not on the bus"
quit "$window" "$pid" Teamora
echo "resources screen reader: headers, rows, sorting by the Name header and Count: 3 read from the bus"
