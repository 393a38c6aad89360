#!/usr/bin/python3
"""Measures a sound recording of the game (--record-sound) against its trace (--trace).

Usage: scripts/measure-sound.py RECORDING.wav TRACE.jsonl

Prints, per channel, the samples at full scale (+32767 or -32768), the bursts they form
and the longest burst; then the RMS level (dB under full scale) of the seconds where
only music plays (no effect started in it or the second before, a tune on; also per tune) and of the
busy seconds (at least 8 effects started), as the median over such seconds; then what
`sox stats` says of the whole file, when sox is installed (scripts/deps.sh --assets).
"""
import json
import math
import shutil
import statistics
import subprocess
import sys
import wave

import numpy

FRAME_SAMPLES = 735  # 44100 / 60
SECOND = 60          # frames


def clipping(channel, rate):
    full = (channel >= 32767) | (channel <= -32768)
    count = int(full.sum())
    if count == 0:
        return count, 0, 0.0
    edges = numpy.diff(numpy.concatenate(([0], full.astype(numpy.int8), [0])))
    starts, ends = numpy.flatnonzero(edges == 1), numpy.flatnonzero(edges == -1)
    return count, len(starts), 1000.0 * int((ends - starts).max()) / rate


def rms_db(block):
    rms = math.sqrt(float(numpy.mean(block.astype(numpy.float64) ** 2)))
    return 20 * math.log10(rms / 32768) if rms > 0 else -200.0


def main(recording, trace_path):
    with wave.open(recording) as wav:
        rate = wav.getframerate()
        samples = numpy.frombuffer(wav.readframes(wav.getnframes()), dtype='<i2').reshape(-1, 2)
    frames = [json.loads(line) for line in open(trace_path, encoding='utf-8')]
    print(f'{recording}: {len(samples) / rate:.1f} s, {len(frames)} frames traced')
    for index, name in enumerate(('left', 'right')):
        count, bursts, longest = clipping(samples[:, index], rate)
        print(f'  {name}: {count} samples at full scale in {bursts} bursts, the longest {longest:.2f} ms')
    music_only, busy, tunes = [], [], {}
    for start in range(SECOND, len(frames) - SECOND, SECOND):
        started = sum(len(f['sounds']) for f in frames[start:start + SECOND])
        before = sum(len(f['sounds']) for f in frames[start - SECOND:start])
        block = samples[start * FRAME_SAMPLES:(start + SECOND) * FRAME_SAMPLES]
        if len(block) == 0:
            break
        if started == 0 and before == 0 and all(f['music'] for f in frames[start:start + SECOND]):
            music_only.append(rms_db(block))
            tunes.setdefault(frames[start]['music'], []).append(music_only[-1])
        elif started >= 8:
            busy.append(rms_db(block))
    for label, levels in (('music alone', music_only), ('busy (8+ effects a second)', busy)):
        if levels:
            print(f'  {label}: median RMS {statistics.median(levels):.1f} dBFS over {len(levels)} s '
                  f'(from {min(levels):.1f} to {max(levels):.1f})')
    for tune, levels in sorted(tunes.items()):
        print(f'    {tune}: median RMS {statistics.median(levels):.1f} dBFS over {len(levels)} s')
    if shutil.which('sox'):
        print(subprocess.run(['sox', recording, '-n', 'stats'], capture_output=True, text=True).stderr)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
