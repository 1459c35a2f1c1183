#!/usr/bin/env bash
# Fuzzes each reader of outside input for many inputs (ten million unless
# VOSKE_FUZZ_RUNS says otherwise; VOSKE_FUZZ_MAX_SECONDS, when set, ends each
# target sooner), at most VOSKE_FUZZ_JOBS targets at a time (2 unless set), at
# the lowest priority. Not part of the tests: a run takes hours.
#
# The runs are made in a clang build of the core library with the
# undefined-behaviour checks alone (build-fuzz-fast), several times faster
# than with the address sanitizer, and on libFuzzer's plain schedule, whose
# bookkeeping takes half the time of the entropic one's on a reader's run.
# Afterwards every input they kept, and the input of any finding, runs once
# more in the build the tests use (build-fuzz: address, leak and
# undefined-behaviour checks). The corpus of each target grows in
# build-fuzz/corpus-TARGET and is reused by the next run and by the tests.
# Ends with one line per target: runs, runs a second, coverage (edges and
# features), corpus, peak memory, the replay's verdict and any finding.
#
#   scripts/fuzz-long.sh [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${VOSKE_FUZZ_RUNS:-10000000}"
jobs="${VOSKE_FUZZ_JOBS:-2}"
max_seconds="${VOSKE_FUZZ_MAX_SECONDS:-0}" # 0: no limit
fuzz="$root/build-fuzz"
fast="$root/build-fuzz-fast"
for build in "$fuzz:address,undefined" "$fast:undefined"; do
    CC=clang CXX=clang++ cmake -S "$root" -B "${build%%:*}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVOSKE_FUZZ=ON -DVOSKE_FUZZ_SANITIZERS="${build#*:}" >/dev/null
    nice -n 19 cmake --build "${build%%:*}"
done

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
    rm -f "$fuzz/$target".replay.log
    local status=0
    /usr/bin/time -f "peak-rss-kb %M seconds %e" -o "$fuzz/$target.time" \
        nice -n 19 "$fast/tests/fuzz/$target" -runs="$runs" -max_total_time="$max_seconds" \
        -timeout=10 -rss_limit_mb=2048 -entropic=0 \
        -print_final_stats=1 \
        -dict="$root/tests/fuzz/$dict" -artifact_prefix="$fuzz/$target-" \
        "$fuzz/corpus-$target" "$root/$seeds" </dev/null >"$fuzz/$target.long.log" 2>&1 || status=$?
    # Every kept input, and what a finding left, once more with every check.
    nice -n 19 "$fuzz/tests/fuzz/$target" -runs=0 -timeout=10 -rss_limit_mb=2048 \
        "$fuzz/corpus-$target" </dev/null >"$fuzz/$target.replay.log" 2>&1 || status=1
    local finding
    for finding in "$fuzz/$target"-*; do
        [ -f "$finding" ] || continue
        nice -n 19 "$fuzz/tests/fuzz/$target" "$finding" </dev/null >>"$fuzz/$target.replay.log" 2>&1 ||
            status=1
    done
    return "$status"
}

summary() {
    local target="$1" status="$2" log="$fuzz/$1.long.log"
    local done cov ft corp peak seconds replay
    done=$(grep -Eo '^Done [0-9]+ runs' "$log" | grep -Eo '[0-9]+' || true)
    [ -n "$done" ] || done=$(grep -E 'stat::number_of_executed_units' "$log" | grep -Eo '[0-9]+$' || echo '?')
    cov=$(grep -Eo 'cov: [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+' || echo '?')
    ft=$(grep -Eo 'ft: [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+' || echo '?')
    corp=$(grep -Eo 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -n 1 | cut -d' ' -f2 || echo '?')
    peak=$(grep -Eo 'peak-rss-kb [0-9]+' "$fuzz/$target.time" 2>/dev/null | grep -Eo '[0-9]+' || echo 0)
    seconds=$(grep -Eo 'seconds [0-9.]+' "$fuzz/$target.time" 2>/dev/null | grep -Eo '[0-9.]+$' || echo 0)
    replay="replay under the address sanitizer: failed (see $fuzz/$target.replay.log)"
    grep -q 'INITED' "$fuzz/$target.replay.log" 2>/dev/null &&
        ! grep -q 'ERROR: \|runtime error\|fuzz check failed' "$fuzz/$target.replay.log" &&
        replay="replay under the address sanitizer: clean"
    local found="nothing found"
    [ "$status" -eq 0 ] || found="FOUND: $(ls "$fuzz/$target"-* 2>/dev/null | grep -v '\.log$' | tr '\n' ' ')"
    local rate='?'
    [[ "$done" =~ ^[0-9]+$ ]] && [ "${seconds%.*}" -gt 0 ] 2>/dev/null && rate=$((done / ${seconds%.*}))
    echo "$target: $done runs in ${seconds%.*} s ($rate a second), coverage $cov edges / $ft features, corpus $corp, peak $((peak / 1024)) MB, $replay, $found"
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
