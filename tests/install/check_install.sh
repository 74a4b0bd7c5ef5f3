#!/bin/sh
# Installs the build into a temporary prefix and checks what lands there.
# Usage: check_install.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/listora-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log"
    rm -f "$prefix.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi
rm -f "$prefix.log"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A real, non-empty file (the build tree links to the sources; an installation must not).
expect_file() {
    if [ -L "$prefix/$1" ]; then
        fail "$1 is a symbolic link"
    elif [ ! -s "$prefix/$1" ]; then
        fail "$1 is missing or empty"
    fi
}

for program in listora planora teamora listora-cli; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done

for edition in listora planora teamora; do
    share=share/$edition
    for file in tips.txt docs/index.html docs/style.css sounds/reminder.wav icons/$edition.svg \
                mime/listora-tqdb.xml desktop/$edition.desktop; do
        expect_file "$share/$file"
    done
    [ ! -e "$prefix/$share/sounds/make_reminder_wav.py" ] || fail "$share/sounds holds the sound's generator"
    expect_file "share/applications/$edition.desktop"
    expect_file "share/icons/hicolor/scalable/apps/$edition.svg"
    grep -q "^Icon=$edition\$" "$prefix/share/applications/$edition.desktop" 2>/dev/null ||
        fail "share/applications/$edition.desktop does not name its icon"

    # Every page of the guide links only to pages and files that are there.
    for page in "$prefix/$share"/docs/*.html; do
        [ -e "$page" ] || continue
        for target in $(grep -o 'href="[^"#:]*' "$page" | sed 's/^href="//'); do
            [ -e "$(dirname "$page")/$target" ] || fail "$(basename "$page") links to missing $target"
        done
    done
done
expect_file share/mime/packages/listora-tqdb.xml
grep -q '^Exec=listora$' "$prefix/share/applications/listora.desktop" 2>/dev/null ||
    fail "listora.desktop does not start listora without a file"

tips=$(grep -c '[^[:space:]]' "$prefix/share/listora/tips.txt" 2>/dev/null)
tips=${tips:-0}
[ "$tips" -ge 20 ] || fail "share/listora/tips.txt holds $tips tips, fewer than 20"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "installed into a temporary prefix: all files in place, $tips tips"
