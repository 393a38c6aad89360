# The whole-game replay on both systems: the Linux game (build/release, built when
# missing) and the Windows one under Wine play tests/replays/full-game.txt with the seed
# and frame count its first line gives, on the null render device, and their traces are
# compared frame for frame.

play_whole_game() {
  local folder=$1 script=$2; shift 2
  local header seed frames
  header=$(head -n 1 "$script")
  seed=$(sed -n 's/.*seed \([0-9]*\).*/\1/p' <<<"$header")
  frames=$(sed -n 's/.*frames \([0-9]*\).*/\1/p' <<<"$header")
  (cd "$folder" && KORVEX_RENDERER=null "$@" --windowed --fast --seed "$seed" --frames "$frames" \
     --input full-game.txt --trace trace.jsonl >/dev/null 2>&1)
}

# A folder with the shipped Data (no score file) and the script, for one run.
replay_folder() {
  local root=$1 folder=$2
  mkdir -p "$folder"
  cp -r "$root/Data" "$folder/"
  rm -f "$folder"/Data/score.txt*
  cp "$root/tests/replays/full-game.txt" "$folder/"
}

compare_whole_game() {
  local root=$1 work=$2 linux=$root/build/release/vellantor
  if [[ ! -x $linux ]]; then
    cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DKORVEX_TESTS=OFF >/dev/null
    cmake --build "$root/build/release" -j 2 --target vellantor >/dev/null
  fi
  replay_folder "$root" "$work/linux"
  replay_folder "$root" "$work/windows"
  SDL_VIDEODRIVER=offscreen play_whole_game "$work/linux" "$root/tests/replays/full-game.txt" "$linux"
  play_whole_game "$work/windows" "$root/tests/replays/full-game.txt" wine_run 1800 "$root/build/windows/vellantor.exe"
  /usr/bin/python3 "$root/scripts/windows/compare_traces.py" "$work/linux/trace.jsonl" "$work/windows/trace.jsonl" --ignore music
}
