#!/usr/bin/env bash
# Builds Slate's Debian package in a build tree of its own: a release build with Debian's
# hardening flags and without the test suites, then CPack. Prints the package's path.
# Usage: scripts/make-package.sh [BUILD_DIR]   (default: build-pkg)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-pkg}
command -v dpkg-buildflags >/dev/null || { echo "make-package: dpkg-buildflags is missing: run scripts/install-deps.sh --dev" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || { echo "make-package: dpkg-shlibdeps is missing: run scripts/install-deps.sh --dev" >&2; exit 1; }

# The flags Debian builds its own packages with: fortified, stack-protected, position
# independent, read-only relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# The build tree's own path would otherwise be written into the debugging data.
cxxflags=${cxxflags//-ffile-prefix-map=$PWD=./}

# The package holds the desktop player; the web player is no part of it, whatever was built.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSLATE_TESTS=OFF -DSLATE_WEB_SITE= \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "$(nproc)" --target slate_installed >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
(cd "$build" && cpack -G DEB) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
ls "$build"/slate_*.deb
