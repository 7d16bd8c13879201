#!/usr/bin/env bash
# Measures the player's peak memory headless, in two runs that once cost the most: 100,000
# scripted picks in a presentation whose window leads back to itself, and a drag in the
# matching exercise whose source hot spot reaches far off the screen.
# Usage: bench/peak_memory.sh [SLATE_BINARY] [PICKS]   (needs GNU time in /usr/bin/time)
set -euo pipefail

slate=${1:-build/slate}
picks=${2:-100000}
[ -x /usr/bin/time ] || { echo "peak_memory: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
[ -x "$slate" ] || { echo "peak_memory: no player at $slate" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident memory of one headless run, in kilobytes, and its exit status.
peak() {
  local name=$1
  shift
  local status=0
  /usr/bin/time -f '%M' -o "$work/$name.time" "$slate" --headless "$@" >/dev/null 2>"$work/$name.err" || status=$?
  printf '%-34s %8s kB peak, exit %s\n' "$name" "$(tail -1 "$work/$name.time")" "$status"
}

mkdir "$work/loop" "$work/drag"
head -c 1792 /dev/zero >"$work/loop/5x5.fon"
head -c 1792 /dev/zero >"$work/drag/5x5.fon"
for course in loop drag; do printf '#WIN=0,CLOSE,1\n#END\n' >"$work/$course/QKEXP.DEF"; done

# A presentation window whose one hot spot leads back to the window itself.
printf '#FRA=1,0,40,319,199,1,3\n#PAT=INTRO,P1\n#WIN=0,P1,1\n(#CHA=1,P1\n#ICO=1,10,10,60,30,0,D,1\n#END\n' \
  >"$work/loop/LOOP.DEF"
{
  printf 'key ENTER\nkey ENTER\n'
  awk -v n="$picks" 'BEGIN { for (i = 0; i < n; i++) print "click 20 60" }'
} >"$work/loop.script"
peak "$picks scripted picks" --dir "$work/loop" --script "$work/loop.script" --trace "$work/loop.trace" LOOP

# A matching exercise whose source item's hot spot is far larger than the screen: picked, it is
# dragged over the destination window and dropped there.
printf '%s\n' '#FRA=2,10,40,150,150,1,1' '#FRA=3,170,40,310,150,1,3' '#FRA=5,200,160,310,195,2,3' \
  '#PAT=MATCH,M1' '#WIN=0,FIRST,5' '#END' '#WIN=0,M1MATCH,5' '#END' \
  '#WIN=0,M1SOURCE,2' '#ICO=1,-32000,-32000,32000,32000,0,D,1' '#END' \
  '#WIN=0,M1DEST,3' '#ICO=1,10,10,40,25,0,D,A' '#END' '#WIN=0,M1A1,5' '#END' '#WIN=0,M1EXIT,5' '#END' \
  >"$work/drag/DRAG.DEF"
printf 'key ENTER\nkey ENTER\nclick 30 55\nmove 200 60\nmove 220 80\nmove 240 100\nclick 190 55\n' >"$work/drag.script"
peak "drag of a far-off hot spot" --dir "$work/drag" --script "$work/drag.script" --trace "$work/drag.trace" DRAG
