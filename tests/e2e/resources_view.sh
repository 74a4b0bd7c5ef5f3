#!/usr/bin/env bash
# Teamora's resources view end to end: Ctrl+Shift+R shows the Resources level, Insert opens "Create
# Resource" for typed resources, F4 edits the focused one, Del deletes one after the question, and after
# Alt+F4 listora-cli finds the two others with their e-mail addresses in the database. Keys only.
# usage: resources_view.sh TEAMORA LISTORA_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
teamora="$1"; cli="$2"
source "$here/desktop_session.sh"
on_virtual_desktop "$@"

mkdir -p "$HOME/Documents"
no_tips_at_start teamora

# Insert on the Resources level: the editor opens on "Name:", Tab goes on to "E-Mail:", Enter is OK.
create_resource() {
    press "$window" Insert
    editor=$(wait_window "^Create Resource\$") || fail "Insert did not open \"Create Resource\""
    type_text "$editor" "$1"
    press "$editor" Tab
    type_text "$editor" "$2"
    press "$editor" Return
    wait_window_gone "^Create Resource\$" || fail "Enter did not close \"Create Resource\" for $1"
}

start_program teamora "$teamora"
name_first_database work
window=$(wait_window "^Teamora") || fail "no Teamora window"
press "$window" ctrl+shift+r
sleep 0.5
create_resource "Ann Lee" "ann@example.org"
create_resource "Bob Stone" "bob@example.net"

# The new resource has the focus: F4 edits it; its e-mail address is replaced.
press "$window" F4
editor=$(wait_window "^Edit Resource\$") || fail "F4 did not open \"Edit Resource\""
press "$editor" Tab
press "$editor" ctrl+a
type_text "$editor" "bob@example.com"
press "$editor" Return
wait_window_gone "^Edit Resource\$" || fail "Enter did not close \"Edit Resource\""

# Del deletes the focused resource after the question (the task list's Del must not take the key).
create_resource "Cy Twombly" "cy@example.org"
press "$window" Delete
question=$(wait_window "^Confirm\$") || fail "Del did not ask before deleting the resource"
press "$question" y
wait_window_gone "^Confirm\$" || fail "the question stayed open"
quit "$window" "$pid" Teamora

db="$HOME/Documents/work.tqdb"
"$cli" export --format tqxml "$db" "$work/database.xml" > /dev/null || fail "the database does not read"
/usr/bin/python3 - "$work/database.xml" <<'PY' || fail "the resources are not in the database: $(cat "$work/database.xml")"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
found = set()
for element in root.iter():
    texts = {child.tag.lower(): (child.text or "") for child in element}
    texts.update({k.lower(): v for k, v in element.attrib.items()})
    if "name" in texts and "email" in texts:
        found.add((texts["name"], texts["email"]))
expected = {("Ann Lee", "ann@example.org"), ("Bob Stone", "bob@example.com")}
sys.exit(0 if expected == found else 1)
PY
echo "resources view: resources created, edited and deleted from the keyboard, the database holds the result"
