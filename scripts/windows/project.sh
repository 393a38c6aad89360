# The project for Windows: the engine, kvapack, the game and the tests in
# build/windows, the engine installed (headers, libraries, CMake package, kvapack) in
# build/windows/sdk, and the examples built against that install, as a game maker's own
# project is, in build/windows/examples.

build_project() {
  local root=$1 sysroot=$2 jobs=$3
  local build=$root/build/windows toolchain=$root/cmake/toolchain-mingw64.cmake
  local started=$SECONDS
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKORVEX_WINDOWS_SYSROOT="$sysroot" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$build/sdk" >/dev/null
  # The engine, the game and the tools first, then the examples against the installed
  # engine, then the rest (the tests).
  cmake --build "$build" -j "$jobs" --target korvex korvex_formats vellantor kvapack
  local component
  for component in korvex_dev korvex_tools; do
    cmake --install "$build" --component "$component" >/dev/null
  done
  # The examples' archive is packed by the Windows kvapack, under Wine.
  wine_prepare "$(dirname "$(dirname "$sysroot")")"
  cmake -S "$root/examples" -B "$build/examples" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DKORVEX_WINDOWS_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DKorvex_DIR="$build/sdk/lib/cmake/Korvex" >/dev/null
  cmake --build "$build/examples" -j "$jobs"
  cmake --build "$build" -j "$jobs"
  echo "project built in $((SECONDS - started)) s: $build"
}
