#!/usr/bin/env bash
# Installs what the browser build and its tests need, when any of it is missing: Debian's
# emscripten and chromium, brotli and gzip for the deploy folder's precompressed files, esbuild
# for its minified scripts, the libraries of `wasm_libraries` (zlib, libpng, FriBidi, minizip's
# reader) built for WebAssembly from Debian's own source packages (kept in a cache, so that a
# second build does not build them again), and playwright-core, axe-core and scorm-again from npm
# for the browser tests (no browser is downloaded: the tests drive Debian's chromium, axe-core
# checks the accessibility of the page and of the archive site, and scorm-again is the learning
# platform a SCORM package is played in).
# Prints the prefix of the WebAssembly libraries on standard output, and nothing else there.
# Usage: scripts/install-web-deps.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# Everything the steps print goes to standard error; standard output is kept for the prefix.
exec 3>&1 1>&2

packages=(emscripten chromium nodejs npm dpkg-dev brotli gzip esbuild)
# The libraries built for WebAssembly, in build order, as SOURCE:DEV:FUNCTION: Debian's source
# package, the native build's development package (whose source version is tried first, so that
# both builds write the same bytes) and the function below that builds it into a prefix.
wasm_libraries=(zlib:zlib1g-dev:build_zlib libpng1.6:libpng-dev:build_libpng fribidi:libfribidi-dev:build_fribidi
                minizip:libminizip-dev:build_minizip)
cache=${SLATE_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/slate-web-deps}
# Debian's emscripten finds its JavaScript tools (acorn) only through Debian's node folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say() { echo "install-web-deps: $*" >&2; }

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    say "$1; run as root: sudo $0"
    exit 1
  fi
}

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    # The node that a machine came with (not Debian's package) serves as well.
    if [ "$p" = nodejs ] || [ "$p" = npm ]; then command -v "${p/nodejs/node}" >/dev/null && continue; fi
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  need_root "missing packages: ${missing[*]}"
  say "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src lines: they are added beside the machine's own deb lines.
add_source_lines() {
  local list=/etc/apt/sources.list.d/slate-deb-src.sources
  [ -f "$list" ] && return 0
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; then return 0; fi
  need_root "apt-get source needs deb-src entries"
  local tmp="$list.tmp"
  : >"$tmp"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -n 's/^Types: deb$/Types: deb-src/;p' "$f" >>"$tmp" && echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${list%.sources}.list.tmp" || true
    [ -s "${list%.sources}.list.tmp" ] && mv "${list%.sources}.list.tmp" "${list%.sources}.list"
    rm -f "${list%.sources}.list.tmp"
  fi
  mv "$tmp" "$list"
  apt-get update -qq
}

# The source versions to try, best first: the one the native build's library came from (so
# that both builds write the same bytes), then each one apt knows of, newest first (a mirror
# may hold only some of them).
source_versions() {
  local name=$1 dev=$2
  dpkg-query -W -f='${source:Version}\n' "$dev" 2>/dev/null || true
  apt-cache showsrc "$name" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -rV
}

# Unpacks the first source version that can be fetched into `into`; prints the version.
fetch_source() {
  local name=$1 dev=$2 into=$3 v
  for v in $(source_versions "$name" "$dev" | awk 'NF && !seen[$0]++'); do
    if (cd "$into" && apt-get source -qq "$name=$v" >/dev/null 2>&1); then
      echo "$v"
      return 0
    fi
    rm -rf "${into:?}"/*
  done
  say "apt-get source $name failed for every version apt knows"
  return 1
}

source_dir() { find "$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

# Runs a build step with its output in the log; on failure shows the end of the log.
quietly() {
  "$@" >>"$log" 2>&1 && return 0
  say "failed: $*"
  tail -20 "$log" >&2
  exit 1
}

build_zlib() {
  local src=$1 prefix=$2
  cd "$src"
  CFLAGS=-O2 quietly emconfigure ./configure --static --prefix="$prefix"
  quietly emmake make -j"$(nproc)" libz.a
  quietly emmake make install
  cd - >/dev/null
}

build_libpng() {
  local src=$1 prefix=$2
  local out="$src/build-wasm"
  quietly emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  quietly cmake --build "$out" -j"$(nproc)"
  quietly cmake --install "$out"
}

build_wasm_libraries() {
  # Named by the versions the native build uses, so that the cache follows the machine.
  local key="" entry source dev build
  for entry in "${wasm_libraries[@]}"; do
    IFS=: read -r source dev build <<<"$entry"
    key+="${source%%[0-9.]*}-$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null)-"
  done
  key=${key%-}
  prefix="$cache/${key//[:~+]/_}"
  [ -f "$prefix/.complete" ] && return 0
  add_source_lines
  local work version
  work=$(mktemp -d)
  log="$work/build.log"
  trap 'rm -rf "$work"' RETURN
  # Built into a temporary prefix and moved in whole, so that a broken build leaves no cache.
  local staging="$prefix.tmp.$$"
  rm -rf "$staging"
  for entry in "${wasm_libraries[@]}"; do
    IFS=: read -r source dev build <<<"$entry"
    mkdir -p "$work/$source"
    version=$(fetch_source "$source" "$dev" "$work/$source")
    say "building $source $version for WebAssembly into $prefix"
    "$build" "$(source_dir "$work/$source")" "$staging"
  done
  touch "$staging/.complete"
  rm -rf "$prefix"
  mkdir -p "$cache"
  mv "$staging" "$prefix"
}

build_fribidi() {
  local src=$1 prefix=$2
  cd "$src"
  # Its configure does not know emscripten by name; a wasm32 Linux host makes it cross-compile.
  CFLAGS=-O2 quietly emconfigure ./configure --host=wasm32-unknown-linux --enable-static --disable-shared \
    --disable-deprecated --prefix="$prefix"
  quietly emmake make -C lib -j"$(nproc)"
  quietly emmake make -C lib install
  cd - >/dev/null
}

# minizip's reader alone (the course files the player reads): its two C files over the zlib
# above, as Debian builds them, into libminizip.a with its headers in include/minizip/.
build_minizip() {
  local src=$1 prefix=$2
  mkdir -p "$prefix/include/minizip"
  for f in ioapi unzip; do
    quietly emcc -O2 -c -I"$prefix/include" "$src/$f.c" -o "$src/$f.o"
  done
  quietly emar rcs "$prefix/lib/libminizip.a" "$src/ioapi.o" "$src/unzip.o"
  cp "$src/ioapi.h" "$src/unzip.h" "$src/crypt.h" "$prefix/include/minizip/"
}

install_playwright() {
  local m missing=0
  for m in playwright-core axe-core scorm-again; do
    [ -f "tests/web/node_modules/$m/package.json" ] || missing=1
  done
  [ "$missing" = 0 ] && return 0
  say "installing playwright-core, axe-core and scorm-again from npm (no browser download)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

install_packages
build_wasm_libraries
install_playwright
echo "$prefix" >&3
