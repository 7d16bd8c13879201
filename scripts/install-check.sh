#!/usr/bin/env bash
# Checks the install rules as a teacher's machine would see them: an install into a temporary
# DESTDIR holds exactly the expected files, every man page renders without a warning, the
# desktop entry and the AppStream metainfo validate, the desktop takes a .slate file for a
# course and opens it with the player, and the installed player lists and plays the installed
# demo course headless, as a folder and as a course file.
# Usage: scripts/install-check.sh BUILD_DIR [--module=PATH]... PROGRAM...   (after the build; run
# from the test suite, which names the modules (PATH under the prefix) and the programs the
# build makes: the player and every tools/slate-NAME.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/install-check.sh BUILD_DIR [--module=PATH]... PROGRAM..."
build=${1:?$usage}
shift
modules=()
while [ "$#" -gt 0 ] && [ "${1#--module=}" != "$1" ]; do
  modules+=("${1#--module=}")
  shift
done
[ "$#" -gt 0 ] || { echo "$usage" >&2; exit 64; }
programs=("$@")
app_id=org.slatecourseware.slate
for tool in desktop-file-validate appstreamcli man update-mime-database update-desktop-database xdg-mime mimetype; do
  command -v "$tool" >/dev/null || { echo "install-check: $tool is missing: run scripts/install-deps.sh --dev" >&2; exit 1; }
done

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null

# Every program the build makes is installed with its man page. The build names them, so a
# tool's parts in tools/NAME/ (and tools/check/, tools/common/) are no programs here either.
expected=$(
  for p in "${programs[@]}"; do
    echo "usr/bin/$p"
    echo "usr/share/man/man1/$p.1.gz"
  done
  for m in "${modules[@]}"; do echo "usr/$m"; done
  for f in demo/*; do [ -f "$f" ] && echo "usr/share/slate/demo/$(basename "$f")"; done
  for size in 16 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"; done
  echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  echo "usr/share/applications/$app_id.desktop"
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  echo "usr/share/mime/packages/$app_id.xml"
  echo "usr/share/doc/slate/copyright"
  echo "usr/share/doc/slate/changelog.gz"
  # The web player's deploy folder, when the browser build has made it.
  site=$(sed -n 's/^SLATE_WEB_SITE:PATH=//p' "$build/CMakeCache.txt")
  if [ -n "$site" ] && [ -d "$site" ]; then
    (cd "$site" && find . -type f -o -type l) | sed 's|^\./|usr/share/slate/web/|'
  fi
)
actual=$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||')
if ! diff <(sort <<<"$expected") <(sort <<<"$actual") >"$dest/diff.txt"; then
  echo "install-check: the install differs from the expected files (< expected, > installed):" >&2
  cat "$dest/diff.txt" >&2
  exit 1
fi

status=0
for page in "$dest"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "install-check: $(basename "$page") renders with warnings:" >&2
    echo "$warnings" >&2
    status=1
  fi
done
desktop-file-validate "$dest/usr/share/applications/$app_id.desktop" || status=1
appstreamcli validate --no-net --pedantic --no-color "$dest/usr/share/metainfo/$app_id.metainfo.xml" >"$dest/as.txt" 2>&1 ||
  { cat "$dest/as.txt" >&2; status=1; }
exec_line=$(grep '^Exec=' "$dest/usr/share/applications/$app_id.desktop")
[ "$exec_line" = "Exec=slate --browse %f" ] || { echo "install-check: the desktop entry does not start slate in its course browser: $exec_line" >&2; status=1; }
# A folder type would make the file manager open every folder in Slate once it is installed.
! grep -q '^MimeType=.*inode/directory' "$dest/usr/share/applications/$app_id.desktop" ||
  { echo "install-check: the desktop entry claims every folder (inode/directory)" >&2; status=1; }

# The desktop, with the installed type and entry in its databases (made here as a package's
# triggers make them), calls a course file application/x-slate-course and opens it with Slate.
share="$dest/usr/share"
update-mime-database "$share/mime" >/dev/null 2>&1 || { echo "install-check: update-mime-database fails on the installed type" >&2; status=1; }
update-desktop-database "$share/applications" >/dev/null 2>&1 || { echo "install-check: update-desktop-database fails" >&2; status=1; }
packed=$(mktemp -d -p "$dest")
"$dest/usr/bin/slate-pack" "$share/slate/demo" "$packed/demo.slate" >/dev/null ||
  { echo "install-check: the installed slate-pack does not pack the demo" >&2; status=1; }
desktop() { env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
  XDG_DATA_HOME="$packed/home" XDG_DATA_DIRS="$share" XDG_CONFIG_HOME="$packed/config" XDG_CONFIG_DIRS="$packed/config" "$@"; }
type=$(desktop xdg-mime query filetype "$packed/demo.slate" 2>/dev/null || true)
[ "$type" = application/x-slate-course ] || { echo "install-check: a .slate file is '$type' to the desktop, not application/x-slate-course" >&2; status=1; }
opener=$(desktop xdg-mime query default application/x-slate-course 2>/dev/null || true)
[ "$opener" = "$app_id.desktop" ] || { echo "install-check: the desktop opens a course file with '$opener', not $app_id.desktop" >&2; status=1; }

# The installed player finds the demo course beside it and plays it with its own script.
demo="$dest/usr/share/slate/demo"
"$dest/usr/bin/slate" --version | grep -q '^slate ' || { echo "install-check: slate --version says nothing" >&2; status=1; }
"$dest/usr/bin/slate" --list "$demo" | grep -q '^DEMO ' || { echo "install-check: --list does not list DEMO" >&2; status=1; }
# The installed player finds its window module: without a display it gets as far as SDL's own
# refusal, not to a module that is missing.
if [ "${#modules[@]}" -gt 0 ]; then
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=nosuchdriver "$dest/usr/bin/slate" --no-config --dir "$demo" 2>&1 >/dev/null) &&
    { echo "install-check: the installed player opened a window without a display" >&2; status=1; }
  grep -q 'cannot open a window' <<<"$said" || { echo "install-check: the installed player does not load its window module: $said" >&2; status=1; }
fi
work=$(mktemp -d -p "$dest")
if ! (cd "$work" && "$dest/usr/bin/slate" --headless --no-config --script "$demo/DEMO.script" "$demo" DEMO); then
  echo "install-check: the installed player does not play the demo to its end" >&2
  status=1
fi
if ! (cd "$work" && "$dest/usr/bin/slate" --headless --no-config --script "$demo/DEMO.script" "$packed/demo.slate" DEMO); then
  echo "install-check: the installed player does not play the demo's course file to its end" >&2
  status=1
fi
# Started as the desktop entry starts it, with nothing of the learner's yet, the installed player
# shows the course browser with the demo course first: Enter opens it, a click on the first row
# of its chooser starts the DEMO lesson past its opening and credits.
first=$(mktemp -d -p "$dest")
printf 'key ENTER\nclick 100 35\nkey ENTER\nkey ENTER\n' >"$first/first.script"
(cd "$first" && env HOME="$first" XDG_STATE_HOME="$first/state" XDG_CONFIG_HOME="$first/config" \
  "$dest/usr/bin/slate" --headless --browse --script first.script --trace first.trace) 2>/dev/null || true
grep -qx 'lesson DEMO.DEF' "$first/first.trace" ||
  { echo "install-check: a first start from the desktop entry does not reach the demo's lesson in two clicks" >&2; status=1; }
[ "$status" -eq 0 ] && echo "install-check: $(wc -l <<<"$actual") files installed as expected; man pages, desktop entry and metainfo are clean"
exit "$status"
