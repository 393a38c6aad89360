# The Windows sysroot: every library the engine links (and GoogleTest, for the tests)
# cross-built as a static library from Debian's source package, each with its own build
# system. Kept in the cache folder under a hash of the source versions and of the files
# that build them; each package leaves a stamp, so an interrupted build resumes.

windows_triple=x86_64-w64-mingw32
# In build order: libpng and FreeType link zlib, libvorbis links libogg.
windows_source_packages=(zlib libpng1.6 libjpeg-turbo libogg libvorbis mpg123 libsndfile freetype libsdl2 googletest)

sysroot_script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sysroot_toolchain=$(cd "$sysroot_script_dir/../../cmake" && pwd)/toolchain-mingw64.cmake

# Prints the folder of the sysroot for the current source versions and build files.
sysroot_folder() {
  local cache=$1 package versions
  versions=$(for package in "${windows_source_packages[@]}"; do
               private_apt_source_version "$cache/apt" "$package"
             done)
  if [[ $(wc -l <<<"$versions") -ne ${#windows_source_packages[@]} ]]; then
    echo "build-windows.sh: apt-get source knows not all of: ${windows_source_packages[*]}" >&2
    exit 1
  fi
  local hash
  hash=$( { echo "$versions"; cat "${BASH_SOURCE[0]}" "$sysroot_toolchain"; } | sha256sum | cut -c1-16)
  echo "$cache/$hash"
}

build_sysroot() {
  local folder=$1 apt=$2 jobs=$3
  [[ -f $folder/complete ]] && return 0
  local started=$SECONDS package
  mkdir -p "$folder/src" "$folder/build" "$folder/stamps" "$folder/sysroot"
  for package in "${windows_source_packages[@]}"; do
    [[ -f $folder/stamps/$package ]] && continue
    echo "== $package"
    fetch_source "$folder/src" "$apt" "$package"
    "build_${package//[.-]/_}" "$folder/src/$package" "$folder/build/$package" "$folder/sysroot" "$jobs" \
      >"$folder/build/$package.log" 2>&1 || {
        echo "build-windows.sh: building $package failed; the end of $folder/build/$package.log:" >&2
        tail -n 30 "$folder/build/$package.log" >&2
        exit 1
      }
    touch "$folder/stamps/$package"
  done
  echo "dependencies built in $((SECONDS - started)) s"
  touch "$folder/complete"
}

# Unpacks the source package (Debian's patches applied) into src/<package>. The files
# are fetched one by one, each checked against the hash in the archive's signed index;
# an upstream signature (.asc) the archive lists but no longer serves is done without,
# so dpkg-source is told not to look for it.
fetch_source() {
  local src=$1 apt=$2 package=$3 fetch="$1/fetch-$3"
  rm -rf "$src/$package" "$fetch"
  mkdir -p "$fetch"
  local uri name size hash dsc="" options
  mapfile -t options < <(private_apt_options "$apt")
  while read -r uri name size hash; do
    uri=${uri//\'/}
    if ! /usr/lib/apt/apt-helper "${options[@]}" download-file "$uri" "$fetch/$name" "$hash" >/dev/null 2>&1; then
      [[ $name == *.asc ]] && continue
      echo "build-windows.sh: cannot fetch $uri" >&2
      exit 1
    fi
    [[ $name == *.dsc ]] && dsc=$name
  done < <(private_apt_get "$apt" source --only-source --print-uris "$package" | grep "^'")
  (cd "$fetch" && dpkg-source --no-check -x "$dsc" "$src/$package" >/dev/null)
  rm -rf "$fetch"
}

cross_cmake() {
  local src=$1 build=$2 sysroot=$3 jobs=$4; shift 4
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$sysroot_toolchain" \
    -DKORVEX_WINDOWS_SYSROOT="$sysroot" -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF "$@"
}

cross_cmake_install() {
  cross_cmake "$@"
  cmake --build "$2" -j "$4"
  cmake --install "$2"
}

cross_configure_install() {
  local src=$1 build=$2 sysroot=$3 jobs=$4; shift 4
  mkdir -p "$build"
  (cd "$build" &&
    "$src/configure" --host=$windows_triple --prefix="$sysroot" --disable-shared --enable-static \
      CC=$windows_triple-gcc-posix CXX=$windows_triple-g++-posix AR=$windows_triple-gcc-ar-posix \
      RANLIB=$windows_triple-gcc-ranlib-posix CPPFLAGS="-I$sysroot/include" LDFLAGS="-L$sysroot/lib" \
      PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig" "$@" &&
    make -j "$jobs" &&
    make install)
}

# Debian's zlib source leaves out win32/, which the DLL needs: the static library alone.
build_zlib() {
  local src=$1 build=$2 sysroot=$3 jobs=$4
  cross_cmake "$src" "$build" "$sysroot" "$jobs"
  cmake --build "$build" -j "$jobs" --target zlibstatic
  mkdir -p "$sysroot/include" "$sysroot/lib/pkgconfig"
  cp "$src/zlib.h" "$build/zconf.h" "$sysroot/include/"
  cp "$build/libzlibstatic.a" "$sysroot/lib/libz.a"
  cp "$build/zlib.pc" "$sysroot/lib/pkgconfig/"
}

build_libpng1_6() {
  cross_configure_install "$@" --disable-tests --disable-tools
}

build_libjpeg_turbo() {
  cross_cmake_install "$@" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DCMAKE_ASM_NASM_COMPILER=nasm
}

build_libogg() {
  cross_configure_install "$@"
}

build_libvorbis() {
  cross_configure_install "$@" --with-ogg="$3" --disable-docs --disable-examples
}

# The decoding library alone, without the player and its audio outputs.
build_mpg123() {
  cross_configure_install "$@" --disable-components --enable-libmpg123
}

# WAV and the other uncompressed formats: no FLAC, Ogg, Opus or MPEG codecs inside.
build_libsndfile() {
  cross_cmake_install "$@" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DINSTALL_PKGCONFIG_MODULE=ON
}

# TrueType and OpenType outlines with zlib for compressed fonts; no HarfBuzz, PNG
# (colour bitmaps), bzip2 or Brotli.
build_freetype() {
  cross_cmake_install "$@" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# The engine's programs keep their own main() and their console: sdl2.pc loses SDL2main,
# its renaming of main and -mwindows (a game asks for the Windows subsystem itself).
build_libsdl2() {
  cross_cmake_install "$@" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  sed -i -e 's/ -lSDL2main//g' -e 's/ -mwindows//g' -e 's/ -Dmain=SDL_main//g' "$3/lib/pkgconfig/sdl2.pc"
}

build_googletest() {
  cross_cmake_install "$@" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}
