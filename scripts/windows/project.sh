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
  cmake --build "$build" -j "$jobs"
  local component
  for component in korvex_dev korvex_tools; do
    cmake --install "$build" --component "$component" >/dev/null
  done
  cmake -S "$root/examples" -B "$build/examples" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DKORVEX_WINDOWS_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DKorvex_DIR="$build/sdk/lib/cmake/Korvex" >/dev/null
  cmake --build "$build/examples" -j "$jobs"
  echo "project built in $((SECONDS - started)) s: $build"
}
