"""Regenerates every file of Data/ (and docs/assets.png, and the desktop icons) from fixed seeds.

Usage: /usr/bin/python3 tools/assets/generate.py [--data DIR] [--sheet PNG] [--icons DIR]
Defaults: the repository's Data/, docs/assets.png and packaging/icons/. Run through tools/assets/generate.sh,
which installs the Debian packages first. The same inputs give the same bytes.
"""
import argparse
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True

import contact_sheet  # noqa: E402
import icon  # noqa: E402
import mp3  # noqa: E402
import music  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402

MP3_NAME = "015_bio-sunshine.MP3"
APP_ID = "io.github.vellantor.Vellantor"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", type=Path, default=ROOT / "Data")
    ap.add_argument("--sheet", type=Path, default=ROOT / "docs" / "assets.png")
    ap.add_argument("--icons", type=Path, default=ROOT / "packaging" / "icons")
    args = ap.parse_args()
    args.data.mkdir(parents=True, exist_ok=True)
    args.sheet.parent.mkdir(parents=True, exist_ok=True)
    t0 = time.monotonic()
    pictures.write_pictures(args.data)
    print(f"pictures: {len(pictures.PICTURES)}")
    sounds.write_sounds(args.data)
    print(f"sounds: {len(sounds.EFFECTS)}")
    for name, secs in music.write_music(args.data).items():
        print(f"tune {name}: {secs:.1f} s")
    secs = mp3.write_mp3(args.data / MP3_NAME)
    print(f"{MP3_NAME}: {secs:.1f} s")
    contact_sheet.write_contact_sheet(args.data, [n for n, _, _ in pictures.PICTURES], args.sheet)
    print(f"contact sheet: {args.sheet}")
    icon.write_theme_icons(args.icons, APP_ID)
    print(f"icons: {', '.join(str(n) for n in icon.THEME_SIZES)} in {args.icons}")
    print(f"done in {time.monotonic() - t0:.1f} s")


if __name__ == "__main__":
    main()
