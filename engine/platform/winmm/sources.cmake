# MIDI music on Windows plays through the system's MIDI output (winmm's midiOut calls)
# behind engine/platform/platform_midi.h, in place of the software synthesiser and the
# sequencer that mixes it (engine/platform/fluidsynth/, midi/midi_sequencer.cpp); the
# file reader, the playback's timing and the song file stay shared. Included by the
# top-level CMakeLists.txt once the korvex target exists. Elsewhere the folder is left
# out of the engine, and the tests build its system-independent part
# (KORVEX_MIDI_OUT_TEST_SOURCES) to play it through a recorder.
set(KORVEX_MIDI_OUT_DIR ${CMAKE_CURRENT_LIST_DIR})
get_target_property(KORVEX_MIDI_ENGINE_SOURCES korvex SOURCES)
if(WIN32)
  list(FILTER KORVEX_MIDI_ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/(fluidsynth/[^/]*|midi/midi_sequencer)\\.cpp$")
  target_link_libraries(korvex PRIVATE winmm)
  set(KORVEX_MIDI_OUT_TEST_SOURCES)
else()
  list(FILTER KORVEX_MIDI_ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/winmm/")
  set(KORVEX_MIDI_OUT_TEST_SOURCES ${KORVEX_MIDI_OUT_DIR}/midi_out_sequencer.cpp ${KORVEX_MIDI_OUT_DIR}/midi_out_sink.cpp)
endif()
set_property(TARGET korvex PROPERTY SOURCES ${KORVEX_MIDI_ENGINE_SOURCES})
