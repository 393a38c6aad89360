#!/usr/bin/python3
# Fails unless each PNG named holds something: at least 0.2% of its pixels differ from
# its most common colour. Usage: scripts/check-picture.py FILE...
import sys

from PIL import Image

for path in sys.argv[1:]:
    image = Image.open(path).convert("RGB")
    counts = sorted(image.getcolors(image.width * image.height), reverse=True)
    others = image.width * image.height - counts[0][0]
    if others * 500 < image.width * image.height:
        sys.exit(f"{path}: blank ({others} pixels differ from the background)")
    print(f"{path}: {len(counts)} colours, {others} pixels off the background")
