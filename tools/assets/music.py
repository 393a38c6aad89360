"""The 6 MIDI tunes of Data/ and the note material of the stage 4 piece.

A small composition helper: each tune is a form of sections, each section a chord
progression (one chord per bar, as scale degrees). Over it the helper writes a melody
built from a seeded two-bar motif (rhythm and contour repeated and varied, phrases
cadencing on chord tones and the last one on the tonic), a bass line, an accompaniment
and drums on channel 10, in a style per role. The result is written as a Standard MIDI
File, format 1, with General MIDI programs, one tempo meta event and End of Track right
after the last note's release (no trailing silence, so a restart sounds like a loop).
"""
import struct

import numpy as np

PPQ = 480
SIXTEENTH = PPQ // 4
BAR = PPQ * 4

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
}

# one-bar melody rhythms in sixteenths: (onset, length)
RHYTHMS = {
    "march": [[(0, 4), (4, 2), (6, 2), (8, 4), (12, 4)], [(0, 6), (6, 2), (8, 8)],
              [(0, 2), (2, 2), (4, 4), (8, 4), (12, 2), (14, 2)], [(0, 12), (12, 2), (14, 2)]],
    "drive": [[(0, 3), (3, 3), (6, 2), (8, 4), (12, 4)], [(0, 2), (2, 2), (4, 2), (6, 2), (8, 8)],
              [(0, 4), (4, 4), (8, 3), (11, 3), (14, 2)], [(0, 6), (6, 6), (12, 4)], [(2, 2), (4, 4), (8, 2), (10, 2), (12, 4)]],
    "calm": [[(0, 8), (8, 8)], [(0, 6), (6, 2), (8, 8)], [(0, 4), (4, 4), (8, 8)], [(0, 12), (12, 4)]],
}


class Track:
    def __init__(self, name, channel, program, volume=100, pan=64, reverb=40):
        self.name, self.channel, self.program = name, channel, program
        self.volume, self.pan, self.reverb = volume, pan, reverb
        self.notes = []  # (start tick, length ticks, pitch, velocity)

    def add(self, start, length, pitch, vel):
        if 0 < pitch < 128 and length > 0:
            self.notes.append((int(start), int(length), int(pitch), int(max(1, min(127, vel)))))


class Song:
    def __init__(self, name, tempo, root, scale, seed):
        self.name, self.tempo, self.root = name, tempo, root
        self.scale = SCALES[scale]
        self.rng = np.random.default_rng(seed)
        self.tracks = []
        self.bar = 0  # current bar while composing

    def track(self, *a, **k):
        t = Track(*a, **k)
        self.tracks.append(t)
        return t

    def pitch(self, degree, octave_root):
        o, i = divmod(degree, 7)
        return octave_root + 12 * o + self.scale[i]

    def chord(self, degree, base, size=3):
        return [self.pitch(degree + 2 * k, base) for k in range(size)]

    def end_tick(self):
        return max(s + l for t in self.tracks for s, l, _, _ in t.notes)

    def seconds(self):
        return self.end_tick() / PPQ * 60 / self.tempo


# ---------------------------------------------------------------------------------------
# Parts
# ---------------------------------------------------------------------------------------

def make_motif(rng, style):
    rh = RHYTHMS[style]
    bars = [rh[int(rng.integers(len(rh)))] for _ in range(2)]
    steps = [[int(rng.choice([-2, -1, -1, 1, 1, 2, 3, -3])) for _ in b] for b in bars]
    return bars, steps


