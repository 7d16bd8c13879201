#!/usr/bin/env bash
# Builds the Debian package, unpacks it with dpkg-deb into a temporary directory and runs the
# unpacked player: --version, and the demo course headless from the unpacked share/slate/demo.
# Also checks the declared dependencies and runs lintian, which must find nothing.
# Usage: scripts/package-check.sh BUILD_DIR   (the package's own build tree)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/package-check.sh BUILD_DIR}
for tool in dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "package-check: $tool is missing: run scripts/install-deps.sh --dev" >&2; exit 1; }
done
deb=$(scripts/make-package.sh "$build")
echo "package-check: $deb, $(stat -c %s "$deb") bytes"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
status=0

depends=$(dpkg-deb -f "$deb" Depends)
echo "package-check: Depends: $depends"
for lib in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || { echo "package-check: $lib is not among the dependencies" >&2; status=1; }
done

"$root/usr/bin/slate" --version | grep -qx "slate $(dpkg-deb -f "$deb" Version)" ||
  { echo "package-check: the unpacked slate --version does not name the package's version" >&2; status=1; }
demo="$root/usr/share/slate/demo"
work=$(mktemp -d -p "$root")
if ! (cd "$work" && "$root/usr/bin/slate" --headless --no-config --dir "$demo" --script "$demo/DEMO.script" DEMO); then
  echo "package-check: the unpacked player does not play the demo to exit 0" >&2
  status=1
fi

# Root runs of lintian are only warned about; the tags are what counts.
if ! lintian --fail-on error,warning,info,pedantic --pedantic --info "$deb" 2>"$root/lintian.err" >"$root/lintian.out" ||
   grep -qv '^running with root privileges' "$root/lintian.err"; then
  echo "package-check: lintian finds fault with the package:" >&2
  cat "$root/lintian.out" "$root/lintian.err" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "package-check: the package unpacks, plays the demo and is lintian-clean"
exit "$status"
