#!/usr/bin/env bash
# End-to-end runs of one edition under a virtual X server, driven by real key presses (xdotool), with the
# database checked afterwards by listora-cli.
# usage: desktop_shell.sh PROGRAM EDITION LISTORA_CLI
set -euo pipefail
program="$1"
edition="$2"
cli="$3"
title="${edition^}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/desktop_session.sh"

on_virtual_desktop "$@"

data="$XDG_DATA_HOME/$edition"
config="$XDG_CONFIG_HOME/$edition"

if [ "$edition" = listora ]; then
    # First start: the folders, the database with its one category, the window.
    start_program first "$program"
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
    start_program first "$program"
    name_first_database work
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
    start_program second "$program" "$other"
    window=$(wait_window "^$title \\[$other\\]") || fail "no window captioned with $other"
    press "$window" alt+F4
    wait_exit "$pid" || fail "Alt+F4 did not end the program"
    wait "$pid" || fail "shutdown ended with status $?"
    grep -q "^LastOpened=$other\$" "$config/$edition.dsk" || fail "the settings do not name $other"

    # A home without ~/Documents: the documents folder is proposed all the same, and made for the first
    # database named there by keyboard.
    export HOME="$work/bare/home" XDG_CONFIG_HOME="$work/bare/config" XDG_DATA_HOME="$work/bare/data"
    export XDG_STATE_HOME="$work/bare/state"
    mkdir -p "$HOME"
    start_program bare "$program"
    name_first_database planning
    db="$HOME/Documents/planning.tqdb"
    window=$(wait_window "^$title \\[$db\\]") || fail "no window captioned with $db in a home without Documents"
    quit "$window" "$pid" "$edition"
    info=$("$cli" info "$db") || fail "the database made in the new documents folder does not read: $info"
    grep -q "^Categories: 1$" <<<"$info" || fail "expected one category in $db: $info"
    echo "$edition: new database on first start, also without ~/Documents; command-line database in the caption"
fi
