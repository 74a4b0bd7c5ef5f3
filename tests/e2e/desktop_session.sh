# Shared by the end-to-end scripts: a private home with its own XDG folders, a virtual X server with a
# session bus to run a driving script on, and the helpers those scripts drive the programs with.
# Sourced, never run.

# A home of its own under the folder given, as a desktop session has it.
make_private_home() {
    export HOME="$1/home" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" XDG_STATE_HOME="$1/state"
    export XDG_RUNTIME_DIR="$1/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Runs a script with its arguments on a virtual X server with a session bus, as on a desktop: without the
# bus, the tray and accessibility wait for one to start. Tests run side by side: each looks for a free
# display from a number of its own, so that two never share one.
run_on_virtual_desktop() {
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" dbus-run-session -- "$@"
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

# Waits for a window whose name matches the pattern; prints its id.
wait_window() {
    for _ in $(seq 1 "$wait_tenths"); do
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

# The place of a control, by the accessible names of its window and of itself, as a screen reader finds
# it: "x y width height". Needs $here (this folder) and the accessibility bus.
place() {
    for _ in $(seq 1 "$wait_tenths"); do
        if box=$(/usr/bin/python3 "$here/a11y_extents.py" "$1" "$2" 2>/dev/null) && [ -n "$box" ]; then
            echo "$box"; return 0
        fi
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
