# The folders below engine/platform/ that belong to one system, and which of them the
# engine is built from:
#   posix/        files, folders, clocks, the instance lock and threads on Linux
#   win32/        the same on Windows
#   fontconfig/   the font-face matching on Linux
#   fontfolders/  the font-face matching on Windows: the faces in the Fonts folders
#   fluidsynth/   the MIDI synthesiser on Linux
#   winmm/        the MIDI output on Windows, when that folder holds a backend
#   nosynth/      no MIDI synthesiser: a music piece fails to open as without a SoundFont
#                 (Windows until winmm/ holds a backend)
if(WIN32)
  file(GLOB KORVEX_WINMM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/winmm/*.cpp)
  set(KORVEX_OTHER_SYSTEM_FOLDERS posix fontconfig fluidsynth)
  if(KORVEX_WINMM_SOURCES)
    list(APPEND KORVEX_OTHER_SYSTEM_FOLDERS nosynth)
  else()
    list(APPEND KORVEX_OTHER_SYSTEM_FOLDERS winmm)
  endif()
else()
  set(KORVEX_OTHER_SYSTEM_FOLDERS win32 fontfolders winmm nosynth)
endif()
list(JOIN KORVEX_OTHER_SYSTEM_FOLDERS "|" KORVEX_OTHER_SYSTEMS_PATTERN)
list(FILTER KORVEX_SOURCES EXCLUDE REGEX "/engine/platform/(${KORVEX_OTHER_SYSTEMS_PATTERN})/")
