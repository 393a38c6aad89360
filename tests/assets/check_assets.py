"""Walks the game's asset manifest and checks every file of Data/ that a program can check.

Usage: /usr/bin/python3 tests/assets/check_assets.py <path-to-Data>
Prints one line per failed check, then "N passed, M failed"; exit code 0 only when
nothing failed. Needs the standard library, PIL and numpy (Debian's python3-pil and
python3-numpy); the MP3 frame headers and MIDI chunks are parsed here by hand.
"""
import os
import struct
import sys
import wave
import zlib
from pathlib import Path

import numpy as np
from PIL import Image

# name, (width, height), kind: sprite | background | tile | opaque
PICTURES = [
    ("Title.png", (640, 480), "title"),
    ("haikei1.png", (640, 480), "background"),
    ("haikei2.png", (640, 480), "background"),
    ("haikei_kumo.png", (640, 300), "clouds"),
    ("itsu_bomb.png", (220, 80), "sprite"),
    ("ShotEfect.png", (16, 16), "sprite"),
    ("big_bomb.png", (315, 100), "sprite"),
    ("JI_otakebi.png", (140, 100), "opaque"),
    ("JI_kamudo.png", (140, 100), "opaque"),
    ("JI_ryuu.png", (140, 100), "opaque"),
    ("JI_kumaso.png", (140, 100), "opaque"),
    ("JI_otakebi2.png", (220, 100), "opaque"),
    ("keikoku.png", (140, 100), "opaque"),
    ("P61.png", (90, 80), "sprite"),
    ("Lat.png", (150, 250), "sprite"),
    ("Houtou.png", (88, 88), "sprite"),
    ("LatGun.png", (30, 30), "sprite"),
    ("Luncher.png", (50, 50), "sprite"),
    ("B29.png", (250, 200), "sprite"),
    ("B29dam.png", (250, 200), "sprite"),
    ("Ship.png", (200, 1000), "sprite"),
    ("ShipGun.png", (40, 36), "sprite"),
    ("ShipHou.png", (44, 40), "sprite"),
    ("Betty.png", (170, 170), "sprite"),
    ("Bettydam.png", (170, 170), "sprite"),
    ("gekko.png", (100, 100), "sprite"),
    ("ju87.png", (70, 60), "sprite"),
    ("j7w.png", (50, 50), "sprite"),
    ("Bearcat.png", (60, 60), "sprite"),
    ("car.png", (60, 60), "sprite"),
    ("Zero.png", (64, 64), "sprite"),
    ("EShot.png", (10, 10), "sprite"),
    ("ERocket.png", (10, 32), "sprite"),
    ("Shot.png", (20, 20), "sprite"),
    ("icon.png", (64, 64), "sprite"),
]

# name, (min seconds, max seconds): the lengths the asset table proposes, with margin
EFFECTS = [
    ("tm2r_crash28r.wav", (0.08, 0.35)),
    ("tm2r_bom34.wav", (0.4, 1.1)),
    ("CarStopB@11.wav", (0.3, 0.9)),
    ("tm2_gun000.wav", (0.25, 0.9)),
    ("power26.wav", (0.4, 1.6)),
    ("tm2r_bom31_b.wav", (0.9, 2.2)),
    ("bom16.wav", (1.4, 3.2)),
    ("mecha00.wav", (0.9, 2.2)),
]

MP3 = "015_bio-sunshine.MP3"
TUNES = ["otokonoryugi.mid", "Trial.mid", "diver.mid", "Mad_Broker.mid", "bio-sunshine.mid", "Sunset_Sunflower.mid"]
DAMAGED = [("Betty.png", "Bettydam.png"), ("B29.png", "B29dam.png")]


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL: {what}")
        return ok


# ---------------------------------------------------------------------------------------
# Pictures
# ---------------------------------------------------------------------------------------

def png_chunks(data):
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def black(a):
    return (a == 0).all(axis=2)


def isolated_black(a):
    """Black pixels whose four neighbours are all non-black: a hole inside a sprite."""
    k = black(a)
    inner = k[1:-1, 1:-1] & ~k[:-2, 1:-1] & ~k[2:, 1:-1] & ~k[1:-1, :-2] & ~k[1:-1, 2:]
    return int(inner.sum())