def melody(song, trk, prog, motif, style, low, high, vel, answer=None):
    """Melody over the progression: the motif, its repeat, an answer and a cadence per
    four bars; strong beats land on chord tones (as scale degrees relative to the root)."""
    rng = song.rng
    bars, steps = motif
    deg = (low + high) // 2
    start_bar = song.bar
    for i, chord_deg in enumerate(prog):
        phase = i % 4
        if phase < 2 or answer is None:
            rhythm, contour = bars[phase % 2], steps[phase % 2]
        else:
            rhythm, contour = answer[0][phase % 2], answer[1][phase % 2]
        if phase == 3:
            rhythm, contour = [(0, 4), (4, 4), (8, 8)], [1, -1, 0]
        tones = [chord_deg + 2 * k for k in range(3)]
        for j, ((on, ln), step) in enumerate(zip(rhythm, contour)):
            deg += step
            if not low <= deg <= high:  # turn back at the edges of the range
                deg -= 2 * step
            if on % 4 == 0:  # strong: snap to the nearest chord tone (any octave)
                cands = [t + 7 * o for t in tones for o in range(-1, 4)]
                deg = min(cands, key=lambda c: (abs(c - deg), c))
            while deg < low:
                deg += 7
            while deg > high:
                deg -= 7
            last = (i == len(prog) - 1) and j == len(rhythm) - 1
            if last:  # the piece's last melody note: the tonic nearest in range
                deg = min([7 * o for o in range(0, 4) if low <= 7 * o <= high] or [7], key=lambda c: abs(c - deg))
            accent = 12 if on % 8 == 0 else (6 if on % 4 == 0 else 0)
            tick = (start_bar + i) * BAR + on * SIXTEENTH
            trk.add(tick, ln * SIXTEENTH - 12, song.pitch(deg, song.root), vel + accent - int(rng.integers(0, 8)))


