"""Data/015_bio-sunshine.MP3: the stage 4 piece, synthesised and encoded with lame.

The notes come from music.STAGE4 (the same composition helper as the MIDI tunes); this
module plays them with small additive and FM instruments into 44.1 kHz stereo PCM, cuts
the piece exactly at its last note's end (so the looping sound restarts without a gap of
silence of its own), and encodes it as constant-bitrate MPEG-1 Layer III with lame.
"""
import subprocess
import wave
import tempfile
from pathlib import Path

import numpy as np

import music
from sounds import RATE, onepole

SEED = 1945
BITRATE = 128
# The piece's level after its peak is set: the game plays it at the player's music
# volume beside the MIDI tunes, which the synthesiser renders at about -23.5 dBFS RMS;
# at full peak the piece would be 8 dB above them.
LEVEL_DB = -8.0


def freq(pitch):
    return 440.0 * 2 ** ((pitch - 69) / 12)


def adsr(n, a, d, s, r_len):
    e = np.full(n, s)
    na, nd = int(a * RATE), int(d * RATE)
    na = min(na, n)
    e[:na] = np.linspace(0, 1, na, endpoint=False)
    if na < n:
        k = min(nd, n - na)
        e[na:na + k] = np.linspace(1, s, k, endpoint=False)
    nr = min(int(r_len * RATE), n)
    e[n - nr:] *= np.linspace(1, 0, nr)
    return e


def inst_lead(f, n, vel):
    t = np.arange(n) / RATE
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t / 0.3)
    ph = 2 * np.pi * f * np.cumsum(vib) / RATE
    index = 0.8 + 1.6 * np.exp(-t / 0.12)
    x = np.sin(ph + index * np.sin(ph)) + 0.25 * np.sin(2 * ph)
    return x * adsr(n, 0.015, 0.15, 0.7, 0.05) * vel * 0.30


def inst_bass(f, n, vel):
    t = np.arange(n) / RATE
    x = sum(np.sin(2 * np.pi * f * k * t) / k * np.exp(-t * k * 3) for k in range(1, 9))
    return x * adsr(n, 0.004, 0.1, 0.6, 0.02) * vel * 0.45


def inst_pad(f, n, vel):
    t = np.arange(n) / RATE
    x = np.zeros(n)
    for det in (-0.006, 0.0, 0.007):
        for k in range(1, 6):
            x += np.sin(2 * np.pi * f * (1 + det) * k * t + k * det * 100) / (k * 1.6)
    return x * adsr(n, 0.25, 0.3, 0.8, 0.25) * vel * 0.06


def inst_arp(f, n, vel):
    t = np.arange(n) / RATE
    x = np.sin(2 * np.pi * f * t) + 0.4 * np.sin(4 * np.pi * f * t) + 0.15 * np.sin(6 * np.pi * f * t)
    return x * np.exp(-t / 0.09) * adsr(n, 0.002, 0.0, 1.0, 0.01) * vel * 0.16


def drum(note, r):
    if note == music.KICK:
        n = int(0.3 * RATE)
        t = np.arange(n) / RATE
        ph = 2 * np.pi * np.cumsum(48 + 110 * np.exp(-t / 0.03)) / RATE
        return np.sin(ph) * np.exp(-t / 0.12) * 0.9
    if note in (music.SNARE, music.STICK):
        n = int(0.2 * RATE)
        t = np.arange(n) / RATE
        noise = r.standard_normal(n)
        noise = noise - onepole(noise, 900)
        g = 0.5 if note == music.SNARE else 0.25
        return (0.6 * noise * np.exp(-t / 0.06) + 0.5 * np.sin(2 * np.pi * 185 * t) * np.exp(-t / 0.04)) * g
    if note in (music.HAT, music.OPEN, music.RIDE, music.CRASH):
        length = {music.HAT: 0.06, music.OPEN: 0.3, music.RIDE: 0.4, music.CRASH: 1.4}[note]
        n = int(length * RATE)
        t = np.arange(n) / RATE
        noise = r.standard_normal(n)
        noise = noise - onepole(noise, 6000)
        g = {music.HAT: 0.18, music.OPEN: 0.16, music.RIDE: 0.10, music.CRASH: 0.22}[note]
        return noise * np.exp(-t / (length / 3)) * g
    # toms
    n = int(0.3 * RATE)
    t = np.arange(n) / RATE
    base = {music.TOM_H: 200, music.TOM_M: 150, music.TOM_L: 110}.get(note, 150)
    ph = 2 * np.pi * np.cumsum(base * (1 + 0.5 * np.exp(-t / 0.05))) / RATE
    return np.sin(ph) * np.exp(-t / 0.12) * 0.6


def render(song):
    r = np.random.default_rng(SEED)
    sec_per_tick = 60 / song.tempo / music.PPQ
    total = int(round(song.end_tick() * sec_per_tick * RATE))
    out = np.zeros((total + RATE * 2, 2))
    instruments = [(inst_lead, 0.5), (inst_bass, 0.5), (inst_pad, 0.35), (inst_arp, 0.75)]
    for trk, (inst, pan) in zip(song.tracks[:4], instruments):
        for start, length, pitch, vel in trk.notes:
            s = int(round(start * sec_per_tick * RATE))
            n = int(round(length * sec_per_tick * RATE)) + int(0.05 * RATE)
            x = inst(freq(pitch), n, vel / 127)
            out[s:s + n, 0] += x * (1 - pan) * 2 ** 0.5
            out[s:s + n, 1] += x * pan * 2 ** 0.5
    drums = song.tracks[4]
    cache = {}
    for start, length, note, vel in drums.notes:
        if note not in cache:
            cache[note] = drum(note, r)
        x = cache[note] * vel / 127
        s = int(round(start * sec_per_tick * RATE))
        pan = {music.HAT: 0.6, music.OPEN: 0.6, music.TOM_H: 0.35, music.TOM_L: 0.65}.get(note, 0.5)
        out[s:s + len(x), 0] += x * (1 - pan) * 2 ** 0.5
        out[s:s + len(x), 1] += x * pan * 2 ** 0.5
    # a little space: two cross-fed echoes
    for delay, gain in ((0.113, 0.18), (0.197, 0.12)):
        d = int(delay * RATE)
        out[d:, 0] += gain * out[:-d, 1]
        out[d:, 1] += gain * out[:-d, 0]
    out = out[:total]
    out = np.tanh(out / np.abs(out).max() * 1.3) / np.tanh(1.3) * 0.89
    out *= 10 ** (LEVEL_DB / 20)
    fade = int(0.01 * RATE)
    out[-fade:] *= np.linspace(1, 0, fade)[:, None]
    out[:int(0.002 * RATE)] *= np.linspace(0, 1, int(0.002 * RATE))[:, None]
    return out


def write_mp3(path):
    song = music.compose(music.STAGE4)
    pcm = render(song)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "stage4.wav"
        pcm_i = np.clip(np.rint(pcm * 32767), -32768, 32767).astype("<i2")

        with wave.open(str(wav), "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm_i.tobytes())
        subprocess.run(["lame", "--quiet", "--cbr", "-b", str(BITRATE), "-q", "2", "-m", "j",
                        "--resample", "44.1", wav, path], check=True)
    return len(pcm) / RATE