def seam_ok(a):
    """Row 0 continues row h-1 about as smoothly as neighbouring rows continue each other."""
    f = a.astype(float)
    rows = np.abs(np.diff(f, axis=0)).mean(axis=(1, 2))
    seam = np.abs(f[0] - f[-1]).mean()
    limit = max(12.0, 1.5 * float(np.percentile(rows, 95)))
    return seam <= limit, seam, limit


def check_pictures(c, data):
    names = set(os.listdir(data))
    arrays = {}
    for name, size, kind in PICTURES:
        path = data / name
        if not c.check(name in names, f"{name}: missing (exact name and case)"):
            continue
        raw = path.read_bytes()
        c.check(raw[:8] == b"\x89PNG\r\n\x1a\n", f"{name}: not a PNG file")
        chunks = dict(png_chunks(raw))
        ihdr = chunks.get(b"IHDR", b"")
        c.check(len(ihdr) == 13 and ihdr[8] == 8 and ihdr[9] == 2,
                f"{name}: not 8-bit RGB (colour type 2) PNG")
        c.check(b"tRNS" not in chunks, f"{name}: has a tRNS chunk (the colour key would be ignored)")
        try:
            img = Image.open(path)
            img.load()
        except Exception as e:  # noqa: BLE001
            c.check(False, f"{name}: does not decode ({e})")
            continue
        c.check(img.size == size, f"{name}: size {img.size[0]}x{img.size[1]}, expected {size[0]}x{size[1]}")
        c.check(img.mode == "RGB", f"{name}: mode {img.mode}, expected RGB without alpha")
        a = np.asarray(img.convert("RGB"))
        arrays[name] = a
        holes = isolated_black(a)
        c.check(holes == 0, f"{name}: {holes} isolated pure-black pixels inside the picture")
        k = black(a)
        if kind == "sprite":
            c.check(k.any() and (~k).any(), f"{name}: a sprite needs both transparent and drawn pixels")
            c.check(k[0, 0] and k[0, -1] and k[-1, 0] and k[-1, -1],
                    f"{name}: a sprite's corners should be transparent (is the background black?)")
        if kind in ("background", "opaque"):
            c.check(not k.any(), f"{name}: {int(k.sum())} pure-black (transparent) pixels in an opaque picture")
        if kind == "background":
            lum = (a.astype(float) @ [0.299, 0.587, 0.114]).mean()
            c.check(lum > 140, f"{name}: mean luminance {lum:.0f}, too dark under the black HUD text")
        if kind in ("background", "clouds"):
            ok, seam, limit = seam_ok(a)
            c.check(ok, f"{name}: row 0 does not join row {a.shape[0] - 1} (difference {seam:.1f} > {limit:.1f})")
        if kind == "clouds":
            cover = (~k).mean()
            c.check(0.1 < cover < 0.7, f"{name}: cloud cover {cover:.2f} outside 0.1..0.7")
        if kind == "title":
            box = a[0:36, 440:640].astype(float)
            c.check(not black(a[0:36, 440:640]).any() and (box @ [0.299, 0.587, 0.114]).mean() < 90,
                    f"{name}: the white BEST text area (x 440..639, y 0..35) must be dark and opaque")
    for orig, dam in DAMAGED:
        if orig in arrays and dam in arrays:
            c.check((black(arrays[orig]) == black(arrays[dam])).all(), f"{dam}: outline differs from {orig}")
            c.check((arrays[orig] != arrays[dam]).any(), f"{dam}: identical to {orig}")
    if "Zero.png" in arrays:
        drawn = ~black(arrays["Zero.png"])
        cols = np.nonzero(drawn.any(axis=0))[0]
        c.check(len(cols) and cols[-1] - cols[0] + 1 <= 50, "Zero.png: wider than 50 px (the lives icons overlap)")
        c.check(drawn[0:30, 20:40].mean() > 0.2, "Zero.png: no fuselage in the enemy-bullet zone x 20..39, y 0..29")
    if "itsu_bomb.png" in arrays:
        a = arrays["itsu_bomb.png"]
        frames = [a[:, 0:70], a[:, 70:140], a[:, 150:220]]
        c.check(all((~black(f)).any() for f in frames), "itsu_bomb.png: an empty frame")
        c.check(len({f.tobytes() for f in frames}) == 3, "itsu_bomb.png: frames not distinct")
    if "big_bomb.png" in arrays:
        a = arrays["big_bomb.png"]
        frames = [a[:, 0:105], a[:, 105:210], a[:, 210:315]]
        c.check(all((~black(f)).any() for f in frames), "big_bomb.png: an empty frame")
        c.check(len({f.tobytes() for f in frames}) == 3, "big_bomb.png: frames not distinct")
    c.check(not any(n.lower().endswith("_a.png") for n in names), "a *_a.png file would be loaded as an alpha image")


