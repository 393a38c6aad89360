# Libraries the engine's own sources use beyond the formats library (Debian packages,
# found in cmake/KorvexDependencies.cmake): SDL2 behind engine/platform/sdl/,
# OpenGL behind engine/platform/gl/, FreeType and fontconfig behind
# engine/platform/freetype/. EGL is what SDL makes a
# headless (offscreen) GL context with; SDL loads and unloads it at run time, and
# linking it keeps the driver loaded for the whole process, so that its allocations
# stay reachable for the leak checker. Xlib tells the present the size an X window
# really has (engine/platform/sdl/window_sdl.cpp) and the window whether a window
# manager will make it full screen (engine/platform/sdl/x11_window_manager.cpp).
target_link_libraries(korvex PRIVATE PkgConfig::KORVEX_LIBS)
# Music: the MIDI synthesiser behind engine/platform/fluidsynth/ (the audio codecs
# belong to the formats library).
if(WIN32)
  # OpenGL 1.1 and the driver's entry points (opengl32), the Known Folders (shell32, with
  # ole32's task memory) and the MIDI output (winmm).
  target_link_libraries(korvex PRIVATE opengl32 shell32 ole32 winmm)
else()
  target_link_libraries(korvex PRIVATE PkgConfig::KORVEX_MIDI_LIBS)
endif()
