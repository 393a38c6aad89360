#!/usr/bin/env bash
# A player's worst input: the release game, installed from its Debian package (unpacked
# into a scratch folder), played on a virtual X display (Xvfb) twice, once under a
# window manager (openbox) and once without, each run for N minutes of random X events
# (xdotool): every key the engine maps and keys it does not, modifiers and chords, held
# keys repeating, mouse moves, clicks and wheel, focus taken by another window and given
# back, the window resized, moved and minimised, F11 and Alt+Enter, the volume keys, and
# F12 for the game's own screenshot (every second through the first minute, then every
# five seconds).
#
#   scripts/worst-input.sh [--minutes N] [--seed S]     (defaults: 2 minutes a run, a random seed)
#
# Each run fails when the game dies before the end, when its resident size (VmRSS) at
# the end differs by more than 2% from the one after the first minute (both taken with
# the window back at its first size), when an F12
# screenshot is no complete PNG (pngcheck), or when Escape held at the end does not end
# it with exit status 0 and its best score saved. The game gets a private HOME and XDG
# folders, so a developer's own score and settings are untouched. The package is the
# one scripts/check-package.sh builds (build/release/vellantor_*.deb), made again when
# the game was built after it. Prints each run's figures; the run folders are kept
# when a run fails.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=2
seed=$(( $(date +%s) % 32768 ))
while (( $# > 0 )); do
  case "$1" in
    --minutes) minutes=${2:?--minutes takes a number}; shift 2 ;;
    --seed) seed=${2:?--seed takes a number}; shift 2 ;;
    *) echo "worst-input.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ $minutes =~ ^[0-9]+$ ]] && (( minutes >= 2 )) \
  || { echo "worst-input.sh: --minutes takes a whole number of at least 2 (the size is compared after the first)" >&2; exit 2; }

scripts/deps.sh --package --worst-input

# The package, built as scripts/check-package.sh builds it.
scripts/build-release.sh >/dev/null
deb=$(ls build/release/vellantor_*.deb 2>/dev/null | head -n 1 || true)
if [[ -z "$deb" || build/release/vellantor -nt "$deb" ]]; then
  rm -f build/release/vellantor_*.deb
  (cd build/release && cpack -G DEB >/dev/null)
  deb=$(ls build/release/vellantor_*.deb)
fi
echo "worst input: $deb, $minutes minutes a run, seed $seed"

scratch=$(mktemp -d /tmp/vellantor-worst-input-XXXXXX)
# What a run started (the display, the window manager, the other window, the game),
# stopped also when the script is interrupted.
started=()
game_pid=""
trap 'kill "${started[@]}" $game_pid 2>/dev/null || true' EXIT
dpkg -x "$deb" "$scratch/root"
game="$scratch/root/usr/games/vellantor"

# Keys by their X names: those the engine maps (Escape left out: it quits) ...
mapped_keys=(1 2 3 4 5 6 7 8 9 0 minus equal BackSpace Tab q w e r t y u i o p bracketleft bracketright
  Return Control_L a s d f g h j k l semicolon apostrophe grave Shift_L backslash z x c v b n m comma
  period slash Shift_R KP_Multiply Alt_L space Caps_Lock F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 Num_Lock
  Scroll_Lock KP_7 KP_8 KP_9 KP_Subtract KP_4 KP_5 KP_6 KP_Add KP_1 KP_2 KP_3 KP_0 KP_Decimal less F11
  F12 F13 F14 F15 Henkan Muhenkan Hiragana_Katakana KP_Equal KP_Enter Control_R XF86AudioMute
  XF86AudioPlay XF86AudioStop XF86AudioLowerVolume XF86AudioRaiseVolume XF86AudioPrev XF86AudioNext
  KP_Divide Print Alt_R Pause Home Up Prior Left Right End Down Next Insert Delete Super_L Super_R Menu
  z z z space space Up Down Left Right r v)
# ... and some it does not.
unmapped_keys=(F16 F17 F20 XF86Tools XF86Calculator XF86Mail XF86Back XF86Forward XF86WWW XF86Launch1 Multi_key
  Hyper_L Mode_switch XF86Eject)
volume_keys=(minus equal bracketleft bracketright m XF86AudioLowerVolume XF86AudioRaiseVolume XF86AudioMute)
modifiers=(shift ctrl alt super)

pick() { local -n list=$1; echo "${list[RANDOM % ${#list[@]}]}"; }
any_key() { (( RANDOM % 5 == 0 )) && pick unmapped_keys || pick mapped_keys; }
rss_of() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# A chord of one to three modifiers and a key. Alt+F4 would close the window (a window
# manager's binding): that is a quit, not input, and is left out.
chord() {
  local combo="" count=$(( RANDOM % 3 + 1 )) key
  for (( i = 0; i < count; i++ )); do combo+="$(pick modifiers)+"; done
  key=$(any_key)
  [[ $combo == *alt+* && $key == F4 ]] && key=F5
  echo "$combo$key"
}

