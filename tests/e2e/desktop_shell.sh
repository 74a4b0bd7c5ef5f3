#!/usr/bin/env bash
# End-to-end runs of one edition under a virtual X server, driven by real key presses (xdotool), with the
# database checked afterwards by listora-cli.
# usage: desktop_shell.sh PROGRAM EDITION LISTORA_CLI
set -euo pipefail
program="$1"
edition="$2"
cli="$3"
title="${edition^}"

work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
program="$1"; edition="$2"; cli="$3"; title="$4"; work="$5"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits for a window whose name matches the pattern; prints its id.
wait_window() {
    for _ in $(seq 1 150); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
            echo "$id"; return 0
        fi
        sleep 0.1
    done
    return 1
}
wait_exit() {
    for _ in $(seq 1 150); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}
# Real key presses (XTEST) into the window, focused first. The window may be gone before the keys are
# released (Alt+F4), which is fine.
press() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key "$2" 2>/dev/null || true
}
type_text() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool type --delay 20 "$2"
}

data="$XDG_DATA_HOME/$edition"
config="$XDG_CONFIG_HOME/$edition"

if [ "$edition" = listora ]; then
    # First start: the folders, the database with its one category, the window.
    "$program" > "$work/first.log" 2>&1 &
    pid=$!
    window=$(wait_window "^$title\$") || fail "no window titled $title"
    [ -f "$data/tm_date.dat" ] || fail "first start wrote no database"

    # A second start hands over to the first and ends at once, successfully.
    "$program" > "$work/second.log" 2>&1 || fail "second start ended with status $?"
    [ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] || fail "two windows after a second start"
    kill -0 "$pid" || fail "the first instance ended"

    # Alt+F4 shuts down in order: everything saved.
    press "$window" alt+F4
    wait_exit "$pid" || fail "Alt+F4 did not end the program"
    wait "$pid" || fail "shutdown ended with status $?"
    for file in listora.dsk TFrmMain.dsk ver.dsk BarMlistora.dsk listora_dock.dsk; do
        [ -s "$config/$file" ] || fail "no $file after shutdown"
    done
    info=$("$cli" info "$data/tm_date.dat") || fail "the database does not read: $info"
    grep -q "^Categories: 1$" <<<"$info" || fail "expected one category: $info"
    grep -q "^Tasks: 0$" <<<"$info" || fail "expected no task: $info"
    echo "listora: first start, second start, Alt+F4 shutdown"
else
    # First start with nothing to open: the new-database window asks for a name.
    mkdir -p "$HOME/Documents"
    "$program" > "$work/first.log" 2>&1 &
    pid=$!
    dialog=$(wait_window "^Create a new database\$") || fail "no new-database window on the first start"
    press "$dialog" ctrl+a
    type_text "$dialog" "work"
    press "$dialog" Return
    db="$HOME/Documents/work.tqdb"
    window=$(wait_window "^$title \\[$db\\]") || fail "no window captioned with $db"
    press "$window" alt+F4
    wait_exit "$pid" || fail "Alt+F4 did not end the program"
    wait "$pid" || fail "shutdown ended with status $?"
    "$cli" check "$db" || fail "the new database does not read"

    # A database named on the command line is opened and shown in the caption.
    mkdir -p "$work/files"
    other="$work/files/other.tqdb"
    cp "$db" "$other"
    "$program" "$other" > "$work/second.log" 2>&1 &
    pid=$!
    window=$(wait_window "^$title \\[$other\\]") || fail "no window captioned with $other"
    press "$window" alt+F4
    wait_exit "$pid" || fail "Alt+F4 did not end the program"
    wait "$pid" || fail "shutdown ended with status $?"
    grep -q "^LastOpened=$other\$" "$config/$edition.dsk" || fail "the settings do not name $other"
    echo "$edition: new database on first start, command-line database in the caption"
fi
DRIVE
chmod +x "$work/drive.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# A session bus as on a desktop: without one, the tray and accessibility wait for one to start. Tests run
# side by side: each looks for a free display from a number of its own, so that two never share one.
xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" dbus-run-session -- "$work/drive.sh" "$program" "$edition" "$cli" "$title" "$work"
