#!/usr/bin/env bash
# Takes the options screen, the controls and two notices (the music volume over the
# title, the mute with its sign) in both languages into docs/screens: the real game on
# a virtual X display (Xvfb), its keys pressed through XTest (press_keys.py) and each
# screen saved with F12. Usage: docs/screens/take-options.sh [GAME] (default
# build/release/vellantor).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=$(realpath "${1:-$root/build/release/vellantor}")
. "$here/work-folder.sh"
display=":$((100 + $$ % 100))"
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
       XDG_RUNTIME_DIR="$work/run"
sleep 1

# Presses the keys, then F12, and keeps the screenshot as NAME.
shot() {
  local name=$1
  shift
  rm -f "$work"/screenshot-*.png
  "$here/press_keys.py" "$@" F12 wait:1
  mv "$work"/screenshot-*.png "$here/$name"
}

for language in en ja; do
  rm -rf "$work/config"
  (cd "$work" && exec "$game" --windowed --seed 7 --language "$language" >/dev/null 2>&1) &
  game_pid=$!
  sleep 4
  shot "options-$language.png" Tab wait:0.5
  shot "controls-$language.png" Up Up Return wait:0.5
  shot "notice-volume-$language.png" Escape Escape wait:0.5 bracketleft wait:0.2
  shot "notice-mute-$language.png" m wait:0.3
  kill "$game_pid"
  wait "$game_pid" || true
done
