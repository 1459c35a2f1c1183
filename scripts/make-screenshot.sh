#!/usr/bin/env bash
# Makes packaging/screenshot.png (README and AppStream data) and its English
# twin packaging/screenshot-en.png from the running editor: a sample chart
# open, one bar picked, on a virtual display with a window manager so the
# frame and title show.
#   make-screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
"$root/scripts/install-deps.sh" screenshot run
work="$(mktemp -d)"
display=:18
pids=()
cleanup() {
    # The editor first, the display last.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Sixteen bars of a Single chart; the settings live in the scratch folder.
chart="$work/Morning Run.JUV"
{
    printf '#Title Morning Run\r\n#Artist Demo Band\r\n#Basic\r\n#Single\r\n#Level 3\r\n#1.0\r\n'
    printf '#Tempo 140\r\n#Date 2026/12/13\r\n#Comment first chart\r\n#Producer me\r\n\r\n'
    for line in 001:81840042 002:1000 003:44428444 004:42401480 005:09084420 006:0022 \
                007:11000042 008:0012042184080212 009:84040228 010:8901 011:2241 012:80112808 \
                013:48040120 014:10880124 015:8924 016:0114210140848014; do
        printf '#%s\r\n' "$line"
    done
} > "$chart"
cp "$build/src/voske" "$build/src/voske_en.qm" "$work/"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp & pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox & pids+=($!)
# The desktop's language chooses the editor's.
shoot() {
    local language="$1" out="$2"
    LANGUAGE= LC_ALL= LC_MESSAGES= LANG="$language" "$work/voske" "$chart" & pids+=($!)
    local editor=$!
    window=$(xdotool search --sync --pid "$editor" --name "Morning Run" | head -1)
    xdotool windowactivate --sync "$window"
    # Pick bar 8 in the list so the grid shows its steps.
    xdotool mousemove --window "$window" 70 180 click 1
    sleep 1  # the grid repaints after the click; there is no signal to wait for from outside
    frame=$(xwininfo -id "$window" -children | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    import -window "$frame" -strip "$out"
    kill "$editor"
    wait "$editor" 2>/dev/null || true
    echo "Wrote $out"
}
shoot ja_JP.UTF-8 "$root/packaging/screenshot.png"
shoot en_US.UTF-8 "$root/packaging/screenshot-en.png"
