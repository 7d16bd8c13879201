#!/usr/bin/env bash
# Gives every fuzz target a short run from its seed inputs: each seed is read once, then a fixed
# number of inputs made from them (the same ones on every run), so that a test run sees in
# seconds that each target builds, runs and finds nothing near what it starts from. Longer runs
# are made by hand, for instance: build-fuzz/script_fuzz -max_total_time=600 CORPUS_DIR
# Usage: scripts/fuzz-smoke.sh [BUILD_DIR]   (FUZZ_SMOKE_RUNS sets how many inputs, 2000)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-fuzz}
runs=${FUZZ_SMOKE_RUNS:-2000}

# The seed inputs of each target: the files of its kind in the demo course, the tests and the
# build (the catalogs it compiles), and its own folder under fuzz/seeds/ for what those do not
# show.
seeds_of() {
  case "$1" in
    archive) echo fuzz/seeds/archive ;;
    archive_handover) echo fuzz/seeds/archive_handover fuzz/seeds/archive ;;
    check) echo fuzz/seeds/check ;;
    course) echo fuzz/seeds/course ;;
    defs | lesson) echo demo/*.DEF ;;
    font) echo demo/5x5.fon ;;
    font_source) echo fuzz/seeds/font_source demo/src/5x5.txt ;;
    lesson_text) echo demo/src/*.def.txt ;;
    library | shapes) echo demo/QKSHAPE.LIB ;;
    lines) echo fuzz/seeds/lines demo/*.DEF ;;
    mo_catalog) echo "$build"/po/*.mo ;;
    options) echo fuzz/seeds/options ;;
    packed | screen_file) echo demo/*.SCR ;;
    paint_drawing) echo fuzz/seeds/paint_drawing demo/src/qk*.txt demo/src/shapes.txt ;;
    plural_rule) echo fuzz/seeds/plural_rule ;;
    png) echo fuzz/seeds/png tests/data/windows/*.png ;;
    record | report) echo fuzz/seeds/record tests/data/record/DEMO.jsonl ;;
    remembered) echo fuzz/seeds/remembered ;;
    resume_point) echo fuzz/seeds/resume_point ;;
    script) echo fuzz/seeds/script demo/DEMO.script ;;
    settings) echo fuzz/seeds/settings ;;
    surface) echo fuzz/seeds/surface ;;
    user_dirs) echo fuzz/seeds/user_dirs ;;
  esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  target="$build/${name}_fuzz"
  if [ ! -x "$target" ]; then
    echo "fuzz-smoke: $target is not built (make fuzz)" >&2
    exit 1
  fi
  seeds=$(seeds_of "$name")
  if [ -z "$seeds" ]; then
    echo "fuzz-smoke: $name has no seed inputs; name them in scripts/fuzz-smoke.sh" >&2
    exit 1
  fi
  # The seeds are copied, and what the fuzzer adds goes to a folder of its own, so that no
  # file of the tree is written.
  rm -rf "$work/seeds" "$work/new"
  mkdir -p "$work/seeds" "$work/new"
  for seed in $seeds; do
    if [ -d "$seed" ]; then cp "$seed"/* "$work/seeds/"; else cp "$seed" "$work/seeds/"; fi
  done
  start=$(date +%s)
  if "$target" -runs="$runs" -max_total_time=5 -seed=1 -timeout=25 -rss_limit_mb=2048 -artifact_prefix="$work/" \
      "$work/new" "$work/seeds" >"$work/log" 2>&1; then
    echo "fuzz-smoke: $name: $(ls "$work/seeds" | wc -l) seeds and up to $runs inputs made from them in $(( $(date +%s) - start )) s"
  else
    tail -n 30 "$work/log" >&2
    echo "fuzz-smoke: $name found a fault (the input is in the lines above)" >&2
    status=1
  fi
done
exit "$status"
