#!/usr/bin/env bash
# Quits the player in a real X window many times, each time just after a resize of the window,
# and counts the runs that did not end with status 0 (a quit that races the window's events).
# Usage: scripts/quit-check.sh [SLATE_BINARY] [RUNS]   (needs Xvfb and xdotool)
set -euo pipefail
. "$(dirname "$0")/xvfb-display.sh"

slate=${1:-build/slate}
runs=${2:-300}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "quit-check: $tool is missing (scripts/install-deps.sh --dev)" >&2; exit 1; }
done
[ -x "$slate" ] || { echo "quit-check: no player at $slate" >&2; exit 1; }
course=$(cd "$(dirname "$0")/.." && pwd)/demo

use_scratch_folder

start_xvfb quit-check "$work/xvfb.log" 1280x800x24
# The learner's settings stay out of it: a remembered scale or fullscreen would change the run.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data

failures=0
retried=0
for run in $(seq 1 "$runs"); do
  # Now and then Xvfb turns a new client away (the player says it cannot open a window, and
  # xdpyinfo connects at once after it): that start is tried again, and counted apart, since
  # it is no quit.
  window=""
  for attempt in 1 2 3; do
    "$slate" --fit --mute --dir "$course" >"$work/slate.log" 2>&1 &
    slate_pid=$!
    for _ in $(seq 1 200); do
      window=$(xdotool search --pid "$slate_pid" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
      kill -0 "$slate_pid" 2>/dev/null || break
      sleep 0.01
    done
    [ -n "$window" ] && break
    wait "$slate_pid" 2>/dev/null || true
    slate_pid=""
    grep -q 'cannot open a window' "$work/slate.log" || break
    retried=$((retried + 1))
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "quit-check: run $run: the window never appeared" >&2
    cat "$work/slate.log" >&2
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "quit-check: Xvfb has ended:" >&2; tail -n 5 "$work/xvfb.log" >&2; }
    exit 1
  fi
  # The player waits for the learner by now; the resize and the quit follow each other at once,
  # or nearly, as a learner's hands may. The keys come as from the keyboard (the window under
  # the pointer, in the screen's middle, takes them).
  sleep 0.2
  xdotool windowsize "$window" $((700 + run % 200)) $((460 + run % 150)) 2>/dev/null || true
  case $((run % 4)) in 1) sleep 0.001 ;; 2) sleep 0.005 ;; 3) sleep 0.015 ;; esac
  xdotool key ctrl+q 2>/dev/null || true
  status=0
  for _ in $(seq 1 500); do
    kill -0 "$slate_pid" 2>/dev/null || break
    sleep 0.01
  done
  if kill -0 "$slate_pid" 2>/dev/null; then
    echo "quit-check: run $run: the player did not quit" >&2
    status=1
    kill "$slate_pid" 2>/dev/null || true
  fi
  wait "$slate_pid" || status=$?
  slate_pid=""
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    echo "quit-check: run $run ended with status $status: $(head -c 300 "$work/slate.log" | tr '\n' ' ')" >&2
  fi
done
echo "quit-check: $failures of $runs quits after a resize did not end with status 0 ($retried starts tried again)"
[ "$failures" -eq 0 ]
