#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a
# packager need: programs, manual pages, desktop entry, MIME type, icons,
# AppStream data, licence and changelog.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
app_id=io.github.voske.stepeditor
desktop="$prefix/share/applications/$app_id.desktop"
fail=0
expected="bin/voske share/voske share/voske/VOSKE.HLP share/voske/VOSKE_en.HLP share/voske/voske_en.qm
          share/man/man1/voske.1.gz"
[ -e "$build/src/juvtool" ] && expected="$expected bin/juvtool share/man/man1/juvtool.1.gz"
for f in $expected share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/mime/packages/voske-juv.xml share/icons/hicolor/scalable/apps/voske.svg \
         share/icons/hicolor/48x48/apps/voske.png share/icons/hicolor/256x256/apps/voske.png \
         share/doc/voske/copyright share/doc/voske/changelog.gz; do
    [ -e "$prefix/$f" ] || { echo "missing: $f"; fail=1; }
done
[ -x "$prefix/bin/voske" ] || { echo "voske is not executable"; fail=1; }
# juvtool loads its media plugin from the library folder: a metronome track it
# makes without it is a song it can read with it.
if [ -e "$build/src/juvtool" ]; then
    find "$prefix" -path '*/lib*/voske/libvoske-media.so' | grep -q . \
        || { echo "missing: the media plugin in the library folder's voske/"; fail=1; }
    printf '#Title Check\r\n#Tempo 120\r\n#001:1000\r\n' >"$work/in.juv"
    if ! (export HOME="$work" XDG_DATA_HOME="$work" ASAN_OPTIONS=detect_leaks=0
          "$prefix/bin/juvtool" render "$work/in.juv" "$work/song.wav" \
          && "$prefix/bin/juvtool" render "$work/in.juv" "$work/out.wav" --music "$work/song.wav"); then
        echo "the installed juvtool cannot decode a song"
        fail=1
    fi
fi
grep -q '^Exec=voske %f$' "$desktop" || { echo "bad Exec line"; fail=1; }
grep -q '^MimeType=application/x-quiv-chart;$' "$desktop" \
    || { echo "desktop entry lacks the chart MIME type"; fail=1; }
# One glob, matching any case.
[ "$(grep -c '<glob ' "$prefix/share/mime/packages/voske-juv.xml")" -eq 1 ] \
    && grep -q 'pattern="\*.JUV" case-sensitive="false"' "$prefix/share/mime/packages/voske-juv.xml" \
    || { echo "the chart type needs exactly one case-insensitive *.JUV glob"; fail=1; }
# Each manual page names its program and carries the options of its help text.
for page in $prefix/share/man/man1/*.1.gz; do
    program=$(basename "$page" .1.gz)
    zcat "$page" | grep -q "^\\.TH \"\\?${program^^}\"\\? \"\\?1\"\\?" \
        || { echo "$page: no title line for $program"; fail=1; }
    zcat "$page" | grep -qF -- '\-\-version' || { echo "$page: no --version"; fail=1; }
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net --explain --pedantic --strict "$prefix" || fail=1
fi
exit $fail
