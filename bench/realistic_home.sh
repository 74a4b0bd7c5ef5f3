# Shared by the timing scripts: a work folder removed when the script ends, the realistic database of
# 100,000 tasks in $databases (kept in LISTORA_BENCH_DATABASES when that is set, else written by the build's
# bench_database) and a private home with its own XDG folders for the edition. Needs $build and $edition;
# sets $work and $databases. Sourced, never run.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
databases="${LISTORA_BENCH_DATABASES:-$work/databases}"
mkdir -p "$databases"
if [ ! -s "$databases/realistic.dat" ]; then
    echo "Writing the realistic database (100,000 tasks)..."
    LISTORA_BENCH_DATABASES="$databases" "$build/bench/bench_database" \
        --benchmark_filter='BM_LoadDatabase/2' > /dev/null
fi

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME/Documents" "$XDG_DATA_HOME/$edition" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
