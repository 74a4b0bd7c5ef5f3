#!/usr/bin/env bash
# Starts a program under Xvfb and checks that its first window appears: the main window titled with the
# product name, or in the organizer editions the window that creates their first database.
# usage: opens_window.sh PROGRAM EDITION
set -euo pipefail
program="$1"
edition="$2"
title="${edition^}"

workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
# A copy in a folder of its own: the program must start even without the files it ships.
cp "$program" "$workdir/"
export HOME="$workdir/home" XDG_CONFIG_HOME="$workdir/config" XDG_DATA_HOME="$workdir/data"
export XDG_STATE_HOME="$workdir/state" XDG_RUNTIME_DIR="$workdir/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

cat > "$workdir/check.sh" <<CHECK
#!/usr/bin/env bash
"$workdir/$(basename "$program")" &
pid=\$!
for _ in \$(seq 1 300); do
    # The organizer editions ask for a new database before their first window.
    if xwininfo -root -tree 2>/dev/null | grep -qE "\"($title|Create a new database)\""; then
        kill \$pid; wait \$pid 2>/dev/null || true
        echo "window \"$title\" is shown"
        exit 0
    fi
    if ! kill -0 \$pid 2>/dev/null; then
        echo "the program ended before showing its window" >&2
        exit 1
    fi
    sleep 0.2
done
kill \$pid 2>/dev/null || true
echo "no window titled \"$title\" appeared" >&2
exit 1
CHECK
chmod +x "$workdir/check.sh"
source "$(cd "$(dirname "$0")" && pwd)/desktop_session.sh"
run_on_virtual_desktop "$workdir/check.sh"
