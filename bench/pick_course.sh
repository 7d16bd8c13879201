#!/usr/bin/env bash
# Writes the course the headless pick cost is measured on: a presentation of 120 windows, each a
# page of six 45-character lines under a title bar with one hot spot that leads to the next page
# (the last one back to the first), and a script that opens it and makes PICKS picks. Half the
# pages are in the shared file, half in the lesson (each store holds about sixty); their names
# begin with XX, which is looked up from the first window of the table. With PAGES 2 the picks go
# back and forth between two pages, each drawn before after the first two picks.
# Usage: bench/pick_course.sh DIR PICKS [PAGES]   (the demo course lends its pictures, shapes and font)
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:?usage: bench/pick_course.sh DIR PICKS [PAGES]}
picks=${2:?usage: bench/pick_course.sh DIR PICKS [PAGES]}
pages=${3:-120}
[ "$pages" -ge 2 ] && [ $((pages % 2)) -eq 0 ] || { echo "pick_course: PAGES is an even number, 2 or more" >&2; exit 64; }
mkdir -p "$dir"
cp demo/5x5.fon demo/QKOPEN.SCR demo/QKCREDIT.SCR demo/QKMAIN.SCR demo/QKSHAPE.LIB "$dir/"

# One page: its title, six lines of text, the way to the next page and the hot spot.
page() {
  local p=$1 name next
  name=$(printf 'XX%03d' "$p")
  next=$(printf 'XX%03d' $((p % pages + 1)))
  echo "#WIN=0,$name,1"
  echo "(#TEX=3,0,0"
  echo "(#BAR=1,3,1,PAGE $p OF THE PICK COURSE"
  echo "(#TEX=3,0,3"
  for ((l = 1; l <= 6; l++)); do
    printf ')LINE %02d OF %s: THE QUICK BROWN FOX JUMPS OVER\n' "$l" "$name" | cut -c1-46
  done
  echo "(#CHA=1,$next"
  echo "#ICO=1,240,130,275,140,7,D,1"
  echo "#END"
}
{
  echo "#FRA=1,16,40,303,184,4,0"
  for ((p = 1; p <= pages / 2; p++)); do page "$p"; done
} >"$dir/QKEXP.DEF"
{
  echo "#PAT=INTRO,XX001"
  for ((p = pages / 2 + 1; p <= pages; p++)); do page "$p"; done
} >"$dir/PICKS.DEF"
{
  echo "key ENTER"
  echo "key ENTER"
  for ((i = 0; i < picks; i++)); do echo "click 270 175"; done
} >"$dir/PICKS.script"
