#!/usr/bin/env bash
# Teamora's "Resource Assignment Bar" end to end, with real clicks, key presses and mouse drags (xdotool):
# a resource ticked with Space for the focused task, a task row dragged onto a resource, and a resource
# dragged onto a task row. Places are found through the accessibility bus; the assignments are read back
# from the database's XML export by listora-cli.
# usage: assignment_list.sh TEAMORA LISTORA_CLI TEAM_SAMPLE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
teamora="$1"; cli="$2"; sample="$3"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"
no_tips_at_start teamora
# Tasks "Write report" (Ann assigned) and "Buy milk"; resources Ann, Bob (Tester) and Cid.
"$sample" "$work/team.tqdb" || fail "the sample database was not written"

# Presses at one place, moves in steps (a drag starts only after some way) and lets go at the other.
drag() {
    xdotool mousemove --sync "$1" "$2" mousedown 1
    sleep 0.2
    local step
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync $(( $1 + ($3 - $1) * step / 8 )) $(( $2 + ($4 - $2) * step / 8 ))
        sleep 0.1
    done
    # Once more on the spot, so the target has seen the drag over its row before the drop.
    xdotool mousemove --sync $(( $3 + 2 )) "$4"
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
}

start_accessibility_bus "$work/a11y-bus.log"
start_program teamora "$teamora" "$work/team.tqdb"
window=$(wait_window "^Teamora") || fail "no Teamora window"
read -r rx ry rw rh < <(place Teamora "Task rows") || fail "the grid's rows are not on the accessibility bus"
# The rows in the database's order: "Write report", then "Buy milk", each about 22 pixels high.
report_y=$((ry + 10)); milk_y=$((ry + 32)); name_x=$((rx + 150))

# Focus "Write report", then Bob's name in the list (a click on a name ticks nothing), and Space ticks him.
click_at "$name_x" "$report_y"
read -r bx by bw bh < <(place Teamora "Bob (Tester)") || fail "Bob's row is not on the accessibility bus"
click_at $((bx + bw / 2)) $((by + bh / 2))
press "$window" space
sleep 0.5

# "Buy milk" dragged onto Cid.
read -r cx cy cw ch < <(place Teamora "Cid") || fail "Cid's row is not on the accessibility bus"
drag "$name_x" "$milk_y" $((cx + cw / 2)) $((cy + ch / 2))

# Cid (ticked now: the dragged task is the focused one) dragged onto "Write report".
read -r cx cy cw ch < <(place Teamora "Cid, assigned") || fail "Cid is not ticked after the task was dropped on him"
drag $((cx + cw / 2)) $((cy + ch / 2)) "$name_x" "$report_y"

quit "$window" "$pid" Teamora

"$cli" export --format tqxml "$work/team.tqdb" "$work/team.tqxml" > /dev/null || fail "the database does not read"
/usr/bin/python3 - "$work/team.tqxml" <<'PY' || fail "the assignments are not as made: $(grep -A3 '<Assignment>' "$work/team.tqxml")"
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def names(tag):
    # Tasks write "Id" and "Name", resources "id" and "name".
    return {e.findtext("Id") or e.findtext("id"): e.findtext("Name") or e.findtext("name") for e in root.iter(tag)}
tasks, resources = names("Task"), names("Resource")
made = sorted((tasks.get(a.findtext("TaskId")), resources.get(a.findtext("ResourceId"))) for a in root.iter("Assignment"))
expected = sorted([("Write report", "Ann"), ("Write report", "Bob"), ("Buy milk", "Cid"), ("Write report", "Cid")])
print("assignments:", made)
sys.exit(0 if made == expected else 1)
PY
echo "assignment list: Bob ticked with Space, a task dropped on Cid, Cid dropped on a task"
