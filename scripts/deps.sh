#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when one is missing.
# Usage: scripts/deps.sh            build, play and test dependencies
#        scripts/deps.sh --assets   also the tools that regenerate Data/ and the audio test fixtures
#        scripts/deps.sh --fuzz     also clang and its sanitizer runtime for the fuzz targets
#        scripts/deps.sh --docs     also Doxygen, for the API reference (scripts/build-docs.sh)
#        scripts/deps.sh --package  also the tools that build the Debian package and check it
#                                   (lintian) and its desktop entry and metainfo
#        scripts/deps.sh --profile  also the profilers the benchmark notes were measured with:
#                                   perf, heaptrack and valgrind
#        scripts/deps.sh --worst-input  also what scripts/worst-input.sh drives and checks the
#                                   game with: xdotool and pngcheck
# Several options may be given together.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config ccache
  # engine libraries
  libsdl2-dev libx11-dev libgl-dev libgl1-mesa-dri libegl1 libegl-mesa0
  libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev
  libfluidsynth-dev libmpg123-dev libsndfile1-dev libvorbis-dev libogg-dev
  # data the engine uses at run time (the X fonts draw the start-up question's box)
  timgm6mb-soundfont fonts-ipafont-gothic xfonts-base
  # tests and benchmarks (a virtual X display shows the start-up question and the window's name
  # and icon to a test)
  libgtest-dev libgmock-dev libbenchmark-dev libsdl2-ttf-dev python3 python3-pil python3-numpy xvfb x11-apps x11-utils
  # a light window manager, for the full-screen test that runs with one and without
  openbox
  # key presses and window sizes sent to the game on a virtual display (F11, the question's keys)
  xdotool
)

for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --assets) packages+=(lame sox vorbis-tools fonts-dejavu-core) ;;
    --docs) packages+=(doxygen) ;;
    --package) packages+=(dpkg-dev desktop-file-utils appstream lintian) ;;
    --profile) packages+=(linux-perf heaptrack valgrind) ;;
    --worst-input) packages+=(xdotool pngcheck) ;;
    *) echo "deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
