#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build/fuzz and runs each for a while, one after another, each from its checked-in
# seeds plus a working corpus kept under build/fuzz/corpus:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    (defaults: 600 s; every fuzz/fuzz_*.cpp)
#
# Prints one line per target: executions, corpus size, and whether it found anything.
# A finding stops that target; its input is left in build/fuzz/findings/<target>/ and
# the script fails at the end. Not part of ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
if [[ ${#targets[@]} == 0 ]]; then
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

scripts/deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DKORVEX_FUZZ=ON -DKORVEX_TESTS=OFF -DKORVEX_GAME=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target "${targets[@]}"

# The text target draws through fontconfig, which keeps its configuration to the end.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/leaks.supp:print_suppressions=0"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target findings=build/fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  seeds=(); [[ -d fuzz/corpus/$target ]] && seeds=("fuzz/corpus/$target")
  log=build/fuzz/$target.log
  status=0
  build/fuzz/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
  found=none
  if [[ $status != 0 ]]; then
    found="$(grep -m1 -E "ERROR: |runtime error" "$log" || echo "exit status $status") (see $log)"
    failed=1
  fi
  printf '%-22s %6s s %10s runs %6s inputs  findings: %s\n' "$target" "$seconds" "${runs:-?}" \
    "$(find "$corpus" -type f | wc -l)" "$found"
done
exit $failed