# One random action of a player at their worst; $1 is the game's window, $2 the other one.
random_action() {
  local win=$1 other=$2 roll=$(( RANDOM % 100 )) key
  case $roll in
    [0-9]|[1-2][0-9]|3[0-4]) xdotool key --delay $(( RANDOM % 40 )) "$(any_key)" ;;
    3[5-9]|4[0-4])  # a key held down long enough to repeat
      key=$(any_key)
      xdotool keydown "$key"
      for (( i = RANDOM % 6; i > 0; i-- )); do sleep 0.03; xdotool keydown "$key"; done
      xdotool keyup "$key" ;;
    4[5-9]|5[0-4]) xdotool key "$(chord)" ;;
    5[5-9]|6[0-4])
      case $(( RANDOM % 4 )) in
        0) xdotool mousemove $(( RANDOM % 1280 )) $(( RANDOM % 1024 )) ;;
        1) xdotool mousemove_relative -- $(( RANDOM % 200 - 100 )) $(( RANDOM % 200 - 100 )) ;;
        2) xdotool click $(( RANDOM % 3 + 1 )) ;;
        3) xdotool click --repeat $(( RANDOM % 5 + 1 )) $(( RANDOM % 4 + 4 )) ;;  # wheel up, down, left, right
      esac ;;
    6[5-9])  # focus lost to the other window, or given back
      if (( RANDOM % 2 )); then focus "$other"; else focus "$win"; fi ;;
    7[0-7])
      if (( RANDOM % 2 )); then xdotool windowsize "$win" $(( RANDOM % 1300 + 1 )) $(( RANDOM % 1000 + 1 ))
      else xdotool windowmove "$win" $(( RANDOM % 1400 - 100 )) $(( RANDOM % 1100 - 100 )); fi ;;
    7[8-9]|8[0-2]) if (( RANDOM % 2 )); then xdotool key F11; else xdotool key alt+Return; fi ;;
    8[3-7]) xdotool key "$(pick volume_keys)" ;;
    8[8-9]) if [[ -n $wm ]]; then xdotool windowminimize "$win"; sleep 0.5; focus "$win"; fi ;;
    9[0-4])  # a storm of keys
      for (( i = 0; i < 20; i++ )); do xdotool key --delay 0 "$(any_key)"; done ;;
    *)  # a storm of mouse motion
      for (( i = 0; i < 40; i++ )); do xdotool mousemove $(( RANDOM % 1280 )) $(( RANDOM % 1024 )); done ;;
  esac
}

# Focus through the window manager when there is one, else straight to the window
# (mapped first: a window minimised when the manager went stays unmapped).
focus() {
  [[ -n $wm ]] && xdotool windowactivate "$1" 2>/dev/null && return
  xdotool windowmap "$1" windowfocus "$1" 2>/dev/null || true
}

# F12 held for a few frames with the game's window focused: the game saves the frame.
screenshot() {
  focus "$1"
  xdotool keydown F12; sleep 0.1; xdotool keyup F12
}

