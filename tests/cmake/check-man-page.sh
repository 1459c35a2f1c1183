#!/usr/bin/env bash
# Builds a small project that makes its manual page by the project's rule with
# CMake's default generator, Unix Makefiles, which, unlike Ninja, makes no
# folder for a rule's output by itself.
#   check-man-page.sh SOURCE_DIR
set -euo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The sanitizers are the main build's; this program needs none.
unset CXXFLAGS LDFLAGS
cmake -S "$source/tests/cmake/man-page" -B "$work" -G "Unix Makefiles" \
    -DVOSKE_SOURCE_DIR="$source" >"$work.log" 2>&1 \
    && cmake --build "$work" >>"$work.log" 2>&1 \
    || { cat "$work.log"; rm -f "$work.log"; exit 1; }
rm -f "$work.log"
zcat "$work/man/hello.1.gz" | grep -q '^\.TH "\?HELLO"\? "\?1"\?' \
    || { echo "no manual page of hello"; exit 1; }
