#!/usr/bin/env bash
# The resident memory of an edition holding the realistic database of 100,000 tasks, against the file's
# size: the program is started under a virtual X server, left to settle (the database read, the window
# painted, the work that follows a load done), then /proc tells its resident set; the program is ended.
# usage: bench/resident_memory.sh [BUILD_DIR] [EDITION] [SETTLE_SECONDS]   (BUILD_DIR built with
# -DLISTORA_BUILD_BENCH=ON; EDITION listora, planora or teamora). LISTORA_MEMORY_DETAIL=1 also lists the
# largest mappings; LISTORA_BENCH_DATABASES=FOLDER keeps the database for later runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
edition="${2:-listora}"
settle="${3:-4}"

source "$root/bench/realistic_home.sh"
if [ "$edition" = listora ]; then
    database="$XDG_DATA_HOME/listora/tm_date.dat"
    arguments=()
else
    database="$work/realistic.tqdb"
    arguments=("$database")
fi
cp "$databases/realistic.dat" "$database"

cat > "$work/measure.sh" <<MEASURE
#!/usr/bin/env bash
set -euo pipefail
"$build/src/$edition" ${arguments[@]+"${arguments[@]}"} > "$work/program.log" 2>&1 &
pid=\$!
sleep "$settle"
grep -E '^(VmRSS|RssAnon|RssFile|VmHWM):' "/proc/\$pid/status"
if [ -n "${LISTORA_MEMORY_DETAIL:-}" ]; then
    # The largest parts of the resident set, by mapping (anonymous ones unnamed).
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = \$6} /^Rss:/ {rss[name] += \$2}
         END {for (n in rss) if (rss[n] > 2048) print rss[n] " kB " n}' "/proc/\$pid/smaps" | sort -rn | head -15
fi
kill -TERM "\$pid"
wait "\$pid" || true
MEASURE
chmod +x "$work/measure.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
status=$(xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$work/measure.sh" 2>/dev/null)
file_kb=$(( $(stat -L -c %s "$databases/realistic.dat") / 1024 ))
echo "$status"
rss_kb=$(printf '%s\n' "$status" | awk '/^VmRSS:/ {print $2}')
echo "database file: $file_kb kB; resident: $rss_kb kB = $(awk -v r="$rss_kb" -v f="$file_kb" 'BEGIN {printf "%.2f", r / f}') x the file"
