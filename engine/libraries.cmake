# Libraries the engine's subsystems decode, render and play with (Debian packages).
pkg_check_modules(KORVEX_LIBS REQUIRED IMPORTED_TARGET
  libpng libjpeg zlib freetype2 fontconfig fluidsynth libmpg123 sndfile vorbisfile gl egl)
target_link_libraries(korvex PUBLIC PkgConfig::KORVEX_LIBS)
