#!/usr/bin/env bash
# Checks the window backend: its tests on SDL's dummy drivers, and the player in a real X window
# under Xvfb, framed by a window manager too. Unlike the plain test run, a missing Xvfb, xwd,
# openbox or xdotool is a failure here, not a skip.
# Usage: scripts/window-check.sh [BUILD_DIR] [--bench]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
bench=0
for arg in "$@"; do
  case "$arg" in
    --bench) bench=1 ;;
    *) build=$arg ;;
  esac
done

for tool in Xvfb xwd openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "window-check: $tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -x "$build/platform_tests" ] || { echo "window-check: build first (no $build/platform_tests)" >&2; exit 1; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$build/platform_tests" --gtest_filter='Sdl*' --gtest_brief=1 >"$log" 2>&1 || status=$?
cat "$log"
if [ "$status" -ne 0 ]; then
  echo "window-check: the window tests failed" >&2
  exit 1
fi
if grep -q 'SKIPPED' "$log"; then
  echo "window-check: a window test was skipped" >&2
  exit 1
fi
# A real window manager frames the window: a scale too large for the desktop comes down until
# the window with its title bar fits; and quitting right after a resize ends with status 0.
scripts/window-fit-check.sh "$build/slate"
scripts/quit-check.sh "$build/slate" 300
echo "window-check: the window backend works, in a real X window too"
if [ "$bench" -eq 1 ]; then
  bench/window_idle.sh "$build/slate"
fi
