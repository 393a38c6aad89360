#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless (offscreen video, dummy audio).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKORVEX_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# This compiler's sanitizer runtime misreads glibc's dynamic TLS blocks now and then and
# its leak check dies at exit with "Tracer caught signal 11"; reading them plainly avoids it.
export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
cd build/test
ctest -j"$(nproc)" --output-on-failure "$@"