# ---------------------------------------------------------------------------------------
# Sounds
# ---------------------------------------------------------------------------------------

def check_wavs(c, data):
    names = set(os.listdir(data))
    for name, (lo, hi) in EFFECTS:
        if not c.check(name in names, f"{name}: missing (exact name and case)"):
            continue
        raw = (data / name).read_bytes()
        c.check(raw[:4] == b"RIFF" and raw[8:12] == b"WAVE", f"{name}: not RIFF WAVE")
        fmt = raw.find(b"fmt ")
        c.check(fmt > 0 and struct.unpack("<H", raw[fmt + 8:fmt + 10])[0] == 1, f"{name}: not PCM (format tag 1)")
        try:
            with wave.open(str(data / name)) as w:
                width, rate, ch, n = w.getsampwidth(), w.getframerate(), w.getnchannels(), w.getnframes()
                frames = w.readframes(n)
        except Exception as e:  # noqa: BLE001
            c.check(False, f"{name}: does not parse ({e})")
            continue
        c.check(width == 2, f"{name}: {8 * width}-bit, expected 16-bit")
        c.check(rate == 44100, f"{name}: {rate} Hz, expected 44100")
        c.check(ch in (1, 2), f"{name}: {ch} channels")
        secs = n / rate if rate else 0
        c.check(lo <= secs <= hi, f"{name}: {secs:.2f} s outside {lo}..{hi} s")
        if width == 2 and n:
            x = np.frombuffer(frames, "<i2").astype(float) / 32768
            peak = np.abs(x).max()
            c.check(peak > 0.1, f"{name}: nearly silent (peak {peak:.3f})")
            tail = np.abs(x[-int(0.05 * rate) * ch:]).max()
            c.check(tail > 0.002, f"{name}: ends in silence")


MP3_BITRATES = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]


def check_mp3(c, data):
    if not c.check(MP3 in os.listdir(data), f"{MP3}: missing (exact name and case)"):
        return
    raw = (data / MP3).read_bytes()
    pos = 0
    if raw[:3] == b"ID3":
        size = raw[6] << 21 | raw[7] << 14 | raw[8] << 7 | raw[9]
        pos = 10 + size
    frames, rates, bad = 0, set(), None
    while pos + 4 <= len(raw):
        h = struct.unpack(">I", raw[pos:pos + 4])[0]
        if h >> 21 != 0x7FF:
            if raw[pos:pos + 3] == b"TAG" and len(raw) - pos == 128:
                break
            bad = f"no frame sync at byte {pos}"
            break
        version, layer = (h >> 19) & 3, (h >> 17) & 3
        br_i, sr_i, pad = (h >> 12) & 15, (h >> 10) & 3, (h >> 9) & 1
        if version != 3 or layer != 1 or br_i in (0, 15) or sr_i != 0:
            bad = f"frame {frames}: not MPEG-1 Layer III 44.1 kHz with a fixed bitrate"
            break
        kbps = MP3_BITRATES[br_i]
        rates.add(kbps)
        pos += 144 * kbps * 1000 // 44100 + pad
        frames += 1
    c.check(bad is None, f"{MP3}: {bad}")
    c.check(pos == len(raw) or bad, f"{MP3}: truncated last frame")
    secs = frames * 1152 / 44100
    c.check(30 <= secs <= 180, f"{MP3}: {secs:.1f} s, expected 30..180 s (static looping sound)")
    c.check(len(rates) == 1, f"{MP3}: bitrates {sorted(rates)}, expected constant")


