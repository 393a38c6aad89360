# The libraries the engine links, found through pkg-config: one list for the build and
# for the installed package, whose KorvexConfig.cmake includes this file, because the
# static libraries name them as link dependencies of Korvex::korvex and Korvex::formats.
# In the build a missing library stops the configure step; in the installed package it
# makes find_package(Korvex) report the package as not found, saying which is missing.
find_package(PkgConfig REQUIRED QUIET)
find_package(Threads REQUIRED)

macro(korvex_find_modules prefix)
  if(KORVEX_DEPENDENCIES_OPTIONAL)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${ARGN})
  else()
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARGN})
  endif()
  if(NOT ${prefix}_FOUND)
    set(Korvex_FOUND FALSE)
    string(APPEND Korvex_NOT_FOUND_MESSAGE "pkg-config finds not all of: ${ARGN}. ")
  endif()
endmacro()

# The formats library: image decoders and audio codecs.
korvex_find_modules(KORVEX_IMAGE_LIBS libpng libjpeg)
korvex_find_modules(KORVEX_AUDIO_LIBS libmpg123 sndfile vorbisfile)
# The engine: window, events and audio device; OpenGL (EGL makes the headless context);
# fonts; Xlib (the real size of an X window); the MIDI synthesiser.
korvex_find_modules(KORVEX_SDL2 sdl2)
if(WIN32)
  # On Windows OpenGL is the system's opengl32 and the fonts are found in the Fonts
  # folders; MIDI goes to the system's MIDI output (see engine/system_sources.cmake).
  korvex_find_modules(KORVEX_LIBS freetype2)
else()
  korvex_find_modules(KORVEX_LIBS gl egl freetype2 fontconfig x11)
  korvex_find_modules(KORVEX_MIDI_LIBS fluidsynth)
endif()
