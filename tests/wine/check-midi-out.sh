#!/bin/sh
# Builds the Windows MIDI sequencer (engine/platform/winmm/) with the file reader and
# tests/wine/midi_out_check.cpp for 64-bit Windows with Debian's cross compiler and runs
# it under Wine, headless: no display is needed. Exit status 0 when every check passed.
# Needs Debian's g++-mingw-w64-x86-64-posix, mingw-w64 and wine (the Windows build's
# script installs them).
# Usage: tests/wine/check-midi-out.sh [build folder]   (build/wine-midi by default)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/wine-midi}
mkdir -p "$out"
engine=$root/engine
x86_64-w64-mingw32-g++-posix -std=c++20 -Wall -Wextra -Werror -O1 -static \
  -I"$engine" -I"$engine/include" -I"$root/tests" \
  "$engine/platform/midi/midi_file.cpp" "$engine/platform/midi/midi_playback.cpp" \
  "$engine/platform/midi/midi_song_file.cpp" "$engine/platform/winmm/midi_out_sink.cpp" \
  "$engine/platform/winmm/midi_out_sequencer.cpp" "$engine/platform/winmm/midi_out_winmm.cpp" \
  "$engine/platform/winmm/midi_sequencer_winmm.cpp" "$engine/platform/posix/thread_posix.cpp" \
  "$root/tests/wine/midi_out_check.cpp" \
  -lwinmm -o "$out/midi_out_check.exe"
# A Wine prefix of its own, made once, whose crash dialog never waits for a click.
export WINEPREFIX="${WINEPREFIX:-$out/wine-prefix}" WINEDEBUG=-all
if [ ! -d "$WINEPREFIX" ]; then
  timeout 300 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
fi
timeout 300 wine "$out/midi_out_check.exe" 2>"$out/wine-stderr.txt"
