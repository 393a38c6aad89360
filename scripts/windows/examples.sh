# Runs every example built for Windows for a few frames under Wine, each in its own
# folder (the examples read assets/ from the working directory), and checks that its
# last frame is not blank: more than one colour in the screenshot.

example_screenshot_has_colours() {
  /usr/bin/python3 - "$1" <<'PYTHON'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
sys.exit(0 if len(image.getcolors(1 << 24) or []) > 1 else 1)
PYTHON
}

check_examples() {
  local examples work=$2 failed=0 program name
  examples=$(cd "$1" && pwd)
  for program in "$examples"/*.exe; do
    name=$(basename "$program" .exe)
    mkdir -p "$work/$name"
    cp -r "$examples/assets" "$work/$name/" 2>/dev/null || true
    cp "$examples"/*.KVA "$work/$name/" 2>/dev/null || true
    if (cd "$work/$name" && wine_run 300 "$program" --frames 30 --screenshot shot.png >/dev/null 2>&1) &&
      example_screenshot_has_colours "$work/$name/shot.png"; then
      echo "example $name: ok"
    else
      echo "example $name: FAILED (no run, or a blank last frame)"
      failed=1
    fi
  done
  return $failed
}
