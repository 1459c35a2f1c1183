#!/usr/bin/env bash
# Builds the Debian package of the editor; with --install also installs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed" \
    || $sudo apt-get install -y -qq dpkg-dev
build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSKE_TESTS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/voske_*.deb | head -n1)
echo "Built $deb"
if [ "${1:-}" = "--install" ]; then
    $sudo apt-get install -y "$deb"
fi
