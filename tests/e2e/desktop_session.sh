# Shared by the end-to-end scripts: a private home with its own XDG folders, a virtual X server with a
# session bus to run a driving script on, and the helpers those scripts drive the programs with.
# Sourced, never run.

session_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# A home of its own under the folder given, as a desktop session has it.
make_private_home() {
    export HOME="$1/home" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" XDG_STATE_HOME="$1/state"
    export XDG_RUNTIME_DIR="$1/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# A work folder of the run's own, removed when the run ends (kept when KEEP_WORK is set), with a private
# home in it: sets $work.
start_private_session() {
    work="$(mktemp -d)"
    trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
    make_private_home "$work"
}

# Starts a virtual X server on a display it picks itself and prints the display's number and the server's
# process id once a client has really spoken to it; fails when it never does.
start_virtual_server() {
    local answer server
    answer="$(mktemp)"
    # Its output goes elsewhere: the caller reads this function's output to its end.
    # -noreset: the check below is the server's first client, and a server resetting as it leaves refuses
    # the program that comes next for a moment.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$answer" > /dev/null 2>&1 &
    server=$!
    for _ in $(seq 1 600); do
        [ -s "$answer" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    local display
    display="$(head -1 "$answer" 2>/dev/null)"
    rm -f "$answer"
    if [ -n "$display" ]; then
        for _ in $(seq 1 50); do
            if DISPLAY=":$display" xdpyinfo > /dev/null 2>&1; then
                echo "$display $server"
                return 0
            fi
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    return 1
}

# Runs a script with its arguments on a virtual X server with a session bus, as on a desktop: without the
# bus, the tray and accessibility wait for one to start. Tests run side by side: the X server picks a free
# display itself, and a server that another run's took the display from is replaced by a new one.
run_on_virtual_desktop() {
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    local started="" status=0 held=""
    for _ in 1 2 3 4 5; do
        started="$(start_virtual_server)" || continue
        # Display :0 is where a desktop's own server lives (runs that took it were refused by the
        # program now and then): it is held while another server is started, which then gets a free one.
        if [ "${started% *}" = 0 ] && [ -z "$held" ]; then
            held="${started#* }"
            started=""
            continue
        fi
        break
    done
    if [ -n "$held" ]; then
        kill "$held" 2>/dev/null || true
        wait "$held" 2>/dev/null || true
    fi
    if [ -z "$started" ]; then
        echo "FAIL: the virtual X server did not start" >&2
        return 1
    fi
    local display="${started% *}" server="${started#* }"
    DISPLAY=":$display" dbus-run-session -- "$@" || status=$?
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    return "$status"
}

# On a failure, says what was on the screen and what the programs wrote, so that a failure on a loaded
# machine can be told from one in the program.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        echo "windows on the screen:" >&2
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "  $(xdotool getwindowname "$id" 2>/dev/null)" >&2
        done
    fi
    for log in "${work:-/nonexistent}"/*.log; do
        [ -s "$log" ] || continue
        echo "--- $(basename "$log"):" >&2
        tail -n 40 "$log" >&2
    done
    exit 1
}

# A sanitized build on a loaded machine may take many seconds to show a window or to end.
wait_tenths=$(( ${E2E_WAIT_SECONDS:-60} * 10 ))

# Waits for a window whose name matches the pattern, for the given seconds (the usual wait when none are
# given); prints its id.
wait_window() {
    local tenths=$(( ${2:-$(( wait_tenths / 10 ))} * 10 ))
    for _ in $(seq 1 "$tenths"); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
            echo "$id"; return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until no window whose name matches the pattern is shown.
wait_window_gone() {
    for _ in $(seq 1 "$wait_tenths"); do
        xdotool search --onlyvisible --name "$1" > /dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

wait_exit() {
    for _ in $(seq 1 "$wait_tenths"); do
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

# The accessibility bus, as a desktop session starts it, with the programs reporting to it.
start_accessibility_bus() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately > "$1" 2>&1 &
    sleep 1
}

# The place of a control of a program, by its accessible name: "x y width height".
place() {
    for _ in $(seq 1 50); do
        if box=$(/usr/bin/python3 "$session_scripts/a11y_extents.py" "$1" "$2" 2>/dev/null) && [ -n "$box" ]; then
            echo "$box"; return 0
        fi
        sleep 0.2
    done
    return 1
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
    "$program" > "$work/listora-first.log" 2>&1 &
    pid=$!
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
