# Libraries the engine's own sources use beyond the formats library (Debian packages):
# OpenGL behind engine/platform/gl/, libpng for screenshots, FreeType and fontconfig
# behind engine/platform/freetype/. EGL is what SDL makes a
# headless (offscreen) GL context with; SDL loads and unloads it at run time, and
# linking it keeps the driver loaded for the whole process, so that its allocations
# stay reachable for the leak checker. Xlib tells the present the size an X window
# really has (engine/platform/sdl/window_sdl.cpp).
pkg_check_modules(KORVEX_LIBS REQUIRED IMPORTED_TARGET libpng gl egl freetype2 fontconfig x11)
target_link_libraries(korvex PRIVATE PkgConfig::KORVEX_LIBS)
# Music: the MIDI synthesiser behind engine/platform/fluidsynth/ (the audio codecs
# belong to the formats library).
pkg_check_modules(KORVEX_MIDI_LIBS REQUIRED IMPORTED_TARGET fluidsynth)
target_link_libraries(korvex PRIVATE PkgConfig::KORVEX_MIDI_LIBS)
