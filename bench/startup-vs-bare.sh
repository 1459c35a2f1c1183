#!/usr/bin/env bash
# The editor's start as a user waits for it: a whole new process, from its
# start to the first painted window with the largest chart (1,998 bar lines,
# both sides), fonts and libraries included; against a bare Qt Widgets
# program that shows the same lines. Runs alternate, editor then bare, after
# one warm-up each; the medians of each (wall and processor time) and of the
# pairs' ratios are printed. The processor time is the steadier figure on a
# busy machine.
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

# Wall and processor seconds of one run: "wall cpu".
TIMEFORMAT='%3R %3U %3S'
run() {
    local times
    times=$( { time "$1" "$chart" >/dev/null 2>&1; } 2>&1 ) \
        || { echo "startup-vs-bare.sh: $1 failed" >&2; exit 1; }
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<<"$times"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$1" '{ print $c }' "$2"; }

run "$editor" >/dev/null
run "$bare" >/dev/null
: >"$work/editor"; : >"$work/bare"; : >"$work/ratio"
for _ in $(seq "$pairs"); do
    e=$(run "$editor")
    b=$(run "$bare")
    echo "$e" >>"$work/editor"
    echo "$b" >>"$work/bare"
    # The pair's ratios, wall and processor.
    echo "$e $b" | awk '{ printf "%.3f %.3f\n", $1 / $3, $2 / $4 }' >>"$work/ratio"
done
for figure in "1 wall" "2 cpu"; do
    set -- $figure
    printf '%-4s editor %6.1f ms, bare %6.1f ms, editor/bare %.2fx (pairs: min %s, max %s), median of %d\n' "$2" \
        "$(column "$1" "$work/editor" | median | awk '{ print $1 * 1000 }')" \
        "$(column "$1" "$work/bare" | median | awk '{ print $1 * 1000 }')" \
        "$(column "$1" "$work/ratio" | median)" \
        "$(column "$1" "$work/ratio" | sort -n | head -1)" \
        "$(column "$1" "$work/ratio" | sort -n | tail -1)" "$pairs"
done
