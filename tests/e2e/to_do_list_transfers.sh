#!/usr/bin/env bash
# Teamora's mail and publishing end to end, to an SMTP and an FTP server on this machine, on a team
# database with the resource Ann assigned to "Write report" (Bob and Cid have nothing to do):
# - the tasks selected in the grid and Ctrl+I ("Send task to assigned resource") put up the progress
#   dialog and the message reaches Ann with her task alone;
# - in the resources view, Ann's row and Ctrl+T ("Send To Do List") mail her to-do list;
# - Ctrl+W ("Put To Do list to FTP") puts her page on the FTP server and mails her its address.
# usage: to_do_list_transfers.sh TEAMORA TEAM_SAMPLE_WRITER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
teamora="$1"; writer="$2"
source "$here/desktop_session.sh"
on_virtual_desktop "$@"

start_accessibility_bus "$work/a11y-bus.log"

# The tests' SMTP server, which runs until its standard input closes.
mkdir -p "$work/inbox"
mkfifo "$work/smtp-input"
/usr/bin/python3 "$here/../exchange/smtp_server.py" "$work/inbox" < "$work/smtp-input" > "$work/smtp-port" \
    2> "$work/smtp-server.log" &
exec 7> "$work/smtp-input"
wait_until 10 grep -q '^PORT ' "$work/smtp-port" 2>/dev/null || true
port=$(sed -n 's/^PORT //p' "$work/smtp-port")
[ -n "$port" ] || fail "the SMTP server did not start"

# The tests' FTP server, with one user whose home is ftp-root.
mkdir -p "$work/ftp-root"
mkfifo "$work/ftp-input"
/usr/bin/python3 "$here/../exchange/ftp_server.py" "$work/ftp-root" planner secret "$work/ftp-commands" \
    < "$work/ftp-input" > "$work/ftp-port" 2> "$work/ftp-server.log" &
exec 8> "$work/ftp-input"
wait_until 10 grep -q '^PORT ' "$work/ftp-port" 2>/dev/null || true
ftp_port=$(sed -n 's/^PORT //p' "$work/ftp-port")
[ -n "$ftp_port" ] || fail "the FTP server did not start"

db="$HOME/Documents/team.tqdb"
mkdir -p "$HOME/Documents"
"$writer" "$db" || fail "the team database was not written"

# The SMTP and FTP options as the Options dialog stores them (an FTP host may carry its port); no tip of
# the day to take the keys.
settings="$XDG_CONFIG_HOME/teamora/teamora.dsk"
mkdir -p "$(dirname "$settings")"
printf '[Options]\nShowTipsAtStartup=N\n[Options_SMTP]\nHost=127.0.0.1\nPort=%s\nType=0\nSenderEMail=office@example.org\nSenderName=Office\n' \
    "$port" > "$settings"
printf '[Options_FTP]\nHost=127.0.0.1:%s\nUser=planner\nPassword=secret\nOutdir=\nHTTPAdress=http://intranet.example.org/todo\nSendNotify=Y\n' \
    "$ftp_port" >> "$settings"

start_program teamora "$teamora" "$db"
window=$(wait_window "^Teamora \\[$db") || fail "no Teamora window for $db"
read -r rx ry rw rh < <(place Teamora "Task rows") || fail "the grid's rows are not on the accessibility bus"
click_at $((rx + rw / 2)) $((ry + 5))
press "$window" ctrl+a
press "$window" ctrl+i
wait_until 20 test -e "$work/inbox/msg-001.txt" || true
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

# The resources view; a click on its first row, under the header, selects Ann.
press "$window" ctrl+shift+r
read -r rx ry rw rh < <(place Teamora "Resources") || fail "the resources list is not on the accessibility bus"
click_at $((rx + 30)) $((ry + 30))
press "$window" ctrl+t
wait_for_message() {
    wait_until 20 test -e "$work/inbox/$1" || fail "$2"
}
wait_for_message msg-002.txt "Ctrl+T sent no to-do list"
grep -qx 'rcpt=ann@example.org' "$work/inbox/msg-002.txt" || fail "the to-do list is not for Ann: $(cat "$work/inbox/msg-002.txt")"
grep -q "To Do List for 'Ann'" "$work/inbox/msg-002.txt" || fail "the to-do list has another subject: $(cat "$work/inbox/msg-002.txt")"
wait_window_gone "^Teamora\$" || fail "the progress dialog stayed up after sending"

press "$window" ctrl+w
page_published() { [ -n "$(ls "$work/ftp-root")" ]; }
wait_until 20 page_published || true
page=$(ls "$work/ftp-root")
[ -n "$page" ] || fail "Ctrl+W put no page on the FTP server: $(cat "$work/ftp-commands" 2>/dev/null)"
grep -q "Write report" "$work/ftp-root/$page" || fail "the page $page does not list Ann's task"
wait_for_message msg-003.txt "no mail told Ann of her page"
/usr/bin/python3 - "$work/inbox/msg-003.txt" "http://intranet.example.org/todo/$page" <<'PY' \
    || fail "the notice does not link $page: $(cat "$work/inbox/msg-003.txt")"
import sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
parts = [l.split("|", 3)[3] for l in lines if l.startswith("part=")]
text = " ".join(bytes.fromhex(p.strip()).decode("utf-8", "replace") for p in parts)
sys.exit(0 if "rcpt=ann@example.org" in lines and sys.argv[2] in text else 1)
PY
wait_window_gone "^Teamora\$" || fail "the progress dialog stayed up after publishing"
[ "$(ls "$work/inbox" | grep -c '^msg-')" = 3 ] || fail "other messages went out: $(ls "$work/inbox")"
quit "$window" "$pid" Teamora

exec 7>&- 8>&-
echo "team mail and publishing: the task, the to-do list and the page reached the servers"
