#!/bin/sh
# Rebuilds every binary file of the demo course from the sources beside this script.
#
#   demo/src/build.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR holds the slate-* tools (default: build); OUT_DIR receives the course files
# (default: demo). Needs only a POSIX shell besides the project's own tools.
#
# Sources are UTF-8 with Hebrew in reading order; the player draws bytes left to right in the
# DOS Hebrew code page, where alef is 128. slate-text and slate-paint put the text in that
# order with the bidirectional algorithm. The course is written in English with Hebrew words
# in it, so its definitions are converted with every line read left to right (--ltr): a line
# that begins with a Hebrew word, such as a word list, keeps its columns.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
out=$(mkdir -p "${2:-$here/..}" && cd "${2:-$here/..}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/slate-font" build "$here/5x5.txt" "$out/5x5.fon"

# Full-screen pictures: one drawing each, written with the course's own font.
for pic in QKOPEN QKCREDIT QKMAIN QKBOOK; do
  lower=$(echo "$pic" | tr 'A-Z' 'a-z')
  { echo "font $out/5x5.fon"; cat "$here/$lower.txt"; } > "$tmp/$lower.txt"
  "$build/slate-paint" "$tmp/$lower.txt" "$out/$pic.SCR"
done

# The shape library: every image is cut out of one drawing; the list gives image number,
# name and box, in library order.
{ echo "font $out/5x5.fon"; cat "$here/shapes.txt"; } > "$tmp/shapes.txt"
pngs=""
while read -r number name x1 y1 x2 y2; do
  case "$number" in ''|'#'*) continue ;; esac
  "$build/slate-paint" "$tmp/shapes.txt" "$tmp/shapes.scr" "$tmp/$number-$name.png" --crop "$x1" "$y1" "$x2" "$y2"
  pngs="$pngs $tmp/$number-$name.png"
done < "$here/shapes.list"
# shellcheck disable=SC2086
"$build/slate-lib" build "$out/QKSHAPE.LIB" $pngs

# Definitions.
for def in QKEXP DEMO LETTERS COMMON; do
  lower=$(echo "$def" | tr 'A-Z' 'a-z')
  "$build/slate-text" encode --ltr "$here/$lower.def.txt" "$out/$def.DEF"
done
