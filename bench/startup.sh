#!/usr/bin/env bash
# Times the start of an edition to a window that answers the user (the first idle of its event loop) with
# the realistic database of 100,000 tasks, under a virtual X server. Prints each run and the median.
# usage: bench/startup.sh [BUILD_DIR] [RUNS] [EDITION]   (BUILD_DIR built with -DLISTORA_BUILD_BENCH=ON;
# EDITION listora, planora or teamora, listora unless given)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
runs="${2:-7}"
edition="${3:-listora}"

source "$root/bench/realistic_home.sh"

cat > "$work/measure.sh" <<MEASURE
#!/usr/bin/env bash
set -euo pipefail
for i in \$(seq 1 $runs); do
    # A fresh copy each time: the program saves the database when it ends. Listora's database is always
    # tm_date.dat in its data folder; the other editions open the file named on the command line.
    if [ "$edition" = listora ]; then
        cp "$databases/realistic.dat" "$XDG_DATA_HOME/listora/tm_date.dat"
        set --
    else
        cp "$databases/realistic.dat" "$work/realistic.tqdb"
        set -- "$work/realistic.tqdb"
    fi
    LISTORA_REPORT_STARTUP=exit "$build/src/$edition" "\$@" 2>&1 | sed -n 's/^start-up: \([0-9]*\) ms$/\1/p'
done
MEASURE
chmod +x "$work/measure.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
times=$(xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$work/measure.sh" 2>/dev/null)
echo "start-up to the first idle (ms):" $times
echo "median: $(printf '%s\n' $times | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') ms"
