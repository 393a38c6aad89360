#!/usr/bin/env python3
"""Peak resident size of a short game run, broken down, beside its floor.

Runs the game (`--windowed --fast --frames 60`, from the repository root) once plainly
for its peak resident size and once under heaptrack for the heap at its peak, and the
floor program (bench/startup_floor.cpp) for the floor's peak resident size. The heap
at the peak is split by where each block was allocated (the innermost frame that names
a part): the OpenGL driver and SDL, the SoundFont and synthesiser, decoded sounds,
the engine's copies of textures (and decoded pictures), the glyph caches, fonts
(FreeType and fontconfig), the rest of the engine's tracked heap, and other heap. What
the resident size holds beyond the heap is libraries, stacks and mappings. The goal
compares the game's peak with 1.3 x (the floor's peak + the game's own decoded data:
its pictures at 4 bytes a pixel, its sounds as PCM, its SoundFont file).

    bench/memory_bench.py [--game PATH] [--floor PATH] [--frames N]

Installs heaptrack first (scripts/deps.sh --profile).
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MIB = 1024.0 * 1024.0

# The innermost frame matching one of these names the part (first pattern wins).
PARTS = [
    ("OpenGL driver and SDL", re.compile(r"^(Gl[A-Z]\w*|PlatformCreateGlContext|PlatformSwapGlWindow|CreatePipeline|"
                                         r"CreateBackBuffer|PlatformCreateWindow|PlatformVideoStart|SDL_\w+)\(?")),
    ("SoundFont and synthesiser", re.compile(r"^(fluid_\w+|new_fluid_\w+|CreateMidiSynth)")),
    ("decoded sounds", re.compile(r"^(PlatformMixerCreateBuffer|DecodeAllPcm|DecodeSoundImage)\b")),
    ("textures and pictures (engine)", re.compile(r"^(DeviceCreateTexture|DecodeImageWithAlphaSource|DecodeImageSource)\b")),
    ("fonts (FreeType, fontconfig)", re.compile(r"^(FT_\w+|Fc\w+|OpenFontFace\w*|\w*FontFace\w*)")),
    ("engine tracked heap (other)", re.compile(r"^(TrackedAlloc|TrackedRealloc)\b")),
]


def environment(scratch):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.update(XDG_CONFIG_HOME=scratch, XDG_DATA_HOME=scratch, XDG_RUNTIME_DIR=scratch)
    return env


def peak_resident(command, env):
    """Peak resident size of one run, in MiB."""
    child = subprocess.Popen(command, cwd=ROOT, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{command[0]} failed ({child.returncode})")
    return usage.ru_maxrss / 1024.0


def classify(stack):
    frames = stack.split(";")
    for frame in reversed(frames):
        for name, pattern in PARTS:
            if pattern.match(frame):
                if name.startswith("textures") and any("Glyph" in f for f in frames):
                    return "glyph caches"
                return name
    return "other heap"


def heap_at_peak(command, env, scratch):
    output = os.path.join(scratch, "game")
    subprocess.run(["heaptrack", "-o", output] + command, cwd=ROOT, env=env, capture_output=True, check=True)
    stacks = os.path.join(scratch, "stacks.txt")
    printed = subprocess.run(["heaptrack_print", "-f", output + ".zst", "-p", "0", "-a", "0", "-T", "0", "-l", "0",
                              "--flamegraph-cost-type", "peak", "-F", stacks], capture_output=True, text=True)
    parts = {}
    with open(stacks, errors="replace") as lines:
        for line in lines:
            stack, _, count = line.rstrip("\n").rpartition(" ")
            if count.isdigit():
                part = classify(stack)
                parts[part] = parts.get(part, 0) + int(count)
    peak = re.search(r"peak heap memory consumption: ([0-9.]+)(\w)", printed.stdout)
    return parts, peak.group(0) if peak else ""


def png_bytes(path):
    with open(path, "rb") as png:
        header = png.read(24)
    width, height = struct.unpack(">II", header[16:24])
    return width * height * 4


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build/release/vellantor"))
    parser.add_argument("--floor", default=os.path.join(ROOT, "build/release/bench/startup_floor"))
    parser.add_argument("--frames", type=int, default=60)
    options = parser.parse_args()
    subprocess.run([os.path.join(ROOT, "scripts/deps.sh"), "--profile"], check=True)
    print("load: " + subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip())
    game_command = [options.game, "--windowed", "--fast", "--frames", str(options.frames)]
    with tempfile.TemporaryDirectory() as scratch:
        env = environment(scratch)
        parts, summary = heap_at_peak(game_command, env, scratch)
        game = peak_resident(game_command, env)
        floor = peak_resident([options.floor], env)
    heap = sum(parts.values()) / MIB
    data = os.path.join(ROOT, "Data")
    pictures = sum(png_bytes(os.path.join(data, f)) for f in os.listdir(data) if f.endswith(".png")) / MIB
    sounds = parts.get("decoded sounds", 0) / MIB
    sf2 = next((p for p in (os.environ.get("KORVEX_SOUNDFONT", ""), "/usr/share/sounds/sf2/default-GM.sf2",
                            "/usr/share/sounds/sf2/TimGM6mb.sf2") if p and os.path.exists(p)), None)
    font = os.path.getsize(os.path.realpath(sf2)) / MIB if sf2 else 0.0
    decoded = pictures + sounds + font
    print(f"game ({' '.join(game_command[1:])}): peak resident {game:.1f} MiB; heaptrack: {summary}")
    print(f"  {'part of the peak':34} {'MiB':>7}")
    for name, _ in PARTS + [("glyph caches", None), ("other heap", None)]:
        print(f"  {name:34} {parts.get(name, 0) / MIB:7.1f}")
    print(f"  {'heap at its peak, in all':34} {heap:7.1f}")
    print(f"  {'libraries, stacks, mappings':34} {game - heap:7.1f}  (peak resident - heap)")
    print(f"floor: peak resident {floor:.1f} MiB")
    print(f"the game's own decoded data: pictures {pictures:.1f} + sounds {sounds:.1f} + SoundFont {font:.1f}"
          f" = {decoded:.1f} MiB")
    goal = 1.3 * (floor + decoded)
    print(f"peak {game:.1f} MiB against (floor + data) {floor + decoded:.1f} MiB: ratio {game / (floor + decoded):.2f}"
          f" (goal at most 1.3, {goal:.1f} MiB)")


if __name__ == "__main__":
    main()
