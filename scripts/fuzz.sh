#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, as many at once as there are
# build jobs (GP_JOBS, or one per core), starting from the seed corpus in fuzz/corpus/<target>.
# New interesting inputs collect in build/fuzz/corpus/<target>, anything that crashes in
# build/fuzz/findings/. Exit status 1 when a target found something.
#   scripts/fuzz.sh 600                   # ten minutes each
#   scripts/fuzz.sh 60 level_record       # one target
# Builds the fuzz preset first (clang; installs clang's runtime if it is missing).
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
seconds="${1:-60}"
shift || true
gp_install_missing fuzz || exit 1
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "$(gp_jobs)" --target "${targets[@]/#/fuzz_}" >/dev/null ||
    { echo "fuzz build failed" >&2; exit 1; }
mkdir -p build/fuzz/findings build/fuzz/logs
run_one() {
    local t="$1"
    mkdir -p "build/fuzz/corpus/$t"
    # Deep inputs and long loops count as findings too: -timeout and -rss_limit_mb.
    "build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="build/fuzz/findings/$t-" -print_final_stats=1 \
        "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"build/fuzz/logs/$t.log" 2>&1
    local status=$?
    local runs
    runs=$(grep -oE "stat::number_of_executed_units: *[0-9]+" "build/fuzz/logs/$t.log" | grep -oE "[0-9]+$")
    if [ "$status" -eq 0 ]; then
        echo "$t: ${runs:-?} runs in ${seconds} s, nothing found"
    else
        echo "$t: FOUND a fault (exit $status); see build/fuzz/logs/$t.log and build/fuzz/findings/"
    fi
    return "$status"
}
export -f run_one
export seconds
printf '%s\n' "${targets[@]}" | xargs -P "$(gp_jobs)" -I{} bash -c 'run_one "$@"' _ {}
