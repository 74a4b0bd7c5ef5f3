# The driver of the end-to-end scripts: a private home with its own XDG folders, a virtual X server with a
# session bus (and the accessibility bus where asked), the programs started in it, and the helpers the
# scripts drive them with. Every process a script starts is ended with it, also after a failure or when
# its time is up. Sourced, never run.
#
# A script sources this file and calls `on_virtual_desktop "$@"`: the call starts the desktop and runs
# the script again on it, and everything after the call runs there. Then:
#   start_accessibility_bus              the accessibility bus, with the programs reporting to it
#   start_program NAME PROGRAM [ARG...]  a program in the background, its output in $work/NAME.log; sets $pid
#   wait_window PATTERN [SECONDS]        the id of a shown window whose name matches, once there is one
#   wait_window_gone PATTERN, wait_exit PID, wait_until SECONDS COMMAND...
#   press WINDOW KEYS, type_text WINDOW TEXT, click_at X Y, place PROGRAM NAME, quit WINDOW PID NAME
#   fail MESSAGE                         says what was on the screen (with a screenshot) and ends the run
# $work is the run's own folder, removed at the end (kept when KEEP_WORK is set). E2E_DEADLINE (seconds)
# ends a run that takes longer with a failure that says what was on the screen; E2E_WAIT_SECONDS is the
# usual wait for a window (60).

session_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# A home of its own under the folder given, as a desktop session has it.
make_private_home() {
    export HOME="$1/home" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" XDG_STATE_HOME="$1/state"
    export XDG_RUNTIME_DIR="$1/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# The processes below the given one, the deepest first.
descendants_of() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2> /dev/null); do
        descendants_of "$child"
        echo "$child"
    done
}

# Ends every process this shell started and theirs: politely first, then for good. A process whose
# parent ends would be handed to init and escape, so the whole tree is listed before anything is ended.
end_started_processes() {
    local started
    started="$(descendants_of $$)"
    [ -n "$started" ] || return 0
    # shellcheck disable=SC2086
    kill -TERM $started 2> /dev/null || true
    local left
    for _ in $(seq 1 20); do
        left="$(still_running $started)"
        [ -n "$left" ] || break
        sleep 0.1
    done
    # shellcheck disable=SC2086
    [ -z "$left" ] || kill -KILL $left 2> /dev/null || true
}

# Those of the processes given that still run. An ended process whose parent ended before it stays a
# zombie where nothing reaps what is handed to init (as in some containers): that one has ended.
still_running() {
    local IFS=,
    { ps -o pid=,stat= -p "$*" 2> /dev/null || true; } | awk '$2 !~ /^Z/ { print $1 }'
}

# Ends a process and every process below it.
stop_tree() {
    local process
    for process in $(descendants_of "$1") "$1"; do
        kill -TERM "$process" 2> /dev/null || true
    done
}

# Stops a process and every process below it at once, so that none can start another or be handed to
# init, and then ends them all for good.
kill_tree() {
    local tree
    tree="$(descendants_of "$1") $1"
    # shellcheck disable=SC2086
    kill -STOP $tree 2> /dev/null || true
    # shellcheck disable=SC2086
    kill -KILL $tree 2> /dev/null || true
}

stop_process() {
    kill "$1" 2> /dev/null || true
    wait "$1" 2> /dev/null || true
}

# A work folder of the run's own with a private home in it, both gone when the run ends, and every
# process the run started ended with it: sets $work.
start_private_session() {
    work="$(mktemp -d)"
    make_private_home "$work"
    trap 'status=$?; end_started_processes; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"; exit "$status"' EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    trap 'exit 129' HUP
}