# The window as the game opens it (out of full screen, 640 x 480, shown and focused),
# given two seconds to settle: what the game holds for its window's buffers follows
# the window's size, so the resident sizes compared are taken in the same state.
settle_window() {
  local win=$1 size
  for (( i = 0; i < 4; i++ )); do
    focus "$win"
    size=$(xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Geometry:/ { print $2 }')
    [[ $size == 1280x1024 ]] && { xdotool key F11; sleep 1; }
    xdotool windowsize "$win" 640 480 windowmove "$win" 100 100 2>/dev/null || true
    sleep 0.5
    [[ $(xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Geometry:/ { print $2 }') == 640x480 ]] && break
  done
  sleep 2
}

release_everything() {
  xdotool keyup Shift_L Shift_R Control_L Control_R Alt_L Alt_R Super_L Super_R 2>/dev/null || true
}

# One run: $1 names it ("openbox" runs the window manager, "bare" does not).
run_game() {
  local name=$1 dir="$scratch/$1" display pid win other rss_first=0 rss_last start now shots=0 next_shot
  wm=""
  mkdir -p "$dir/home" "$dir/player" "$dir/runtime"
  chmod 700 "$dir/runtime"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$dir/display" 2>"$dir/xvfb.txt" &
  local xvfb=$!
  started=("$xvfb")
  for (( i = 0; i < 100; i++ )); do [[ -s "$dir/display" ]] && break; sleep 0.1; done
  display=":$(cat "$dir/display")"
  export DISPLAY=$display
  if [[ $name == openbox ]]; then
    openbox --sm-disable >"$dir/openbox.txt" 2>&1 &
    wm=$!
    started+=("$wm")
    for (( i = 0; i < 100; i++ )); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  fi
  xclock -geometry 160x160+1100+840 >/dev/null 2>&1 &
  started+=($!)
  (cd "$dir/player" && HOME="$dir/home" XDG_DATA_HOME="$dir/home/data" XDG_CONFIG_HOME="$dir/home/config" \
    XDG_CACHE_HOME="$dir/home/cache" XDG_RUNTIME_DIR="$dir/runtime" exec "$game" --windowed) \
    >"$dir/out.txt" 2>"$dir/errors.txt" &
  pid=$!
  game_pid=$pid
  win=$(xdotool search --sync --class vellantor | head -n 1)
  other=$(xdotool search --sync --class xclock | head -n 1)
  focus "$win"

  start=$(date +%s)
  next_shot=$(( start + 5 ))
  local status=0 failure=""
  while :; do
    now=$(date +%s)
    kill -0 "$pid" 2>/dev/null || { failure="the game ended during the run"; break; }
    if [[ -n $wm ]] && ! kill -0 "$wm" 2>/dev/null; then
      # The window manager's own crash (openbox has been seen to fall over the key
      # codes xdotool maps for keys the keyboard lacks): the run goes on without it.
      echo "  $name: openbox ended by itself after $(( now - start )) s; going on without it"
      wm=""
    fi
    (( now - start >= minutes * 60 )) && break
    if (( rss_first == 0 && now - start >= 60 )); then
      settle_window "$win"
      rss_first=$(rss_of "$pid")
      echo "  $name: resident size after the first minute: $rss_first kB"
    fi
    if (( now >= next_shot )); then
      screenshot "$win"
      shots=$(( shots + 1 ))
      # One a second through the first minute: the heap has grown to what saving a
      # PNG needs before the resident size is first taken.
      next_shot=$(( now + (now - start < 60 ? 1 : 5) ))
      continue
    fi
    random_action "$win" "$other" 2>>"$dir/xdotool.txt" || true
    release_everything
  done

  if [[ -z $failure ]]; then
    settle_window "$win"
    rss_last=$(rss_of "$pid")
    echo "  $name: resident size at the end: $rss_last kB ($(( (rss_last - rss_first) * 10000 / rss_first )) hundredths of a percent)"
    (( (rss_last - rss_first) * 100 > rss_first * 2 || (rss_first - rss_last) * 100 > rss_first * 2 )) \
      && failure="the resident size moved more than 2% after the first minute ($rss_first kB, then $rss_last kB)"
    # Escape held with the window focused, as a player quits.
    focus "$win"
    xdotool windowraise "$win" 2>/dev/null || true
    xdotool keydown Escape
    for (( i = 0; i < 100; i++ )); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    xdotool keyup Escape
  fi
  kill "$pid" 2>/dev/null && { [[ -n $failure ]] || failure="Escape held did not end the game"; }
  wait "$pid" || status=$?
  game_pid=""
  echo "  $name: exit status $status"
  (( status == 0 )) || failure=${failure:-"the game exited with status $status"}

  local score="$dir/home/data/vellantor/score.txt"
  if [[ -z $failure ]] && ! grep -qE '^[0-9]+$' "$score" 2>/dev/null; then
    failure="no best score saved in $score"
  fi
  local pngs=("$dir"/player/screenshot-*.png) bad=0
  [[ -e ${pngs[0]} ]] || pngs=()
  for png in "${pngs[@]}"; do pngcheck -q "$png" >/dev/null || { echo "  $name: not a complete PNG: $png"; bad=$(( bad + 1 )); }; done
  echo "  $name: $shots F12 presses, ${#pngs[@]} screenshots, $bad bad; best score $(cat "$score" 2>/dev/null || echo none)"
  (( ${#pngs[@]} > 0 )) || failure=${failure:-"F12 saved no screenshot"}
  (( bad == 0 )) || failure=${failure:-"$bad screenshots are not complete PNGs"}

  kill "${started[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  started=()
  unset DISPLAY
  if [[ -n $failure ]]; then
    echo "worst input ($name): $failure; the game's standard error ends:" >&2
    tail -n 20 "$dir/errors.txt" >&2
    return 1
  fi
}

RANDOM=$seed
failed=0
run_game openbox || failed=1
run_game bare || failed=1
if (( failed )); then
  echo "worst input: failed; everything is kept in $scratch" >&2
  exit 1
fi
rm -rf "$scratch"
echo "worst input: passed"