def bass(song, trk, prog, style, vel):
    for i, d in enumerate(prog):
        tick0 = (song.bar + i) * BAR
        root = song.pitch(d, song.root - 24)
        fifth = song.pitch(d + 4, song.root - 24)
        if style == "eighths":
            for k in range(8):
                p = root + (12 if k in (3, 7) else 0)
                trk.add(tick0 + k * 2 * SIXTEENTH, 2 * SIXTEENTH - 20, p, vel + (10 if k % 2 == 0 else 0))
        elif style == "march":
            for k, p in enumerate((root, fifth, root, fifth)):
                trk.add(tick0 + k * PPQ, PPQ - 60, p, vel + (10 if k == 0 else 0))
        elif style == "gallop":
            for k, on in enumerate((0, 3, 6, 8, 11, 14)):
                p = root + (12 if on == 14 else 0)
                trk.add(tick0 + on * SIXTEENTH, 2 * SIXTEENTH - 20, p, vel + (12 if on in (0, 8) else 0))
        elif style == "walk":
            tones = [root, song.pitch(d + 2, song.root - 24), fifth, song.pitch(d + 5, song.root - 24)]
            for k, p in enumerate(tones):
                trk.add(tick0 + k * PPQ, PPQ - 40, p, vel)
        else:  # sustained
            trk.add(tick0, BAR - 30, root, vel)
            trk.add(tick0 + BAR // 2, BAR // 2 - 30, fifth, vel - 10)


def accomp(song, trk, prog, style, vel, base):
    for i, d in enumerate(prog):
        tick0 = (song.bar + i) * BAR
        ch = song.chord(d, base, 3)
        if style == "pad":
            for p in ch:
                trk.add(tick0, BAR - 10, p, vel)
        elif style == "stabs":
            for on in (2, 6, 10, 14):
                for p in ch:
                    trk.add(tick0 + on * SIXTEENTH, SIXTEENTH, p, vel)
        elif style == "fanfare":
            for on, ln in ((0, 3), (3, 1), (4, 4), (12, 4)):
                for p in ch:
                    trk.add(tick0 + on * SIXTEENTH, ln * SIXTEENTH - 10, p, vel + (10 if on == 0 else 0))
        elif style == "arp":
            seq = ch + [ch[0] + 12] + ch[::-1][1:]
            for k in range(16):
                trk.add(tick0 + k * SIXTEENTH, SIXTEENTH - 10, seq[k % len(seq)], vel - (0 if k % 4 == 0 else 12))
        elif style == "broken":
            seq = [ch[0], ch[2], ch[1] + 12, ch[2], ch[0] + 12, ch[2], ch[1] + 12, ch[2]]
            for k in range(8):
                trk.add(tick0 + k * 2 * SIXTEENTH, 4 * SIXTEENTH, seq[k], vel - (0 if k % 2 == 0 else 10))


KICK, SNARE, HAT, OPEN, CRASH, RIDE, TOM_H, TOM_M, TOM_L, STICK, TIMP = 36, 38, 42, 46, 49, 51, 50, 47, 43, 37, 41


def drums(song, trk, nbars, style, vel, fill=True, crash=True):
    pats = {
        "march": {KICK: (0, 8), SNARE: (0, 3, 4, 6, 8, 10, 11, 12, 14), HAT: ()},
        "rock": {KICK: (0, 7, 8, 10), SNARE: (4, 12), HAT: (0, 2, 4, 6, 8, 10, 12, 14)},
        "drive": {KICK: (0, 4, 8, 12), SNARE: (4, 12), HAT: (2, 6, 10), OPEN: (14,)},
        "boss": {KICK: (0, 3, 6, 8, 11, 14), SNARE: (4, 12), HAT: tuple(range(16))},
        "soft": {KICK: (0, 10), STICK: (4, 12), RIDE: (0, 4, 8, 12)},
    }[style]
    for b in range(nbars):
        tick0 = (song.bar + b) * BAR
        last = fill and b == nbars - 1
        for note, ons in pats.items():
            for on in ons:
                if last and on >= 8 and note in (SNARE, HAT, OPEN, STICK):
                    continue
                v = vel + (12 if on % 4 == 0 else 0) - (18 if note in (HAT, RIDE) else 0)
                trk.add(tick0 + on * SIXTEENTH, SIXTEENTH, note, v - int(song.rng.integers(0, 6)))
        if crash and b == 0:
            trk.add(tick0, PPQ, CRASH, vel + 5)
        if last:
            for k, on in enumerate(range(8, 16)):
                note = SNARE if style in ("march", "soft") else (TOM_H, TOM_H, TOM_M, TOM_M, TOM_L, TOM_L, SNARE, SNARE)[k]
                trk.add(tick0 + on * SIXTEENTH, SIXTEENTH, note, vel - 10 + 2 * k)


# ---------------------------------------------------------------------------------------
# Pieces
# ---------------------------------------------------------------------------------------

def compose(spec):
    """spec: name, tempo, root, scale, seed, style, drums, bass, accomp [(name, ch, prog,
    style, base, vol)], lead (name, ch, program), form [(section, repeat)], sections {name:
    (progression, melody on?)}, range (low, high), final chord degree list."""
    s = Song(spec["name"], spec["tempo"], spec["root"], spec["scale"], spec["seed"])
    lead_name, lead_ch, lead_prog, lead_vol = spec["lead"]
    lead = s.track(lead_name, lead_ch, lead_prog, lead_vol, 64, 50)
    bass_trk = s.track("Bass", 1, spec["bass"][0], spec["bass"][2], 64, 20)
    accs = [(s.track(n, ch, prog, vol, pan, 60), st, base) for n, ch, prog, st, base, vol, pan in spec["accomp"]]
    drum_trk = s.track("Drums", 9, 0, spec.get("drum_vol", 100), 64, 30)
    motifs = {}
    for sec_name, melodic_style in spec["motifs"].items():
        motifs[sec_name] = (make_motif(s.rng, melodic_style), make_motif(s.rng, melodic_style), melodic_style)
    low, high = spec["range"]
    for sec in spec["form"]:
        prog, has_melody, drum_style, acc_on = spec["sections"][sec]
        if has_melody:
            m, answer, mstyle = motifs[sec]
            melody(s, lead, prog, m, mstyle, low, high, 92, answer)
        bass(s, bass_trk, prog, spec["bass"][1], 88)
        for trk, st, base in accs:
            if acc_on:
                accomp(s, trk, prog, st, 70, base)
        if drum_style:
            drums(s, drum_trk, len(prog), drum_style, 92)
        s.bar += len(prog)
    # final bar: tonic chord on the downbeat, all parts ending at the bar's end
    tick0 = s.bar * BAR
    final_len = spec.get("final_len", 2 * PPQ)
    for p in s.chord(0, s.root + 12, 3):
        lead.add(tick0, final_len, p, 100)
    bass_trk.add(tick0, final_len, s.pitch(0, s.root - 24), 100)
    for trk, st, base in accs:
        for p in s.chord(0, base, 3):
            trk.add(tick0, final_len, p, 80)
    drum_trk.add(tick0, final_len, CRASH, 100)
    drum_trk.add(tick0, PPQ // 2, KICK, 110)
    return s


def prog_deg(text):
    """'I vi IV V' -> scale degrees 0-based."""
    table = {"i": 0, "ii": 1, "iii": 2, "iv": 3, "v": 4, "vi": 5, "vii": 6}
    return [table[t.lower().rstrip("7")] for t in text.split()]


SONGS = [
    # Title: heroic march, B-flat major
    dict(name="otokonoryugi.mid", tempo=124, root=58, scale="major", seed=501, range=(5, 14),
         lead=("Brass lead", 0, 56, 110), bass=(58, "march", 96),
         accomp=[("Brass", 2, 61, "fanfare", 58, 92, 50), ("Strings", 3, 48, "pad", 58, 80, 80),
                 ],
         motifs={"A": "march", "B": "march", "C": "march"},
         sections={"intro": (prog_deg("I IV V I"), False, "march", True),
                   "A": (prog_deg("I vi IV V I iii IV V"), True, "march", True),
                   "B": (prog_deg("vi IV I V vi IV ii V"), True, "march", True),
                   "C": (prog_deg("IV V iii vi ii V I V"), True, "march", True)},
         form=["intro", "A", "B", "A", "C", "A"]),
    # Stages 1 and 5: driving, E minor
    dict(name="Trial.mid", tempo=150, root=64, scale="minor", seed=502, range=(2, 11),
         lead=("Lead", 0, 81, 96), bass=(34, "eighths", 100),
         accomp=[("Power chords", 2, 30, "stabs", 52, 72, 40), ("Strings", 3, 49, "pad", 64, 80, 88)],
         motifs={"A": "drive", "B": "drive"},
         sections={"intro": (prog_deg("i VI VII i"), False, "rock", True),
                   "A": (prog_deg("i VI III VII i VI iv V"), True, "rock", True),
                   "B": (prog_deg("iv v VI VII iv v VI V"), True, "drive", True)},
         form=["intro", "A", "B", "A", "B", "A"]),
    # Stage 2: D dorian, steady and dark over the land
    dict(name="diver.mid", tempo=136, root=62, scale="dorian", seed=503, range=(1, 10),
         lead=("Sax", 0, 65, 96), bass=(38, "gallop", 100),
         accomp=[("Arp", 2, 81, "arp", 62, 60, 40), ("Pad", 3, 89, "pad", 62, 76, 88)],
         motifs={"A": "drive", "B": "calm"},
         sections={"intro": (prog_deg("i IV i IV"), False, "rock", True),
                   "A": (prog_deg("i IV i IV v IV i VII"), True, "rock", True),
                   "B": (prog_deg("III VII IV i III VII iv v"), True, "drive", True)},
         form=["intro", "A", "B", "A", "B", "A"]),
    # Stage 3: G harmonic minor, fast and restless in the clouds
    dict(name="Mad_Broker.mid", tempo=164, root=55, scale="harmonic", seed=504, range=(7, 16),
         lead=("Guitar", 0, 29, 92), bass=(33, "eighths", 100),
         accomp=[("Strings", 2, 48, "broken", 67, 70, 44), ("Brass", 3, 61, "stabs", 55, 70, 84)],
         motifs={"A": "drive", "B": "drive"},
         sections={"intro": (prog_deg("i V i V"), False, "drive", True),
                   "A": (prog_deg("i iv V i VI iv V V"), True, "rock", True),
                   "B": (prog_deg("VI VII i i iv V i V"), True, "drive", True)},
         form=["intro", "A", "B", "A", "B", "A", "B"]),
    # Boss battles: C minor, tense and heavy
    dict(name="bio-sunshine.mid", tempo=168, root=60, scale="harmonic", seed=505, range=(4, 13),
         lead=("Brass lead", 0, 61, 104), bass=(33, "gallop", 104),
         accomp=[("Strings", 2, 48, "arp", 48, 72, 40), ("Hits", 3, 55, "stabs", 60, 62, 88)],
         motifs={"A": "drive", "B": "march"},
         sections={"intro": (prog_deg("i i VI V"), False, "boss", True),
                   "A": (prog_deg("i VI iv V i VI ii V"), True, "boss", True),
                   "B": (prog_deg("iv iv i i VI VI V V"), True, "boss", True)},
         form=["intro", "A", "B", "A", "B", "A", "intro"]),
    # Ending and credits: F major, calm and reflective
    dict(name="Sunset_Sunflower.mid", tempo=84, root=65, scale="major", seed=506, range=(2, 11),
         lead=("Flute", 0, 73, 96), bass=(32, "sustain", 84),
         accomp=[("Piano", 2, 0, "broken", 53, 78, 50), ("Strings", 3, 48, "pad", 65, 72, 82)],
         motifs={"A": "calm", "B": "calm"},
         sections={"intro": (prog_deg("I IV I V"), False, "soft", True),
                   "A": (prog_deg("I V vi IV I V IV V"), True, "soft", True),
                   "B": (prog_deg("vi iii IV I ii V I V"), True, "soft", True)},
         form=["intro", "A", "B", "A"], final_len=4 * PPQ),
]

# Stage 4 (rendered to the MP3 by mp3.py): D minor, marching over the sea
STAGE4 = dict(name="stage4", tempo=144, root=62, scale="minor", seed=507, range=(2, 11),
              lead=("Lead", 0, 0, 100), bass=(0, "eighths", 100),
              accomp=[("Pad", 2, 0, "pad", 62, 70, 64), ("Arp", 3, 0, "arp", 74, 60, 64)],
              motifs={"A": "drive", "B": "march"},
              sections={"intro": (prog_deg("i VI VII i"), False, "drive", True),
                        "A": (prog_deg("i VI III VII i iv V i"), True, "rock", True),
                        "B": (prog_deg("VI VII i i iv V VI V"), True, "drive", True)},
              form=["intro", "A", "B", "A", "B", "A"])


# ---------------------------------------------------------------------------------------
# Standard MIDI File writer
# ---------------------------------------------------------------------------------------

def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track_chunk(events, end):
    """events: (tick, order, bytes); End of Track at tick `end`."""
    events = sorted(events, key=lambda e: (e[0], e[1]))
    data = bytearray()
    now = 0
    for tick, _, msg in events:
        data += vlq(tick - now) + msg
        now = tick
    data += vlq(end - now) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def meta_text(kind, text):
    b = text.encode("ascii")
    return bytes([0xFF, kind]) + vlq(len(b)) + b


def midi_bytes(song):
    end = song.end_tick()
    tempo_us = int(round(60_000_000 / song.tempo))
    conductor = [(0, 0, meta_text(0x03, song.name.rsplit(".", 1)[0])),
                 (0, 1, b"\xff\x58\x04\x04\x02\x18\x08"),
                 (0, 2, b"\xff\x51\x03" + tempo_us.to_bytes(3, "big"))]
    chunks = [track_chunk(conductor, end)]
    for t in song.tracks:
        ch = t.channel
        ev = [(0, 0, meta_text(0x03, t.name)),
              (0, 1, bytes([0xB0 | ch, 7, t.volume])),
              (0, 2, bytes([0xB0 | ch, 10, t.pan])),
              (0, 3, bytes([0xB0 | ch, 91, t.reverb]))]
        if ch != 9:
            ev.append((0, 4, bytes([0xC0 | ch, t.program])))
        for start, length, pitch, vel in t.notes:
            ev.append((start, 6, bytes([0x90 | ch, pitch, vel])))
            ev.append((start + length, 5, bytes([0x80 | ch, pitch, 0])))
        chunks.append(track_chunk(ev, end))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    return header + b"".join(chunks)


def write_music(out_dir):
    lengths = {}
    for spec in SONGS:
        song = compose(spec)
        (out_dir / spec["name"]).write_bytes(midi_bytes(song))
        lengths[spec["name"]] = song.seconds()
    return lengths
