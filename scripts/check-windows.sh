#!/usr/bin/env bash
# The Windows check: cross-builds everything (scripts/build-windows.sh), then under Wine
# on a virtual X display runs the Windows platform layer's tests, every example for a few
# frames with a screenshot that must not be blank, and the whole-game replay
# tests/replays/full-game.txt, whose trace is compared frame for frame with the Linux
# game's. Wine has no MIDI device, so a MIDI tune never starts there: the trace's
# "music" field is the one field allowed to differ.
#
# Usage: scripts/check-windows.sh [--jobs N]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${KORVEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvex-windows}
started=$SECONDS
"$root/scripts/build-windows.sh" "$@"
echo "build: $((SECONDS - started)) s"

. "$root/scripts/windows/wine.sh"
wine_prepare "$cache"
export SDL_AUDIODRIVER=dummy
build=$root/build/windows
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The Windows platform layer's tests, in one Wine process (each Wine start costs
# seconds). The rest of the test program builds for Windows but is not yet sorted into
# what passes under Wine and what needs Linux: run it by hand with --gtest_brief=1.
if ! (cd "$build/tests" && wine_run 600 ./korvex_tests.exe --gtest_brief=1 --gtest_filter='Win32PlatformTest.*'); then
  echo "check-windows: tests failed"
  failed=1
fi

# Every example for a few frames; its last frame must show more than one colour.
. "$root/scripts/windows/examples.sh"
check_examples "$build/examples" "$work" || failed=1

# The whole game, Windows against Linux.
. "$root/scripts/windows/replay.sh"
compare_whole_game "$root" "$work" || failed=1

echo "check-windows: $([[ $failed -eq 0 ]] && echo passed || echo FAILED) in $((SECONDS - started)) s"
exit $failed
