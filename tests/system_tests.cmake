# The tests of one system's platform layer build on that system alone; on Windows the
# tests that drive POSIX itself (fork, mount, file modes, the XDG folders, the lock
# file) are left out, each named below with what it needs.
if(WIN32)
  set(KORVEX_POSIX_ONLY_TESTS
    core/atomic_write_test.cpp    # fork, a tmpfs mount
    core/instance_lock_test.cpp   # the lock file's folder and modes
    core/user_folders_test.cpp    # the XDG folders, file modes
    # These run the game or kvapack through a POSIX shell command line (variables set
    # before the command, redirections, X's own tools); scripts/check-windows.sh plays
    # the whole-game replay under Wine and compares its trace with the Linux one.
    game/five_stages_test.cpp game/full_game_test.cpp game/null_device_trace_test.cpp game/replay_test.cpp
    game/full_screen_display_test.cpp game/game_program_test.cpp game/question_display_test.cpp
    game/window_name_test.cpp tools/kvapack_test.cpp game/font_fallback_test.cpp game/options_screen_test.cpp
    game/recorded_games_test.cpp game/sound_device_notice_test.cpp
    # These play MIDI through FluidSynth's synthesiser and a SoundFont, which the
    # Windows build has not (its music goes to the system's MIDI output).
    sound/background_music_test.cpp sound/music_controls_test.cpp sound/sound_output_test.cpp
  )
  foreach(test ${KORVEX_POSIX_ONLY_TESTS})
    list(REMOVE_ITEM KORVEX_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${test})
  endforeach()
else()
  list(FILTER KORVEX_TEST_SOURCES EXCLUDE REGEX "/platform/win32_[^/]*$")
endif()
# A cross-built test program lists its tests when ctest runs it (under Wine), not at
# every build.
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
