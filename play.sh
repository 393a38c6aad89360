#!/usr/bin/env bash
# Builds the game (optimised) and plays it from the repository root, where it finds
# its Data folder. Options are passed to the game: --windowed, --fullscreen, ...
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVEX_TESTS=OFF >/dev/null
cmake --build build/release --target vellantor -j"$(nproc)" >/dev/null
exec build/release/vellantor "$@"
