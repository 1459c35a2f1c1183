#!/usr/bin/env bash
# The editor's start as a user waits for it: a whole new process, from its
# start to the first painted window with the largest chart (1,998 bar lines,
# both sides), fonts and libraries included; against a bare Qt Widgets
# program that shows the same lines. Runs alternate, editor then bare, after
# one warm-up each; the median of each and of the pairs' ratios is printed.
#     bench/startup-vs-bare.sh [BUILD_DIR] [PAIRS]
set -euo pipefail
build=${1:-build}
pairs=${2:-10}
editor=$build/bench/voske_startup_editor
bare=$build/bench/voske_startup_bare
for program in "$editor" "$bare"; do
    [ -x "$program" ] || { echo "startup-vs-bare.sh: $program is not built" >&2; exit 2; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chart=$work/largest.JUV
{
    printf '#Title:bench\r\n#StepPlayer:1\r\n'
    for side in '#' '$'; do
        for bar in $(seq 1 999); do
            printf '%s%03d:1248124812481248\r\n' "$side" "$bar"
        done
    done
} >"$chart"

# Wall milliseconds of one run.
run() {
    local start end
    start=$(date +%s%N)
    "$1" "$chart" >/dev/null 2>&1 || { echo "startup-vs-bare.sh: $1 failed" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run "$editor" >/dev/null
run "$bare" >/dev/null
: >"$work/editor"; : >"$work/bare"; : >"$work/ratio"
for _ in $(seq "$pairs"); do
    e=$(run "$editor")
    b=$(run "$bare")
    echo "$e" >>"$work/editor"
    echo "$b" >>"$work/bare"
    awk -v e="$e" -v b="$b" 'BEGIN { printf "%.3f\n", e / b }' >>"$work/ratio"
done
printf 'editor start to painted chart: %.1f ms (median of %d)\n' "$(median <"$work/editor" | awk '{ print $1 / 1000 }')" "$pairs"
printf 'bare Qt window with the lines: %.1f ms\n' "$(median <"$work/bare" | awk '{ print $1 / 1000 }')"
printf 'editor / bare, pair by pair:   %.2fx (min %s, max %s)\n' "$(median <"$work/ratio")" \
    "$(sort -n "$work/ratio" | head -1)" "$(sort -n "$work/ratio" | tail -1)"
