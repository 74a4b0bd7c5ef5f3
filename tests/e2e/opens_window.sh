#!/usr/bin/env bash
# Starts a program under Xvfb and checks that its first window appears: the main window titled with the
# product name, or in the organizer editions the window that creates their first database.
# usage: opens_window.sh PROGRAM EDITION
set -euo pipefail
program="$1"
edition="$2"
title="${edition^}"
source "$(cd "$(dirname "$0")" && pwd)/desktop_session.sh"
on_virtual_desktop "$@"

# A copy in a folder of its own: the program must start even without the files it ships.
mkdir -p "$work/bin"
cp "$program" "$work/bin/"
start_program program "$work/bin/$(basename "$program")"
# The organizer editions ask for a new database before their first window.
window_shown() { xwininfo -root -tree 2>/dev/null | grep -qE "\"($title|Create a new database)\""; }
shown_or_ended() { window_shown || process_ended "$pid"; }
wait_until 60 shown_or_ended || true
if window_shown; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "window \"$title\" is shown"
    exit 0
fi
if process_ended "$pid"; then
    echo "the program ended before showing its window" >&2
    exit 1
fi
echo "no window titled \"$title\" appeared" >&2
exit 1
