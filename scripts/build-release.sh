#!/usr/bin/env bash
# Builds the optimised game in build/release, the build ./play.sh starts.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVEX_TESTS=OFF >/dev/null
cmake --build build/release --target vellantor -j"$(nproc)" "$@"
