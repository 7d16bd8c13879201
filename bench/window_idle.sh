#!/usr/bin/env bash
# Measures the player in a window under Xvfb: time from start to the opening picture on the
# screen, processor use while it waits for the learner, and peak memory.
# Usage: bench/window_idle.sh [SLATE_BINARY] [SECONDS]   (needs Xvfb and xwd)
set -euo pipefail
. "$(dirname "$0")/../scripts/xvfb-display.sh"

slate=${1:-build/slate}
seconds=${2:-10}
for tool in Xvfb xwd od; do
  command -v "$tool" >/dev/null || { echo "window_idle: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$slate" ] || { echo "window_idle: no player at $slate" >&2; exit 1; }

use_scratch_folder

# A course whose opening picture is white all over: byte FFh is four pixels of colour 3, and a
# stream without the run marker D3h is its own decoding.
head -c 16382 /dev/zero | tr '\0' '\377' >"$work/QKOPEN.SCR"
head -c 1792 /dev/zero >"$work/5x5.fon"
printf 'WIN CLOSE\nEND\n' >"$work/QKEXP.DEF"

start_xvfb window_idle "$work/xvfb.log" 1024x768x24 -br

# The 32-bit value at byte `offset` of a file, most significant byte first.
be32() { od -An -tu1 -j "$2" -N 4 "$1" | awk '{print (($1*256+$2)*256+$3)*256+$4}'; }

# True when the screen's middle pixel is white (the window is centred on the screen).
middle_is_white() {
  xwd -root -silent -out "$work/shot.xwd" 2>/dev/null || return 1
  local f=$work/shot.xwd
  local header ncolours bpl width height bpp
  header=$(be32 "$f" 0); bpp=$(be32 "$f" 44); bpl=$(be32 "$f" 48); ncolours=$(be32 "$f" 76)
  width=$(be32 "$f" 16); height=$(be32 "$f" 20)
  local offset=$((header + ncolours * 12 + (height / 2) * bpl + (width / 2) * bpp / 8))
  [ "$(od -An -tx1 -j "$offset" -N 3 "$f" | tr -d ' \n')" = "ffffff" ]
}

# The trace's picture line comes when the picture is decoded, just before the first pointer
# read shows it: timed through a pipe, it is the finer figure; the screenshots confirm it.
mkfifo "$work/trace"
(while read -r line; do
   [ "$line" = "picture QKOPEN.SCR" ] && { date +%s%N >"$work/decoded"; }
 done <"$work/trace") &
start_ns=$(date +%s%N)
"$slate" --dir "$work" --trace "$work/trace" >"$work/slate.log" 2>&1 &
slate_pid=$!
shown_ms=""
for _ in $(seq 1 500); do
  if middle_is_white; then
    shown_ms=$(( ($(date +%s%N) - start_ns) / 1000000 ))
    break
  fi
  kill -0 "$slate_pid" 2>/dev/null || { echo "window_idle: the player ended:" >&2; cat "$work/slate.log" >&2; exit 1; }
done
[ -n "$shown_ms" ] || { echo "window_idle: the opening picture never appeared" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$slate_pid/stat"; }
hz=$(getconf CLK_TCK)
sleep 1
before=$(ticks)
before_ns=$(date +%s%N)
sleep "$seconds"
after=$(ticks)
after_ns=$(date +%s%N)
elapsed_ms=$(( (after_ns - before_ns) / 1000000 ))
cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v ms="$elapsed_ms" 'BEGIN {printf "%.2f", 100 * t / hz / (ms / 1000)}')
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$slate_pid/status")
threads=$(awk '/Threads/ {print $2}' "/proc/$slate_pid/status")

decoded_ms=$(( ($(head -n 1 "$work/decoded") - start_ns) / 1000000 ))
echo "opening picture decoded after: ${decoded_ms} ms"
echo "opening picture seen on the screen after: ${shown_ms} ms (screenshots every ~30 ms)"
echo "idle processor use: ${cpu}% of one core over ${elapsed_ms} ms"
echo "peak memory (VmHWM): ${hwm} kB, threads: ${threads}"
