# The folders below engine/platform/ that belong to one system, and which of them the
# engine is built from:
#   posix/        files, folders, clocks, the instance lock and threads on Linux
#   win32/        the same on Windows
#   fontconfig/   the font-face matching on Linux
#   fontfolders/  the font-face matching on Windows: the faces in the Fonts folders
#   fluidsynth/   the MIDI synthesiser on Linux
#   winmm/        the MIDI output on Windows (engine/platform/winmm/sources.cmake also
#                 takes the sequencer that mixes the synthesiser out there)
if(WIN32)
  set(KORVEX_OTHER_SYSTEM_FOLDERS posix fontconfig fluidsynth)
else()
  set(KORVEX_OTHER_SYSTEM_FOLDERS win32 fontfolders winmm)
endif()
list(JOIN KORVEX_OTHER_SYSTEM_FOLDERS "|" KORVEX_OTHER_SYSTEMS_PATTERN)
list(FILTER KORVEX_SOURCES EXCLUDE REGEX "/engine/platform/(${KORVEX_OTHER_SYSTEMS_PATTERN})/")
