#!/usr/bin/env bash
# Builds the game (optimised) and plays it from the repository root, where it finds
# its Data folder. Options are passed to the game: --windowed, --fullscreen, ...
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build-release.sh >/dev/null
exec build/release/vellantor "$@"
