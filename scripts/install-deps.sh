#!/usr/bin/env bash
# Installs the Debian packages a command needs, only those missing.
#   install-deps.sh [PROFILE...]   build (the default), run, package, test, screenshot
# Building and running need little; the test tools come only with "test".
# Songs are decoded by GStreamer: plugins-base reads Ogg Vorbis, plugins-good
# WAV, FLAC and MP3. Sound goes out through Qt Multimedia. FFTW computes the
# spectra from which a song's tempo and offset are found; Rubber Band plays a
# song slower with its pitch kept. sox makes and decodes the benchmarks' songs.
set -euo pipefail

packages=()
for profile in "${@:-build}"; do
    case "$profile" in
        build)
            packages+=(g++ cmake make ninja-build pkg-config help2man
                       qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
                       qt6-l10n-tools qt6-tools-dev
                       qt6-image-formats-plugins libgl-dev qt6-multimedia-dev
                       libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
                       libfftw3-dev librubberband-dev) ;;
        run)
            packages+=(gstreamer1.0-plugins-base gstreamer1.0-plugins-good librubberband2)
            # Any Japanese font will do; one is installed only when none is there.
            if ! fc-list :lang=ja 2>/dev/null | grep -q .; then
                packages+=(fonts-noto-cjk)
            fi ;;
        package)
            packages+=(dpkg-dev file lintian) ;;
        test)
            packages+=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
                       gstreamer1.0-plugins-base gstreamer1.0-plugins-good
                       desktop-file-utils appstream fonts-noto-cjk xvfb xauth x11-utils
                       sox) ;;
        screenshot)
            packages+=(xvfb xauth openbox imagemagick x11-utils xdotool) ;;
        *)
            echo "install-deps.sh: unknown profile $profile" >&2
            exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
