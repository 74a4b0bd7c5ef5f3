#!/usr/bin/env bash
# Runs an edition's program with --help, --version and a mistyped option, with no display at all: each
# must answer and end at once, without starting (nothing written into its home).
# usage: command_line.sh PROGRAM EDITION PRODUCT VERSION
set -euo pipefail
program="$1"; edition="$2"; product="$3"; version="$4"
source "$(cd "$(dirname "$0")/../e2e" && pwd)/desktop_session.sh"
start_private_session
answers="$work/answers"
mkdir "$answers"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# run ARGS...: sets status, out and err.
run() {
    status=0
    timeout 20 "$program" "$@" > "$answers/out" 2> "$answers/err" || status=$?
    out="$(cat "$answers/out")"; err="$(cat "$answers/err")"
}

for option in --help -h; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option ended with status $status: $err"
    [ -z "$err" ] || fail "$option wrote to standard error: $err"
    first="$(head -1 <<<"$out")"
    if [ "$edition" = listora ]; then
        [ "$first" = "Usage: $edition [OPTION]..." ] || fail "$option: usage line is '$first'"
        ! grep -q DATABASE_FILE <<<"$out" || fail "$option offers a database file in Listora: $out"
    else
        [ "$first" = "Usage: $edition [OPTION]... [DATABASE_FILE]" ] || fail "$option: usage line is '$first'"
    fi
    grep -q -- "--version" <<<"$out" || fail "$option does not tell of --version: $out"
    grep -q "^$product is a to-do list manager" <<<"$out" || fail "$option does not name $product: $out"
done

run --version
[ "$status" -eq 0 ] || fail "--version ended with status $status: $err"
[ "$out" = "$product $version" ] || fail "--version printed '$out', not '$product $version'"

for option in --bogus -x --help=me; do
    run "$option"
    [ "$status" -eq 2 ] || fail "$option ended with status $status, not 2"
    [ -z "$out" ] || fail "$option wrote to standard output: $out"
    grep -q -- "unknown option '$option'" <<<"$err" || fail "$option: no short error: $err"
    grep -q -- "$edition --help" <<<"$err" || fail "$option does not point to --help: $err"
done

# --version after a file name and Qt's own options still only answers.
run -style fusion some.tqdb --version
[ "$status" -eq 0 ] && [ "$out" = "$product $version" ] || fail "--version after other arguments: $status '$out' $err"

written() { find "$work" -mindepth 1 ! -path "$HOME" ! -path "$XDG_RUNTIME_DIR" ! -path "$answers" ! -path "$answers/*"; }
[ -z "$(written)" ] || fail "the program started and wrote: $(written)"
echo "$edition: --help, --version and a mistyped option answered without a display"
