#!/usr/bin/python3
"""Compares two game traces (JSON Lines, one object a frame) frame for frame.

Usage: compare_traces.py LINUX.jsonl WINDOWS.jsonl [--ignore FIELD ...]

Prints the frames and fields that differ (the first few in full) and exits 1 when any
field not ignored differs or the frame counts differ, 0 when they are identical.
"""
import argparse
import json
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("expected")
    parser.add_argument("actual")
    parser.add_argument("--ignore", action="append", default=[])
    arguments = parser.parse_args()
    with open(arguments.expected, encoding="utf-8") as f:
        expected = f.read().splitlines()
    with open(arguments.actual, encoding="utf-8") as f:
        actual = f.read().splitlines()
    failed = len(expected) != len(actual)
    if failed:
        print(f"frame counts differ: {len(expected)} and {len(actual)}")
    ignored_frames = 0
    shown = 0
    for frame, (left, right) in enumerate(zip(expected, actual)):
        if left == right:
            continue
        a, b = json.loads(left), json.loads(right)
        fields = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
        if all(field in arguments.ignore for field in fields):
            ignored_frames += 1
            continue
        failed = True
        if shown < 5:
            shown += 1
            for field in fields:
                print(f"frame {frame}: {field}: {str(a.get(field))[:200]} != {str(b.get(field))[:200]}")
    if ignored_frames:
        print(f"{ignored_frames} frames differ only in {', '.join(arguments.ignore)} (ignored)")
    print("traces differ" if failed else f"traces identical over {len(expected)} frames")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