# Starts a virtual X server on a display it picks itself, as a child of this shell (so that whatever ends
# the run ends the server too), and sets $display and $server once a client has really spoken to it;
# fails when it never does.
# -noreset: the check below is the server's first client, and a server resetting as it leaves refuses
# the program that comes next for a moment.
start_virtual_server() {
    local answer="$work/display.$BASHPID"
    : > "$answer"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$answer" > /dev/null 2>&1 &
    server=$!
    display=""
    wait_until 60 test -s "$answer" -o ! -d "/proc/$server" || true
    display="$(head -1 "$answer" 2> /dev/null)"
    rm -f "$answer"
    if [ -n "$display" ] && wait_until 5 x_server_answers "$display"; then
        return 0
    fi
    stop_process "$server"
    return 1
}

x_server_answers() {
    xdpyinfo -display ":$1" > /dev/null 2>&1
}

# Runs a script with its arguments on a virtual X server with a session bus, as on a desktop: without the
# bus, the tray and accessibility wait for one to start. Tests run side by side: the X server picks a free
# display itself, and a server that another run's took the display from is replaced by a new one. A run
# longer than E2E_DEADLINE seconds fails, saying what was on the screen.
run_on_virtual_desktop() {
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    local started="" status=0 held=""
    for _ in 1 2 3 4 5; do
        start_virtual_server || continue
        # Display :0 is where a desktop's own server lives (runs that took it were refused by the
        # program now and then): it is held while another server is started, which then gets a free one.
        if [ "$display" = 0 ] && [ -z "$held" ]; then
            held="$server"
            continue
        fi
        started=1
        break
    done
    [ -z "$held" ] || stop_process "$held"
    if [ -z "$started" ]; then
        echo "FAIL: the virtual X server did not start" >&2
        return 1
    fi
    DISPLAY=":$display" dbus-run-session -- "$@" &
    local run=$! watchdog=""
    if [ -n "${E2E_DEADLINE:-}" ]; then
        (
            sleep "$E2E_DEADLINE"
            DISPLAY=":$display" report_screen "the run did not end within $E2E_DEADLINE seconds"
            kill_tree "$run"
        ) &
        watchdog=$!
    fi
    wait "$run" || status=$?
    if [ -n "$watchdog" ]; then
        stop_tree "$watchdog"
        wait "$watchdog" 2> /dev/null || true
    fi
    stop_process "$server"
    return "$status"
}

# Runs the calling script again on a virtual desktop with its arguments, and ends with its status; on the
# desktop, returns at once with $work set. Call: on_virtual_desktop "$@"
on_virtual_desktop() {
    if [ -n "${E2E_DESKTOP_WORK:-}" ]; then
        work="$E2E_DESKTOP_WORK"
        trap 'status=$?; end_started_processes; exit "$status"' EXIT
        trap 'exit 143' TERM
        trap 'exit 130' INT
        trap 'exit 129' HUP
        return 0
    fi
    start_private_session
    local status=0
    E2E_DESKTOP_WORK="$work" run_on_virtual_desktop "$BASH" "$0" "$@" || status=$?
    exit "$status"
}

