#!/usr/bin/env bash
# Regenerates Data/ (34 pictures, 8 effects, the stage 4 MP3, 6 MIDI tunes) and
# docs/assets.png from fixed seeds. Extra arguments go to generate.py (--data, --sheet).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$root/scripts/deps.sh" --assets
# Debian's interpreter, which has python3-pil and python3-numpy (not a PATH python3).
exec /usr/bin/python3 "$here/generate.py" "$@"
