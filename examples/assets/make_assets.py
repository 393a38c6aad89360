#!/usr/bin/python3
"""Makes the examples' small assets (pictures, effects, a tune) from nothing but code,
so that they are ours to give away. Run from anywhere; writes beside this script and
into ../packed/ (the folder the archive example packs). Needs python3-pil."""
import math
import random
import struct
import wave
from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
PACKED = HERE.parent / "packed"


def save(image, folder, name):
    image.save(folder / name, optimize=True)


def ship(colour, nose_up=True):
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    body = [(16, 2), (29, 28), (16, 22), (3, 28)]
    if not nose_up:
        body = [(x, 31 - y) for x, y in body]
    draw.polygon(body, fill=colour, outline=(255, 255, 255, 255))
    cockpit = (13, 12, 19, 18) if nose_up else (13, 13, 19, 19)
    draw.ellipse(cockpit, fill=(40, 40, 90, 255))
    return image


def crate():
    image = Image.new("RGBA", (64, 64), (150, 96, 40, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 63, 63), outline=(90, 50, 20, 255), width=6)
    draw.line((6, 6, 57, 57), fill=(90, 50, 20, 255), width=6)
    draw.line((6, 57, 57, 6), fill=(90, 50, 20, 255), width=6)
    return image


def glow():
    image = Image.new("RGBA", (64, 64))
    for y in range(64):
        for x in range(64):
            d = math.hypot(x - 31.5, y - 31.5) / 32
            a = max(0.0, 1.0 - d) ** 2
            image.putpixel((x, y), (255, int(200 * a + 40), int(80 * a), int(255 * a)))
    return image


def bullet():
    image = Image.new("RGBA", (8, 8), (0, 0, 0, 0))
    ImageDraw.Draw(image).ellipse((0, 0, 7, 7), fill=(255, 240, 90, 255))
    return image


def stars():
    rng = random.Random(23)
    image = Image.new("RGB", (64, 64), (8, 10, 30))
    for _ in range(12):
        shade = rng.randrange(120, 256)
        image.putpixel((rng.randrange(64), rng.randrange(64)), (shade, shade, shade))
    return image


def emblem():
    image = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((4, 4, 123, 123), fill=(30, 120, 200, 255), outline=(255, 255, 255, 255), width=4)
    draw.polygon([(64, 18), (76, 52), (112, 52), (83, 74), (94, 108), (64, 87), (34, 108), (45, 74), (16, 52), (52, 52)],
                 fill=(255, 210, 60, 255))
    return image


def write_wav(path, samples, rate=22050):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 30000)) for s in samples))


def laser(rate=22050):
    count = rate // 6
    phase = 0.0
    for i in range(count):
        phase += (1800 - 1400 * i / count) / rate
        yield (0.6 if phase % 1.0 < 0.5 else -0.6) * (1 - i / count)


def blast(rate=22050):
    rng = random.Random(5)
    count = rate // 2
    level = 0.0
    for i in range(count):
        level = 0.8 * level + 0.2 * rng.uniform(-1, 1)
        yield 3 * level * (1 - i / count) ** 2


def chime(rate=22050):
    count = rate // 2
    for i in range(count):
        t = i / rate
        yield 0.5 * math.sin(2 * math.pi * 880 * t) * math.exp(-6 * t)


def variable_length(value):
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(data)


def tune():
    """A four-bar loop: a bass line and a melody on two channels, 120 beats a minute."""
    tick = 96  # ticks per beat
    melody = [72, 74, 76, 79, 76, 74, 72, 67, 69, 72, 74, 76, 74, 72, 71, 72]
    bass = [48, 48, 43, 43, 45, 45, 43, 43]
    events = [(0, bytes([0xC0, 80])), (0, bytes([0xC1, 33]))]
    for i, note in enumerate(melody):
        events += [(i * tick, bytes([0x90, note, 90])), ((i + 1) * tick - 8, bytes([0x80, note, 0]))]
    for i, note in enumerate(bass):
        events += [(i * 2 * tick, bytes([0x91, note, 100])), ((i + 1) * 2 * tick - 8, bytes([0x81, note, 0]))]
    events.sort(key=lambda e: e[0])
    track = bytearray(b"\x00\xff\x51\x03\x07\xa1\x20")  # 500000 us a beat
    now = 0
    for time, message in events:
        track += variable_length(time - now) + message
        now = time
    track += b"\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, tick) + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


# The same file name on disk and in packed.KVA, with different words, so that the file
# example shows which one it read.
NOTES_ON_DISK = """This file is read from disk: assets/notes.txt
Its lines are split by the program itself.
ディスクから読んだファイルです。
"""
NOTES_PACKED = """This file is read from packed.KVA: packed/notes.txt
The same path works with the folder unpacked.
アーカイブから読んだファイルです。
"""


def main():
    PACKED.mkdir(exist_ok=True)
    save(ship((60, 200, 255, 255)), HERE, "hero.png")
    save(ship((230, 70, 60, 255), nose_up=False), HERE, "enemy.png")
    save(bullet(), HERE, "bullet.png")
    save(crate(), HERE, "crate.png")
    save(glow(), HERE, "glow.png")
    save(stars(), HERE, "stars.png")
    write_wav(HERE / "laser.wav", laser())
    write_wav(HERE / "blast.wav", blast())
    (HERE / "tune.mid").write_bytes(tune())
    save(emblem(), PACKED, "emblem.png")
    write_wav(PACKED / "chime.wav", chime())
    (HERE / "notes.txt").write_text(NOTES_ON_DISK, encoding="utf-8")
    (PACKED / "notes.txt").write_text(NOTES_PACKED, encoding="utf-8")


if __name__ == "__main__":
    main()