# Says what was on the screen (the windows' names and, where ImageMagick is at hand, a screenshot in the
# folder the run started in) and what the programs wrote, so that a failure on a loaded machine can be
# told from one in the program.
report_screen() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        echo "windows on the screen:" >&2
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "  $(xdotool getwindowname "$id" 2>/dev/null)" >&2
        done
        local shot
        shot="$session_start_folder/${E2E_NAME:-$(basename "$0" .sh)}.failure.png"
        if command -v import > /dev/null && timeout 10 import -window root "$shot" 2> /dev/null; then
            echo "screenshot: $shot" >&2
        fi
    fi
    for log in "${work:-/nonexistent}"/*.log; do
        [ -s "$log" ] || continue
        echo "--- $(basename "$log"):" >&2
        tail -n 40 "$log" >&2
    done
}
session_start_folder="$PWD"

fail() {
    report_screen "$@"
    exit 1
}

# A sanitized build on a loaded machine may take many seconds to show a window or to end.
wait_seconds=${E2E_WAIT_SECONDS:-60}
wait_tenths=$(( wait_seconds * 10 ))

# Runs the command every tenth of a second until it succeeds or the seconds have passed (by the clock, as
# a loaded machine may take long over each try): wait_until SECONDS COMMAND...
wait_until() {
    local deadline=$(( SECONDS + $1 ))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

shown_window() {
    local found
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$found" ] && echo "$found"
}

no_shown_window() {
    ! xdotool search --onlyvisible --name "$1" > /dev/null 2>&1
}

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# Waits for a window whose name matches the pattern, for the given seconds (the usual wait when none are
# given); prints its id.
wait_window() {
    wait_until "${2:-$wait_seconds}" shown_window "$1"
}

# Waits until no window whose name matches the pattern is shown.
wait_window_gone() {
    wait_until "$wait_seconds" no_shown_window "$1"
}

wait_exit() {
    wait_until "$wait_seconds" process_ended "$1"
}

# Starts a program in the background with its output in $work/NAME.log; sets $pid. It is ended with the
# run if it is still there: start_program NAME PROGRAM [ARG...]
start_program() {
    local name="$1"
    shift
    "$@" > "$work/$name.log" 2>&1 &
    pid=$!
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

# Asked of the session bus itself: a call to the accessibility bus's name would have the session bus start
# a second one.
accessibility_bus_answers() {
    dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2> /dev/null | grep -q "boolean true"
}

# The accessibility bus, as a desktop session starts it, with the programs reporting to it; its output
# in the log given ($work/a11y-bus.log when none is).
start_accessibility_bus() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately > "${1:-$work/a11y-bus.log}" 2>&1 &
    wait_until 10 accessibility_bus_answers || fail "the accessibility bus did not start"
}

# The place of a control of a program, by its accessible name: "x y width height".
place() {
    wait_until "$wait_seconds" place_now "$1" "$2"
}

place_now() {
    local box
    box=$(/usr/bin/python3 "$session_scripts/a11y_extents.py" "$1" "$2" 2>/dev/null) && [ -n "$box" ] && echo "$box"
}

click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
    sleep 0.3
}

# Alt+F4 in a program's window, which must then end successfully: quit WINDOW PID NAME.
quit() {
    press "$1" alt+F4
    wait_exit "$2" || fail "Alt+F4 did not end $3"
    wait "$2" || fail "$3 ended with status $?"
}

# Names the database of an organizer edition's first start in its new-database window.
name_first_database() {
    local dialog
    dialog=$(wait_window "^Create a new database\$") || fail "no new-database window on the first start"
    press "$dialog" ctrl+a
    type_text "$dialog" "$1"
    press "$dialog" Return
}

# Listora's database, made by a first start and ended again, with the tasks of the CSV lines given imported
# by listora-cli; sets $db to its path: listora_database_with LISTORA LISTORA_CLI LINE...
listora_database_with() {
    local program="$1" cli="$2" pid window
    shift 2
    start_program listora-first "$program"
    window=$(wait_window "^Listora\$") || fail "no Listora window"
    quit "$window" "$pid" Listora
    db="$XDG_DATA_HOME/listora/tm_date.dat"
    printf '%s\n' "$@" > "$work/tasks.csv"
    "$cli" import --format csv "$db" "$work/tasks.csv" > /dev/null || fail "the tasks were not imported"
}

# The tip of the day is not shown at start, so that it does not take the keys a test presses: in the
# settings of an edition that has started before, or in new ones.
no_tips_at_start() {
    local settings="$XDG_CONFIG_HOME/$1/$1.dsk"
    if [ -f "$settings" ]; then
        sed -i "s/^ShowTipsAtStartup=Y/ShowTipsAtStartup=N/" "$settings"
    else
        mkdir -p "$(dirname "$settings")"
        printf '[Options]\nShowTipsAtStartup=N\n' > "$settings"
    fi
}