# ---------------------------------------------------------------------------------------
# MIDI
# ---------------------------------------------------------------------------------------

def parse_midi(raw):
    """Returns (format, division, tracks) where each track is a list of (tick, status,
    data bytes or (meta type, data)); raises ValueError on malformed input."""
    if raw[:4] != b"MThd":
        raise ValueError("no MThd")
    hlen, fmt, ntrk, div = struct.unpack(">IHHH", raw[4:14])
    pos = 8 + hlen
    tracks = []
    while pos < len(raw):
        kind, length = struct.unpack(">4sI", raw[pos:pos + 8])
        body = raw[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise ValueError("truncated chunk")
        pos += 8 + length
        if kind != b"MTrk":
            continue
        events, i, tick, running = [], 0, 0, None

        def vlq():
            nonlocal i
            v = 0
            while True:
                b = body[i]
                i += 1
                v = (v << 7) | (b & 0x7F)
                if b < 0x80:
                    return v
        while i < len(body):
            tick += vlq()
            st = body[i]
            if st >= 0x80:
                i += 1
            elif running is None:
                raise ValueError("running status without a status")
            else:
                st = running
            if st == 0xFF:
                mtype = body[i]
                i += 1
                n = vlq()
                events.append((tick, st, (mtype, body[i:i + n])))
                i += n
            elif st in (0xF0, 0xF7):
                n = vlq()
                i += n
            else:
                running = st
                n = 1 if (st & 0xF0) in (0xC0, 0xD0) else 2
                events.append((tick, st, body[i:i + n]))
                i += n
        tracks.append(events)
    if len(tracks) != ntrk:
        raise ValueError(f"{len(tracks)} tracks, header says {ntrk}")
    return fmt, div, tracks


def check_midis(c, data):
    names = set(os.listdir(data))
    for name in TUNES:
        if not c.check(name in names, f"{name}: missing (exact name and case)"):
            continue
        try:
            fmt, div, tracks = parse_midi((data / name).read_bytes())
        except (ValueError, IndexError, struct.error) as e:
            c.check(False, f"{name}: does not parse ({e})")
            continue
        c.check(fmt in (0, 1) and not div & 0x8000, f"{name}: format {fmt}, division {div:#x}")
        events = [e for t in tracks for e in t]
        notes = [e for e in events if e[1] & 0xF0 == 0x90 and e[2][1] > 0]
        c.check(len(notes) >= 100, f"{name}: only {len(notes)} notes")
        tempos = [e for e in events if e[1] == 0xFF and e[2][0] == 0x51]
        c.check(bool(tempos), f"{name}: no tempo meta event")
        c.check(all(t and t[-1][1] == 0xFF and t[-1][2][0] == 0x2F for t in tracks), f"{name}: a track lacks End of Track")
        c.check(any(e[1] & 0x0F == 9 for e in notes), f"{name}: no drums on channel 10")
        c.check(all(e[2][0] < 128 for e in events if e[1] & 0xF0 == 0xC0), f"{name}: bad program number")
        # length in seconds with the first tempo; the end must follow the last release
        us = int.from_bytes(tempos[0][2][1], "big") if tempos else 500000
        end = max(t[-1][0] for t in tracks)
        secs = end / div * us / 1e6
        c.check(60 <= secs <= 180, f"{name}: {secs:.1f} s, expected 1 to 3 minutes")
        offs = [e[0] for e in events if e[1] & 0xF0 == 0x80 or (e[1] & 0xF0 == 0x90 and e[2][1] == 0)]
        last = max(offs) if offs else 0
        c.check(end - last <= div // 4, f"{name}: {(end - last) / div:.2f} beats of silence before End of Track")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    data = Path(sys.argv[1])
    c = Checks()
    if c.check(data.is_dir(), f"{data}: not a directory"):
        check_pictures(c, data)
        check_wavs(c, data)
        check_mp3(c, data)
        check_midis(c, data)
        total = sum(p.stat().st_size for p in data.iterdir() if p.is_file())
        c.check(total < 6 * 1024 * 1024, f"Data/ is {total / 1e6:.1f} MB, expected a few MB at most")
    print(f"{c.passed} passed, {c.failed} failed")
    return 0 if c.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
