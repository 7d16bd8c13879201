#!/usr/bin/env bash
# Installs the Debian packages Slate needs, when any is missing: by default what building and
# playing need; with --dev also the test, fuzz, benchmark and packaging-check tools.
# As root it runs apt-get; otherwise it prints the exact command and fails.
# Usage: scripts/install-deps.sh [--dev] [--print]   (--print: only name the packages)
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libfribidi-dev gettext libminizip-dev)
dev_packages=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth x11-apps x11-utils openbox xdotool valgrind
              dpkg-dev lintian desktop-file-utils appstream man-db shared-mime-info xdg-utils
              libfile-mimeinfo-perl libxml2-utils)
print=0
for arg in "$@"; do
  case "$arg" in
    --dev) packages+=("${dev_packages[@]}") ;;
    --print) print=1 ;;
    *) echo "usage: scripts/install-deps.sh [--dev] [--print]" >&2; exit 64 ;;
  esac
done
if [ "$print" -eq 1 ]; then
  echo "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]}" >&2
  echo "install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
