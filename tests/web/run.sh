#!/usr/bin/env bash
# The web build's tests: the end-to-end suites and the parity cases on the node player, the
# page's static server, its reading of file names and of the text stream, its words, then the
# page in chromium, served from 127.0.0.1 by a server that is stopped by its PID at the end,
# and an archive's site made by slate-index.
# Usage: tests/web/run.sh [NATIVE_BUILD] [WEB_BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build}
web=${2:-build-web}
for f in "$native/slate" "$native/shell_tests" "$web/slate-node" "$web/site/slate.wasm"; do
  [ -e "$f" ] || { echo "web tests: $f is missing: run make build and make web" >&2; exit 1; }
done
for m in playwright-core axe-core scorm-again; do
  [ -d "tests/web/node_modules/$m" ] || { echo "web tests: $m is missing: run scripts/install-web-deps.sh" >&2; exit 1; }
done

status=0
echo "== the end-to-end suites on the node player"
# Tests that run the slate program take SLATE_TEST_BINARY instead of the native one.
e2e=(shell_tests:'DemoCourse*:Startup*:LessonLoop*:CourseFolder*:CourseFile*:Language*:TextStream*:Resume*' engines_tests:'ExerciseProgram*')
for suite in "${e2e[@]}"; do
  SLATE_TEST_BINARY="$PWD/$web/slate-node" "$native/${suite%%:*}" --gtest_filter="${suite#*:}" --gtest_brief=1 \
    >"$web/e2e.log" 2>&1 || { cat "$web/e2e.log"; status=1; }
  grep -E '^\[  (PASSED|FAILED)  \]' "$web/e2e.log" | sed "s/^/${suite%%:*}: /"
done

echo "== the node player against the native one"
node tests/web/node-parity.mjs "$native/slate" "$web/slate-node" || status=1

echo "== the page's static server"
node tests/web/serve-test.mjs | grep -v '^ok' || status=1

echo "== the page's reading of course file names"
node tests/web/course-test.mjs | grep -v '^ok' || status=1

echo "== the page's words and its reading of the text stream"
node tests/web/words-test.mjs "$web" | grep -v '^ok' || status=1

echo "== the page in chromium"
log=$(mktemp)
node scripts/serve-web.mjs "$web/site" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do
  grep -q '^http' "$log" && break
  sleep 0.1
done
address=$(grep -m1 '^http' "$log" || true)
if [ -z "$address" ]; then
  echo "web tests: the server did not start: $(cat "$log")" >&2
  exit 1
fi
node tests/web/browser-test.mjs "$address" "$native/slate" "$web/site" || status=1

echo "== the learner's progress in the page: its storage, and a SCORM package in a learning platform"
node tests/web/progress-test.mjs "$native" "$web/site" || status=1

echo "== an archive's site, made by slate-index, in chromium"
node tests/web/index-test.mjs "$native" "$web/site" || status=1
exit "$status"
