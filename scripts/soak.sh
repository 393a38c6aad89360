#!/usr/bin/env bash
# An hour of game time in one process: tools/replay_bot --soak plays game after game
# (through continues, the ending and the credits back to the title) for 216000 frames
# at 60 frames a second, with --fast. Run after ./test.sh (the sanitizer build) or
# scripts/build-release.sh plus the replay_bot target:
#
#   scripts/soak.sh [BUILD_DIR] [FRAMES]        (defaults: build/test 216000)
#
# An interrupt (Ctrl-C) or SIGTERM to the bot ends the run early, checked the same way.
# It fails when the leak checker reports anything (sanitizer build), when the memory
# dump at exit lists a live block, or when a resident size printed after the first
# game differs by more than 2% from the one at the end of the first game. The bot's
# report lines, the figures and the time taken go to standard output; the whole log
# stays in the run's folder, which is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
frames=${2:-216000}
bot="$PWD/$build/tools/replay_bot"
[[ -x $bot ]] || { echo "no $bot: build the replay_bot target in $build first" >&2; exit 2; }

# A folder of its own holding the shipped Data, so the best score it saves stays there.
run=$(mktemp -d /tmp/korvex-soak-XXXXXX)
mkdir "$run/Data"
for file in Data/*; do
  [[ $(basename "$file") == score.txt ]] || ln -s "$PWD/$file" "$run/Data/"
done
echo "soak: $frames frames with $build in $run"

start=$(date +%s)
status=0
trap 'echo "soak: stopping early"' INT
# The instance lock lives in the runtime folder: one of its own, so a game running
# beside the soak does not stop it.
# The leak check reads dynamic TLS plainly (see test.sh).
# In the sanitizer build, freed blocks wait in a quarantine before they are reused,
# which grows the resident size by up to 256 MiB over the first hour; without it the
# resident size measures the program.
(cd "$run" && ASAN_OPTIONS="quarantine_size_mb=0:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" XDG_RUNTIME_DIR="$run" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 KORVEX_LOG_STDERR=1 \
  "$bot" --soak --seed 7 --frames "$frames" --out soak.txt 2>errors.txt | tee report.txt) || status=$?
seconds=$(( $(date +%s) - start ))

failed=0
played=$(awk '/^soak frame/ { f = $3 } END { print f + 0 }' "$run/report.txt")
echo "soak: exit status $status, $played frames in $seconds s ($(( played / (seconds > 0 ? seconds : 1) )) frames/s)"
[[ $status == 0 ]] || failed=1
if grep -q "LeakSanitizer" "$run/errors.txt"; then
  echo "soak: the leak checker reports leaks (see $run/errors.txt)"; failed=1
fi
if ! grep -q "Alloc memory dump" "$run/errors.txt" || ! grep -q "Alloc num:0" "$run/errors.txt"; then
  echo "soak: the memory dump at exit is missing or lists live blocks (see $run/errors.txt)"; failed=1
fi
# The resident sizes after the first game against the one at its end.
if ! awk '
  /^soak frame/ { rss = $9 }
  /^soak frame/ && !base && / game_over/ { base = rss; next }
  /^soak frame/ && base { d = (rss - base) / base * 100; if (d < 0) d = -d; if (d > worst) worst = d; n++ }
  END {
    if (!base) { print "soak: the first game never ended"; exit 1 }
    printf "soak: resident size after the first game %d KiB; %d later samples within %.2f%%\n", base, n, worst
    exit (worst > 2)
  }' "$run/report.txt"; then
  failed=1
fi
[[ $failed == 0 ]] && echo "soak: passed" || echo "soak: FAILED"
exit $failed
