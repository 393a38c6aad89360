#!/usr/bin/env bash
# Remakes the game's screens in docs/screens in both languages (Japanese under the
# plain names, English with "-en"), each from one headless run of a replay with
# --screenshot-at. Usage: docs/screens/take.sh [GAME] (default build/release/vellantor);
# LANGUAGES="en" remakes one language only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=$(realpath "${1:-$root/build/release/vellantor}")
. "$here/work-folder.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"

# name:frames, as "--frames N --screenshot" would take them (the last of N frames).
full_game=(intro1:61 result1:1763 intro2:1963 result2:4438 intro3:4638 result3:7035 intro4:7235
           result4:8343 intro5:8543 ending:9300 credits:10000 credits-hint:10500)

# Runs the game in the work folder on a replay, saving each name:frames screen.
take() {
  local language=$1 suffix=$2 script=$3 frames=$4
  shift 4
  local shots=()
  for screen in "$@"; do
    shots+=(--screenshot-at "$(( ${screen#*:} - 1 )):$here/${screen%%:*}$suffix.png")
  done
  rm -f "$work/Data/score.txt"
  (cd "$work" && "$game" --windowed --fast --seed 7 --language "$language" --input "$script" \
     --frames "$frames" "${shots[@]}" >/dev/null)
}

for language in ${LANGUAGES:-ja en}; do
  suffix=""
  [[ $language == en ]] && suffix="-en"
  take "$language" "$suffix" "$root/tests/replays/full-game.txt" 10500 "${full_game[@]}"
  take "$language" "$suffix" "$here/lose-all-lives.txt" 1080 continue:1080
  take "$language" "$suffix" "$here/pause.txt" 470 pause:470
done
