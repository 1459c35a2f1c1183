#!/usr/bin/env bash
# Fuzzes each reader of outside input for many inputs (ten million unless
# VOSKE_FUZZ_RUNS says otherwise; VOSKE_FUZZ_MAX_SECONDS, when set, ends each
# target sooner), at most VOSKE_FUZZ_JOBS targets at a time
# (2 unless set), at the lowest priority, in the clang build of the core
# library (build-fuzz). Not part of the tests: a run takes hours. The corpus
# of each target grows in build-fuzz/corpus-TARGET and is reused by the next
# run. Ends with one line per target: runs, coverage (edges and features),
# corpus, peak memory and whether it found anything.
#
#   scripts/fuzz-long.sh [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${VOSKE_FUZZ_RUNS:-10000000}"
jobs="${VOSKE_FUZZ_JOBS:-2}"
max_seconds="${VOSKE_FUZZ_MAX_SECONDS:-0}" # 0: no limit
fuzz="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVOSKE_FUZZ=ON >/dev/null
nice -n 19 cmake --build "$fuzz"

# Target, dictionary, seed directory.
all_targets=$(cat <<'TARGETS'
ChartReaderFuzz chart.dict tests/data/charts
SmReaderFuzz sm.dict tests/data/sm
SettingsRoundTripFuzz settings.dict tests/data/settings
SettingsImportFuzz settings.dict tests/data/settings
TARGETS
)
wanted=("$@")

run_target() {
    local target="$1" dict="$2" seeds="$3"
    mkdir -p "$fuzz/corpus-$target"
    # A leak or a run past 2 GB or 10 seconds is a finding like a crash;
    # libFuzzer keeps its input beside the log.
    /usr/bin/time -f "peak-rss-kb %M" -o "$fuzz/$target.time" \
        nice -n 19 "$fuzz/tests/fuzz/$target" -runs="$runs" -max_total_time="$max_seconds" \
        -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 \
        -dict="$root/tests/fuzz/$dict" -artifact_prefix="$fuzz/$target-" \
        "$fuzz/corpus-$target" "$root/$seeds" </dev/null >"$fuzz/$target.long.log" 2>&1
}

summary() {
    local target="$1" status="$2" log="$fuzz/$1.long.log"
    local done cov ft corp peak
    done=$(grep -Eo '^Done [0-9]+ runs' "$log" | grep -Eo '[0-9]+' || true)
    [ -n "$done" ] || done=$(grep -E 'stat::number_of_executed_units' "$log" | grep -Eo '[0-9]+$' || echo '?')
    cov=$(grep -Eo 'cov: [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+' || echo '?')
    ft=$(grep -Eo 'ft: [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+' || echo '?')
    corp=$(grep -Eo 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -n 1 | cut -d' ' -f2 || echo '?')
    peak=$(grep -Eo '[0-9]+' "$fuzz/$target.time" 2>/dev/null | tail -n 1 || echo '?')
    local found="nothing found"
    [ "$status" -eq 0 ] || found="FOUND: $(ls "$fuzz/$target"-* 2>/dev/null | grep -v '\.log$' | tr '\n' ' ')"
    echo "$target: $done runs, coverage $cov edges / $ft features, corpus $corp, peak $((peak / 1024)) MB, $found"
}

pids=()
names=()
results=()
failed=0
while read -r target dict seeds; do
    if [ "${#wanted[@]}" -gt 0 ] && [[ ! " ${wanted[*]} " =~ " $target " ]]; then
        continue
    fi
    # At most $jobs at a time: wait for the oldest before starting another.
    if [ "${#pids[@]}" -ge "$jobs" ]; then
        status=0
        wait "${pids[0]}" || status=$?
        results+=("$(summary "${names[0]}" "$status")")
        [ "$status" -eq 0 ] || failed=1
        pids=("${pids[@]:1}")
        names=("${names[@]:1}")
    fi
    run_target "$target" "$dict" "$seeds" &
    pids+=("$!")
    names+=("$target")
done <<<"$all_targets"
for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    results+=("$(summary "${names[$i]}" "$status")")
    [ "$status" -eq 0 ] || failed=1
done
printf '%s\n' "${results[@]}"
[ "$failed" -eq 0 ]
