#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what lands there, and starts the installed Planora
# on a virtual desktop: it must show its window, open the installed guide from Help (F1), end cleanly and
# leave a log-in entry that starts the installed program.
# Usage: check_install.sh BUILD_DIR
set -u
build=$1
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/e2e/desktop_session.sh
source "$here/../e2e/desktop_session.sh"
on_virtual_desktop "$@"
prefix="$work/prefix"

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1; then
    cat "$work/install.out"
    echo "FAIL: cmake --install failed"
    exit 1
fi

problems=0
problem() {
    echo "FAIL: $*"
    problems=$((problems + 1))
}

# A real, non-empty file (the build tree links to the sources; an installation must not).
expect_file() {
    if [ -L "$prefix/$1" ]; then
        problem "$1 is a symbolic link"
    elif [ ! -s "$prefix/$1" ]; then
        problem "$1 is missing or empty"
    fi
}

# A PNG picture of size x size pixels: the signature, then the width and height of its header.
expect_png() {
    expect_file "$1"
    /usr/bin/python3 - "$prefix/$1" "$2" <<'PY' 2>/dev/null || problem "$1 is not a $2x$2 PNG picture"
import struct, sys
head = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
sys.exit(0 if head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (size, size) else 1)
PY
}

# The list of pages a page of the guide offers, without its mark of the current one.
pages_of() {
    sed -n '/<nav class="pages"/,/<\/nav>/p' "$1" | sed 's/ aria-current="page"//'
}

for program in listora planora teamora listora-cli; do
    [ -x "$prefix/bin/$program" ] || problem "bin/$program is missing or not executable"
done

for edition in listora planora teamora; do
    share=share/$edition
    for file in tips.txt docs/index.html docs/style.css sounds/reminder.wav icons/$edition.svg \
                mime/listora-tqdb.xml desktop/$edition.desktop; do
        expect_file "$share/$file"
    done
    [ ! -e "$prefix/$share/sounds/make_reminder_wav.py" ] || problem "$share/sounds holds the sound's generator"
    entry="share/applications/$edition.desktop"
    expect_file "$entry"
    expect_file "share/icons/hicolor/scalable/apps/$edition.svg"
    for size in 16 32 48 64 128 256; do
        expect_png "share/icons/hicolor/${size}x${size}/apps/$edition.png" "$size"
    done
    grep -q "^Icon=$edition\$" "$prefix/$entry" 2>/dev/null || problem "$entry does not name its icon"
    # The menu entry starts the program installed with it.
    launcher=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/$entry" 2>/dev/null)
    if [ "$launcher" != "$edition" ] || [ ! -x "$prefix/bin/$launcher" ]; then
        problem "$entry starts \"$launcher\", not the installed $edition"
    fi

    # Every page of the guide links only to pages and pictures that are there, and carries the same list
    # of pages as the contents page (each marks itself as the current one).
    docs="$prefix/$share/docs"
    for page in "$docs"/*.html; do
        [ -e "$page" ] || continue
        [ "$(pages_of "$page")" = "$(pages_of "$docs/index.html")" ] ||
            problem "$(basename "$page") lists other pages than index.html"
        grep -q "<a href=\"$(basename "$page")\"" "$docs/index.html" ||
            problem "index.html does not list $(basename "$page")"
        for target in $(grep -o '\(href\|src\)="[^"#:]*' "$page" | sed 's/^[a-z]*="//'); do
            [ -e "$(dirname "$page")/$target" ] || problem "$(basename "$page") refers to missing $target"
        done
    done
done
expect_file share/mime/packages/listora-tqdb.xml
grep -q '^Exec=listora$' "$prefix/share/applications/listora.desktop" 2>/dev/null ||
    problem "listora.desktop does not start listora without a file"
for edition in planora teamora; do
    grep -q '^MimeType=application/x-tqdb;$' "$prefix/share/applications/$edition.desktop" 2>/dev/null ||
        problem "$edition.desktop does not open .tqdb files"
done

# Each edition's tips tell only of what that edition has.
declare -A foreign_tips=(
    [listora]='\.tqdb|File > Export|Planora|Teamora|resources view|FTP|Resource Assignment'
    [planora]='tm_date\.dat|Teamora|resources view|FTP|Resource Assignment'
    [teamora]='tm_date\.dat'
)
for edition in listora planora teamora; do
    file="$prefix/share/$edition/tips.txt"
    count=$(grep -c '[^[:space:]]' "$file" 2>/dev/null)
    count=${count:-0}
    [ "$count" -ge 20 ] || problem "share/$edition/tips.txt holds $count tips, fewer than 20"
    if foreign=$(grep -E "^\[|${foreign_tips[$edition]}" "$file"); then
        problem "share/$edition/tips.txt tells of what $edition does not have: $foreign"
    fi
done
tips=$(grep -c '[^[:space:]]' "$prefix/share/listora/tips.txt" 2>/dev/null)

if [ "$problems" -ne 0 ]; then
    exit 1
fi

# The installed Planora on a desktop of its own. Help hands the guide to the desktop's opener, xdg-open;
# the one on this run's path only writes down what it was given.
mkdir -p "$HOME/Documents" "$work/opener"
no_tips_at_start planora
cat > "$work/opener/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$@" >> "$(dirname "$0")/../opened.txt"
OPENER
chmod +x "$work/opener/xdg-open"

cd "$work"
PATH="$work/opener:$PATH" start_program planora "$prefix/bin/planora"
# A program that cannot start at all says so at once, rather than after the wait for its window.
shown_or_ended() { shown_window "^Create a new database\$" > /dev/null || process_ended "$pid"; }
wait_until "$wait_seconds" shown_or_ended
process_ended "$pid" && fail "the installed Planora ended before showing a window"
name_first_database guide
window=$(wait_window "^Planora \\[") || fail "the installed Planora showed no window"
press "$window" F1
wait_until "$wait_seconds" test -s "$work/opened.txt"
[ -s "$work/opened.txt" ] || fail "Help (F1) opened nothing"
guide="$prefix/share/planora/docs/index.html"
opened=$(head -1 "$work/opened.txt")
[ "$opened" = "file://$guide" ] || fail "Help opened \"$opened\", not the installed guide $guide"
quit "$window" "$pid" "the installed Planora"
[ -s "$HOME/Documents/guide.tqdb" ] || fail "the installed Planora saved no database"
# "Start automatically when I log in" is on at first: the log-in entry starts the installed program.
entry="$XDG_CONFIG_HOME/autostart/Planora.desktop"
[ -s "$entry" ] || fail "the installed Planora wrote no log-in entry $entry"
grep -qx "Exec=\"$(realpath "$prefix/bin/planora")\"" "$entry" ||
    fail "the log-in entry does not start the installed Planora: $(grep '^Exec=' "$entry")"
echo "installed into a temporary prefix: all files in place, $tips tips; the installed Planora opened its guide"
