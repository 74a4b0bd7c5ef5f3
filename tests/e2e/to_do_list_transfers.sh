#!/usr/bin/env bash
# Teamora's task mail end to end: on a team database with the resource Ann assigned to "Write report",
# the tasks selected in the grid and Ctrl+I ("Send task to assigned resource") put up the progress dialog
# and the message reaches the SMTP server on this machine, addressed to Ann, with the task in its page.
# usage: to_do_list_transfers.sh TEAMORA WRITE_TEAM_DATABASE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
teamora="$1"; writer="$2"
source "$here/desktop_session.sh"
start_private_session

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
teamora="$1"; writer="$2"; work="$3"; here="$4"
source "$here/desktop_session.sh"
start_accessibility_bus "$work/a11y-bus.log"

# The tests' SMTP server, which runs until its standard input closes.
mkdir -p "$work/inbox"
mkfifo "$work/smtp-input"
/usr/bin/python3 "$here/../exchange/smtp_server.py" "$work/inbox" < "$work/smtp-input" > "$work/smtp-port" \
    2> "$work/smtp-server.log" &
exec 7> "$work/smtp-input"
for _ in $(seq 1 100); do
    grep -q '^PORT ' "$work/smtp-port" 2>/dev/null && break
    sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/smtp-port")
[ -n "$port" ] || fail "the SMTP server did not start"

db="$HOME/Documents/team.tqdb"
mkdir -p "$HOME/Documents"
"$writer" "$db" || fail "the team database was not written"

# The SMTP options as the Options dialog stores them; no tip of the day to take the keys.
settings="$XDG_CONFIG_HOME/teamora/teamora.dsk"
mkdir -p "$(dirname "$settings")"
printf '[Options]\nShowTipsAtStartup=N\n[Options_SMTP]\nHost=127.0.0.1\nPort=%s\nType=0\nSenderEMail=office@example.org\nSenderName=Office\n' \
    "$port" > "$settings"

"$teamora" "$db" > "$work/teamora.log" 2>&1 &
pid=$!
window=$(wait_window "^Teamora \\[$db") || fail "no Teamora window for $db"
# The sample's tree filters the grid by the category Work: Categories > Show Task For All Categories.
press "$window" alt+c
sleep 0.5
press "$window" t
sleep 0.5
read -r rx ry rw rh < <(place Teamora "Task rows") || fail "the grid's rows are not on the accessibility bus"
click_at $((rx + rw / 2)) $((ry + 5))
press "$window" ctrl+a
press "$window" ctrl+i
for _ in $(seq 1 200); do
    [ -e "$work/inbox/msg-001.txt" ] && break
    sleep 0.1
done
[ -e "$work/inbox/msg-001.txt" ] || fail "Ctrl+I sent no message"
grep -qx 'rcpt=ann@example.org' "$work/inbox/msg-001.txt" || fail "the message is not for Ann: $(cat "$work/inbox/msg-001.txt")"
/usr/bin/python3 - "$work/inbox/msg-001.txt" <<'PY' || fail "the message does not list Ann's task: $(cat "$work/inbox/msg-001.txt")"
import sys
parts = [l.split("|", 3) for l in open(sys.argv[1], encoding="utf-8") if l.startswith("part=text/html")]
page = bytes.fromhex(parts[0][3].strip()).decode("utf-8", "replace") if parts else ""
sys.exit(0 if "Write report" in page and "Buy milk" not in page else 1)
PY
# The progress dialog (titled with the program's name alone) goes once the session has ended.
wait_window_gone "^Teamora\$" || fail "the progress dialog stayed up"
[ "$(ls "$work/inbox" | grep -c '^msg-')" = 1 ] || fail "more than one message went out"
quit "$window" "$pid" Teamora

# Once the resources view is on the main window, the same run drives it: Ctrl+Shift+R, Ann's row selected,
# Ctrl+T (Send To Do List) to this server and Ctrl+W (Put To Do list to FTP) to tests/exchange/ftp_server.py.
exec 7>&-
echo "task mail: Ctrl+I sent the selected task to Ann through the SMTP server"
DRIVE
chmod +x "$work/drive.sh"
run_on_virtual_desktop "$work/drive.sh" "$teamora" "$writer" "$work" "$here"
