#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
expected="bin/voske share/voske"
[ -e "$build/src/juvtool" ] && expected="$expected bin/juvtool"
for f in $expected share/applications/voske.desktop \
         share/mime/packages/voske-juv.xml share/icons/hicolor/scalable/apps/voske.svg \
         share/icons/hicolor/48x48/apps/voske.png share/icons/hicolor/256x256/apps/voske.png; do
    [ -e "$prefix/$f" ] || { echo "missing: $f"; fail=1; }
done
[ -x "$prefix/bin/voske" ] || { echo "voske is not executable"; fail=1; }
grep -q '^Exec=voske %f$' "$prefix/share/applications/voske.desktop" || { echo "bad Exec line"; fail=1; }
grep -q '^MimeType=application/x-quiv-chart;$' "$prefix/share/applications/voske.desktop" \
    || { echo "desktop entry lacks the chart MIME type"; fail=1; }
grep -q 'pattern="\*.JUV"' "$prefix/share/mime/packages/voske-juv.xml" || { echo "no glob"; fail=1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/voske.desktop" || fail=1
fi
exit $fail
