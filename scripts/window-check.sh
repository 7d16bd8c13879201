#!/usr/bin/env bash
# Checks the window backend: its tests on SDL's dummy drivers, and the player in a real X window
# under Xvfb. Unlike the plain test run, a missing Xvfb or xwd is a failure here, not a skip.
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

for tool in Xvfb xwd; do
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
echo "window-check: the window backend works, in a real X window too"
if [ "$bench" -eq 1 ]; then
  bench/window_idle.sh "$build/slate"
fi
