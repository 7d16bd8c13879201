#!/usr/bin/env bash
# Times slate-index on an archive of COUNT copies of the demo course (half of them folders, half
# course files packed by slate-pack): a cold run into an empty site, then a run again over the
# same site with nothing changed, then one after a single course changed.
# "Cold" is the site's: the archive's files are in the page cache, as after copying them.
# Usage: [JOBS=N] bench/index_bench.sh [BUILD_DIR] [PLAYER_DIR] [COUNT]   (after make and make
# web; without a web build the player's folder is a stand-in; JOBS: slate-index --jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
web=${2:-build-web/site}
count=${3:-1000}
for p in slate slate-pack slate-index; do
  [ -x "$build/$p" ] || { echo "index_bench: $build/$p is missing: run make" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ ! -f "$web/slate.wasm" ]; then
  web="$work/player"
  mkdir "$web"
  for f in index.html slate.js slate.wasm; do echo "$f" >"$web/$f"; done
fi

mkdir -p "$work/archive" "$work/demo"
for f in demo/*; do [ -f "$f" ] && cp "$f" "$work/demo/"; done
"$build/slate-pack" "$work/demo" "$work/demo.slate" >/dev/null
for i in $(seq -w 1 "$count"); do
  if [ $((10#$i % 2)) -eq 0 ]; then
    cp "$work/demo.slate" "$work/archive/course-$i.slate"
  else
    cp -r "$work/demo" "$work/archive/course-$i"
  fi
done

jobs=()
[ -n "${JOBS:-}" ] && jobs=(--jobs "$JOBS")
# A run's wall time in seconds, to the millisecond.
run() {
  local start end
  start=$(date +%s%N)
  "$build/slate-index" "${jobs[@]}" --player "$web" "$work/archive" "$work/site" >"$work/out.txt"
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}
cold=$(run)
again=$(run)
touch "$work/archive/course-$(seq -w 1 "$count" | head -1)/DEMO.DEF"
one=$(run)
echo "index_bench: $count courses, ${JOBS:-$(nproc)} jobs on $(nproc) cores: cold ${cold} s, again unchanged ${again} s, again with one changed ${one} s"
echo "index_bench: $(tail -1 "$work/out.txt")"
echo "index_bench: the site holds $(find "$work/site" -type f | wc -l) files, $(du -sh "$work/site" | cut -f1)"
