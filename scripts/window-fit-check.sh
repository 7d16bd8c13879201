#!/usr/bin/env bash
# Opens the player at a scale too large for a 1280x800 desktop with a window manager (openbox)
# under Xvfb, and checks that the whole window, its title bar and borders included, lies on the
# screen, at the largest whole scale whose window fits there.
# Usage: scripts/window-fit-check.sh [SLATE_BINARY]   (needs Xvfb, openbox and xdotool)
set -euo pipefail
. "$(dirname "$0")/xvfb-display.sh"

slate=${1:-build/slate}
for tool in Xvfb openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "window-fit-check: $tool is missing (scripts/install-deps.sh --dev)" >&2; exit 1; }
done
[ -x "$slate" ] || { echo "window-fit-check: no player at $slate" >&2; exit 1; }
course=$(cd "$(dirname "$0")/.." && pwd)/demo

use_scratch_folder

start_xvfb window-fit-check "$work/xvfb.log" 1280x800x24
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data
openbox --sm-disable >"$work/openbox.log" 2>&1 &
other_pids+=($!)
# The window manager has taken the screen once it names itself on the root window.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

# A number xwininfo tells of a window: `field` as it names it.
info() { xwininfo -id "$1" | awk -v f="$2" -F: '$1 ~ f {gsub(/ /, "", $2); print $2}'; }

failures=0
for scale in 5 4 3; do
  "$slate" --scale "$scale" --mute --dir "$course" >"$work/slate.log" 2>&1 &
  slate_pid=$!
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --pid "$slate_pid" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.02
  done
  [ -n "$window" ] || { echo "window-fit-check: no window at --scale $scale" >&2; cat "$work/slate.log" >&2; exit 1; }
  # The size may still change once the window manager has framed the window.
  sleep 0.5
  w=$(info "$window" Width)
  h=$(info "$window" Height)
  # The frame, title bar and borders, around the inside, as the window manager says it drew it.
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  fx=$(($(info "$window" "Absolute upper-left X") - left))
  fy=$(($(info "$window" "Absolute upper-left Y") - top))
  fw=$((w + left + right))
  fh=$((h + top + bottom))
  kill "$slate_pid" 2>/dev/null || true
  wait "$slate_pid" 2>/dev/null || true
  echo "window-fit-check: --scale $scale: window ${w}x${h}, with its frame ${fw}x${fh} at ${fx},${fy}"
  if [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || [ $((fx + fw)) -gt 1280 ] || [ $((fy + fh)) -gt 800 ]; then
    echo "window-fit-check: --scale $scale: the window runs off the 1280x800 screen" >&2
    failures=$((failures + 1))
  fi
  want=$((scale > 3 ? 3 : scale))
  if [ "$w" -ne $((320 * want)) ] || [ "$h" -ne $((200 * want)) ]; then
    echo "window-fit-check: --scale $scale: want a window of $((320 * want))x$((200 * want))" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "window-fit-check: the window fits the desktop under its title bar"
[ "$failures" -eq 0 ]
