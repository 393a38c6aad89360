# Libraries the engine's own sources use beyond the formats library (Debian packages):
# OpenGL behind engine/platform/gl/, libpng for screenshots, the audio codecs behind
# engine/platform/codecs/, FluidSynth for MIDI, FreeType and fontconfig for text. EGL is what SDL makes a
# headless (offscreen) GL context with; SDL loads and unloads it at run time, and
# linking it keeps the driver loaded for the whole process, so that its allocations
# stay reachable for the leak checker.
pkg_check_modules(KORVEX_LIBS REQUIRED IMPORTED_TARGET libpng gl egl
  libmpg123 sndfile vorbisfile fluidsynth freetype2 fontconfig)
target_link_libraries(korvex PRIVATE PkgConfig::KORVEX_LIBS)
