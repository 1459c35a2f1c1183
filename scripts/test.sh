#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzes the file readers briefly (clang) and runs
# every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" build test
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOSKE_SANITIZE=ON >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The readers of outside input under libFuzzer for a short while, side by
# side, in a clang build of the core library alone: any input must read
# without a crash, hang or leak. Each line: target, dictionary, seed directory.
fuzz_seconds="${VOSKE_FUZZ_SECONDS:-30}" # per target
fuzz="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVOSKE_FUZZ=ON >/dev/null
cmake --build "$fuzz"
targets=()
pids=()
while read -r target dict seeds; do
    mkdir -p "$fuzz/corpus-$target"
    "$fuzz/tests/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=10 \
        -dict="$root/tests/fuzz/$dict" -artifact_prefix="$fuzz/$target-" \
        "$fuzz/corpus-$target" "$root/$seeds" </dev/null >"$fuzz/$target.log" 2>&1 &
    targets+=("$target")
    pids+=("$!")
done <<'TARGETS'
ChartReaderFuzz chart.dict tests/data/charts
SmReaderFuzz sm.dict tests/data/sm
SettingsRoundTripFuzz settings.dict tests/data/settings
SettingsImportFuzz settings.dict tests/data/settings
TARGETS
failed=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if ! wait "${pids[$i]}"; then
        tail -n 40 "$fuzz/$target.log"
        echo "$target failed; its input is in $fuzz/$target-crash-* (log: $fuzz/$target.log)"
        failed=1
        continue
    fi
    grep -E '^Done [0-9]+ runs' "$fuzz/$target.log" | sed "s/^/$target: /"
done
[ "$failed" -eq 0 ] || exit 1

cd "$build"
ctest --output-on-failure -j"$(nproc)"
