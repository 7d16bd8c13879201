#!/bin/sh
# Rebuilds every binary file of the demo course from the sources beside this script.
#
#   demo/src/build.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR holds the slate-* tools (default: build); OUT_DIR receives the course files
# (default: demo). Needs iconv and perl besides the project's own tools.
#
# Sources are UTF-8 with Hebrew in reading order; the player draws bytes left to right, so
# every run of Hebrew letters (with the blanks and marks between them, and the punctuation
# that ends it) is turned round and written in the DOS Hebrew code page, where alef is 128.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
out=$(mkdir -p "${2:-$here/..}" && cd "${2:-$here/..}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# visual SOURCE: the source in the player's bytes, lines ending in CR LF.
visual() {
  iconv -f UTF-8 -t CP862 "$1" |
    perl -pe 's/\r?\n$//; s/([\x80-\x9a](?:[\x80-\x9a \x27"\-,]*[\x80-\x9a])?[.!?:]*)/scalar reverse($1)/ge; $_ .= "\r\n"'
}

"$build/slate-font" build "$here/5x5.txt" "$out/5x5.fon"

# Full-screen pictures: one drawing each, written with the course's own font.
for pic in QKOPEN QKCREDIT QKMAIN QKBOOK; do
  lower=$(echo "$pic" | tr 'A-Z' 'a-z')
  { echo "font $out/5x5.fon"; visual "$here/$lower.txt"; } > "$tmp/$lower.txt"
  "$build/slate-paint" "$tmp/$lower.txt" "$out/$pic.SCR"
done

# The shape library: every image is cut out of one drawing; the list gives image number,
# name and box, in library order.
{ echo "font $out/5x5.fon"; visual "$here/shapes.txt"; } > "$tmp/shapes.txt"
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
  visual "$here/$lower.def.txt" > "$out/$def.DEF"
done
