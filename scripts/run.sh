#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it. A chart path may follow.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" build run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSKE_TESTS=OFF >/dev/null
# The translation too: without it the editor and juvtool cannot speak English.
cmake --build "$root/build" --target voske juvtool voske_translations
exec "$root/build/src/voske" "$@"
