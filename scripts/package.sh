#!/usr/bin/env bash
# Builds the Debian package of the editor; with --install also installs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" build package
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
build="$root/build-release"
# Debian's compiler and linker flags, with every hardening feature (fortify,
# stack protector, PIE, read-only relocations bound at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# Installed under /usr from the start, so the private plugin goes to Debian's
# multiarch library folder (lib/<triplet>/voske), which needs no ldconfig.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSKE_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DVOSKE_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/voske_*.deb | head -n1)
echo "Built $deb"
if [ "${1:-}" = "--install" ]; then
    $sudo apt-get install -y "$deb"
fi
# Debian's own checks of the package, after installing, so a complaint never
# stands between the user and the program; it still fails the script.
lintian --fail-on error,warning "$deb"
