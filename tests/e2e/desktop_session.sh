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
