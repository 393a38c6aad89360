#!/usr/bin/env bash
# Runs docs/getting-started.md as a reader would, from its own text: the blocks the page
# marks with "<!-- check-getting-started: TAG -->" are its commands and files, so the
# page and this check cannot drift apart. In a scratch folder (a copy of this tree
# stands in for the clone, HOME is a folder of its own) it takes both ways: A installs
# the engine to the page's prefix and builds the program with find_package and with
# pkg-config, and the examples; B builds it with add_subdirectory. Every program runs
# headless through the page's own run command and must exit 0 with a last frame that
# is not blank. Usage: scripts/check-getting-started.sh [scratch folder]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
page=$root/docs/getting-started.md
scratch=$(realpath -m "${1:-$root/build/getting-started}")
clone=$scratch/korvex
game=$scratch/mygame

# The page's blocks marked exactly TAG, in order, their indentation taken off.
blocks() {
  /usr/bin/python3 - "$page" "$1" <<'PY'
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
found = 0
for i, line in enumerate(lines):
    marker = re.fullmatch(r"\s*<!-- check-getting-started: (.+?) -->", line)
    if not marker or marker.group(1) != sys.argv[2]:
        continue
    fence = lines[i + 1]
    indent = len(fence) - len(fence.lstrip())
    if not fence.lstrip().startswith("```"):
        sys.exit(f"{sys.argv[1]}:{i + 2}: a marked block must start on the marker's next line")
    body = []
    for text in lines[i + 2:]:
        if text.strip() == "```":
            break
        body.append(text[indent:])
    print("\n".join(body))
    found += 1
if found == 0:
    sys.exit(f"{sys.argv[1]}: no block marked '{sys.argv[2]}'")
PY
}

# Runs the page's blocks TAG from the clone in the shell that ran the ones before.
steps() {
  local tag
  for tag in "$@"; do
    echo "cd '$clone'"
    blocks "$tag"
  done
}

# The page's run command for PROGRAM in the game's folder, then its picture checked.
run_program() {
  local program=$1
  echo "cd '$game' && rm -f last-frame.png"
  blocks run | sed "s|build/mygame|$program|"
  echo "'$root/scripts/check-picture.py' '$game/last-frame.png'"
}

run_script() {
  echo "== $1"
  HOME=$scratch/home bash -euo pipefail -x -c "$2"
}

for tag in clone folder "file main.cpp" "file CMakeLists.txt A" A "A pkg-config" "A examples" \
           "file CMakeLists.txt B" B run; do
  blocks "$tag" > /dev/null # every step is on the page
done
# The page's builds compile through ccache where there is one, in its usual cache.
if command -v ccache > /dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi

echo "== a copy of the tree as the clone, in $scratch"
rm -rf "$scratch"
mkdir -p "$clone" "$scratch/home"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$clone"

# The clone step less the clone itself, then the game's folder and its files.
start="cd '$scratch'
$(blocks clone | grep -v '^git clone ')
$(steps folder)"
run_script "1, 2: the engine's packages and the game's folder" "$start"
blocks "file main.cpp" > "$game/main.cpp"

blocks "file CMakeLists.txt A" > "$game/CMakeLists.txt"
run_script "3A: install, find_package, pkg-config and the examples" "
$(steps A)
$(run_program build/mygame)
$(steps 'A pkg-config')
$(run_program ./mygame)
$(steps 'A examples')
test -x '$clone/build/examples/small_shooter'"

# B starts afresh: no install variables, no build of A's left.
rm -rf "$game/build" "$game/mygame"
blocks "file CMakeLists.txt B" > "$game/CMakeLists.txt"
run_script "3B: add_subdirectory" "
$(steps B)
$(run_program build/mygame)"
echo "getting started check passed"
