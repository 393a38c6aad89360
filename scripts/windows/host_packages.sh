# The build machine's Debian packages for the Windows cross-build, installed only when
# one is missing. libz-mingw-w64-dev is never installed: its zlib.h sits on the cross
# compiler's default include path and would shadow the sysroot's zlib.
windows_host_packages=(
  # the cross compiler (POSIX threads, for std::thread) and Windows' headers and libraries
  g++-mingw-w64-x86-64-posix mingw-w64
  # running and testing the programs: Wine on a virtual X display
  wine wine64 xvfb xauth
  # the Japanese gothic face the game's texts are drawn with, for Wine's Fonts folder
  fonts-ipafont-gothic
  # fetching and unpacking Debian's source packages
  dpkg-dev
  # the dependencies' own build systems
  cmake ninja-build meson nasm make pkg-config autoconf automake libtool python3
  # the check under Wine: reading screenshots
  python3-pil
)

install_host_packages() {
  local missing=() package
  for package in "${windows_host_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
