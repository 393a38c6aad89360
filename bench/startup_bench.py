#!/usr/bin/env python3
"""Launch to first present: the game beside its floor.

Starts the game (`--windowed --frames 1`, from the repository root, where it reads
Data) and the floor program (bench/startup_floor.cpp: the same SDL window and OpenGL
3.3 context, presented once) in turns, several runs each, and prints the median time
from launch to the first present of each, their ratio, the game's start-up timeline
(median per step, from the engine's debug log lines) and the machine's load before and
after. Headless by default (SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy).

    bench/startup_bench.py [--runs N] [--game PATH] [--floor PATH]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ORIGIN = re.compile(r"start-up timeline: EngineStartup began at ([0-9.]+) ms")
STEP = re.compile(r"^\d+:\t(\S+)\s+([0-9.]+)\s+([0-9.]+)\s+([0-9.]+)\s+(\d+)$")
FLOOR = re.compile(r"first present at ([0-9.]+) ms")


def load():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def environment(scratch):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.update(KORVEX_LOG_DEBUG="1", KORVEX_LOG_STDERR="1", XDG_CONFIG_HOME=scratch, XDG_DATA_HOME=scratch,
               XDG_RUNTIME_DIR=scratch)
    return env


def launch(command, env):
    """Milliseconds of the monotonic clock just before the launch, and the output."""
    launched = time.monotonic_ns() / 1e6
    done = subprocess.run(command, cwd=ROOT, env=env, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr.decode(errors='replace')[-500:]}")
    return launched, done.stdout.decode(errors="replace") + done.stderr.decode(errors="replace")


def run_game(game, env):
    launched, output = launch([game, "--windowed", "--frames", "1"], env)
    lines = output.replace("\r", "").splitlines()
    origin = next((float(m.group(1)) for m in map(ORIGIN.search, lines) if m), None)
    if origin is None:
        sys.exit("the game wrote no start-up timeline (is it built from this tree?)")
    steps = {}
    for match in filter(None, map(STEP.match, lines)):
        name, start, end, total, runs = match.groups()
        steps[name] = (float(start), float(end), float(total), int(runs))
    first = origin + steps["first-present"][1]
    return first - launched, origin - launched, steps


def run_floor(floor, env):
    launched, output = launch([floor], env)
    match = FLOOR.search(output)
    if match is None:
        sys.exit("the floor program printed no present time")
    return float(match.group(1)) - launched


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--game", default=os.path.join(ROOT, "build/release/vellantor"))
    parser.add_argument("--floor", default=os.path.join(ROOT, "build/release/bench/startup_floor"))
    options = parser.parse_args()
    before = load()
    games, floors, entries, timelines = [], [], [], []
    with tempfile.TemporaryDirectory() as scratch:
        env = environment(scratch)
        for _ in range(options.runs):
            floors.append(run_floor(options.floor, env))
            first, entry, steps = run_game(options.game, env)
            games.append(first)
            entries.append(entry)
            timelines.append(steps)
    after = load()
    print(f"load before: {before}")
    print(f"runs: {options.runs}, video driver {env['SDL_VIDEODRIVER']}")
    print("launch to first present, ms, each run:")
    print("  game : " + " ".join(f"{v:.0f}" for v in games))
    print("  floor: " + " ".join(f"{v:.0f}" for v in floors))
    game, floor = statistics.median(games), statistics.median(floors)
    print(f"median: game {game:.0f} ms, floor {floor:.0f} ms, ratio {game / floor:.2f} (goal at most 1.5)")
    print(f"game start-up timeline, median ms from launch (launch to EngineStartup {statistics.median(entries):.0f}):")
    print(f"  {'step':14} {'from':>7} {'to':>7} {'time':>7} {'runs':>5}")
    for name in timelines[0]:
        rows = [t[name] for t in timelines if name in t]
        start = statistics.median(e + r[0] for e, r in zip(entries, rows))
        end = statistics.median(e + r[1] for e, r in zip(entries, rows))
        total = statistics.median(r[2] for r in rows)
        print(f"  {name:14} {start:7.0f} {end:7.0f} {total:7.1f} {rows[0][3]:5d}")
    print(f"load after: {after}")


if __name__ == "__main__":
    main()
