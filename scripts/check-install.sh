#!/usr/bin/env bash
# The engine as a game maker gets it: installs the optimised build to a scratch prefix,
# builds the examples against it with find_package(Korvex) and one of them with
# pkg-config, builds a game that brings the engine in with add_subdirectory (without
# GoogleTest), runs every program headless for a few frames and checks that each last
# frame shows something. Usage: scripts/check-install.sh [work folder]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=${1:-$(mktemp -d)}
prefix=$work/prefix
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# Fails unless FILE is a PNG in which at least 0.2% of the pixels differ from the most
# common colour.
check_picture() {
  scripts/check-picture.py "$1"
}

# Runs PROGRAM from FOLDER headless for 90 frames and checks its last frame.
run_headless() {
  local folder=$1 program=$2
  (cd "$folder" && "./$program" --frames 90 --screenshot "$program.png")
  check_picture "$folder/$program.png"
}

echo "== install to $prefix"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVEX_TESTS=OFF >/dev/null
cmake --build build/release --target korvex korvex_formats kvapack -j"$jobs"
cmake --install build/release --prefix "$prefix" --component korvex_dev >/dev/null
cmake --install build/release --prefix "$prefix" --component korvex_tools >/dev/null
version=$(sed -n 's/^#define KORVEX_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' engine/include/korvex/version.h | paste -sd.)
for file in include/korvex/korvex.h include/korvex/formats/archive_reader.h bin/kvapack \
            lib/cmake/Korvex/KorvexConfigVersion.cmake; do
  [[ -e $prefix/$file ]] || { echo "missing from the install: $file"; exit 1; }
done
pcdir=$(dirname "$(find "$prefix" -name korvex.pc)")
[[ $(PKG_CONFIG_PATH=$pcdir pkg-config --modversion korvex) == "$version" ]] || { echo "korvex.pc is not $version"; exit 1; }

echo "== examples through find_package(Korvex)"
cmake -S examples -B "$work/examples" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/examples" -j"$jobs"
[[ ! -e $work/examples/packed ]] # the archive example must read packed.KVA, not a folder
for source in examples/*.cpp; do
  run_headless "$work/examples" "$(basename "$source" .cpp)"
done

echo "== an example through pkg-config"
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++20 -O2 examples/sprite_move.cpp -o "$work/examples/sprite_move_pc" \
  $(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs korvex)
run_headless "$work/examples" sprite_move_pc

echo "== add_subdirectory, without GoogleTest"
# Finding GoogleTest (or Google Benchmark) is switched off: a search for either from the
# engine's tree would stop the configure step. CMake's warning that the two settings
# went unused is the sign that nothing searched.
cmake -S tests/consumer -B "$work/consumer" -DKORVEX_ROOT="$root" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "${launcher[@]}" >/dev/null
cmake --build "$work/consumer" --target sprite_move -j"$jobs"
cp -r examples/assets "$work/consumer/"
run_headless "$work/consumer" sprite_move
echo "install check passed"
