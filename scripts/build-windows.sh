#!/usr/bin/env bash
# Cross-builds the engine, kvapack, the game, the examples and the tests for 64-bit
# Windows (x86_64-w64-mingw32) into build/windows, on a Debian 12 machine.
#
# The libraries the engine links are built from Debian's own source packages, fetched
# with `apt-get source` through a private apt configuration (the system's is left as it
# is), into a sysroot kept in a cache folder outside the clone and named by a hash of
# the source versions and of the files that build them: a second run builds only the
# project. The cache folder is $KORVEX_WINDOWS_CACHE, by default
# ${XDG_CACHE_HOME:-$HOME/.cache}/korvex-windows.
#
# Usage: scripts/build-windows.sh [--deps-only] [--jobs N]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${KORVEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvex-windows}
jobs=2
deps_only=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --deps-only) deps_only=1 ;;
    --jobs) jobs=$2; shift ;;
    *) echo "build-windows.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

. "$root/scripts/windows/host_packages.sh"
. "$root/scripts/windows/private_apt.sh"
. "$root/scripts/windows/sysroot.sh"

install_host_packages
private_apt_update "$cache/apt"
folder=$(sysroot_folder "$cache")
build_sysroot "$folder" "$cache/apt" "$jobs"
echo "sysroot: $folder/sysroot"
[[ $deps_only -eq 1 ]] && exit 0

. "$root/scripts/windows/wine.sh"
. "$root/scripts/windows/project.sh"
build_project "$root" "$folder/sysroot" "$jobs"
