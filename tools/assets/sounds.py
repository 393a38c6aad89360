"""The 8 WAV effects of Data/: 16-bit mono PCM at 44.1 kHz, synthesised with numpy.

Relative loudness is set here (the game plays every effect at full volume): hits are
quiet, explosions loud. Each effect is trimmed so that it ends without trailing silence.
"""
import wave

import numpy as np

RATE = 44100
SEED = 1944


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def onepole(x, cutoff):
    """One-pole low-pass with a fixed or per-sample cutoff in Hz."""
    cutoff = np.broadcast_to(np.asarray(cutoff, float), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def bandpass(x, low, high):
    return onepole(x, high) - onepole(x, low)


def sweep(f0, f1, n, curve=1.0):
    """Phase of a tone sweeping from f0 to f1 Hz over n samples."""
    k = np.linspace(0, 1, n) ** curve
    f = f0 + (f1 - f0) * k
    return 2 * np.pi * np.cumsum(f) / RATE


def env(n, attack, tau):
    t = np.arange(n) / RATE
    e = np.exp(-t / tau)
    a = int(attack * RATE)
    if a > 0:
        e[:a] *= np.linspace(0, 1, a)
    return e


def finish(x, peak):
    """Normalise to peak, trim the quiet tail and fade the last 5 ms."""
    x = x / max(1e-9, np.abs(x).max()) * peak
    win = int(0.01 * RATE)
    rms = np.sqrt(np.convolve(x * x, np.ones(win) / win, mode="same"))
    loud = np.nonzero(rms > peak * 0.015)[0]
    x = x[: loud[-1] + 1]
    fade = min(len(x), int(0.005 * RATE))
    x[-fade:] *= np.linspace(1, 0, fade)
    return x


def explosion(r, seconds, tau, cut0, cut1, thump_hz, crackle):
    n = int(seconds * RATE)
    noise = r.standard_normal(n)
    cut = cut1 + (cut0 - cut1) * np.exp(-np.arange(n) / RATE / (tau * 0.6))
    body = onepole(onepole(noise, cut), cut) * env(n, 0.004, tau)
    boom = np.sin(sweep(thump_hz, thump_hz * 0.4, n, 0.5)) * env(n, 0.002, tau * 0.6)
    x = body / np.abs(body).max() + 0.8 * boom
    if crackle:
        pops = (r.random(n) < crackle * np.exp(-np.arange(n) / RATE / (tau * 1.5))).astype(float)
        x += 0.5 * onepole(pops * r.standard_normal(n), 3000)
    return x


def fx_crash(r):
    """tm2r_crash28r: armoured hit, a short metallic clank."""
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    x = np.zeros(n)
    for f, d, a in ((1234, 0.05, 1.0), (1877, 0.04, 0.8), (2641, 0.035, 0.6), (3490, 0.025, 0.5), (5120, 0.015, 0.4)):
        x += a * np.sin(2 * np.pi * f * t + r.uniform(0, 6)) * np.exp(-t / d)
    click = r.standard_normal(n) * np.exp(-t / 0.006)
    x += 1.2 * (click - onepole(click, 1500))
    return finish(x, 0.42)


def fx_bom34(r):
    """tm2r_bom34: enemy destroyed, a punchy medium explosion."""
    return finish(explosion(r, 1.0, 0.24, 3500, 250, 110, 0.002), 0.80)


def fx_carstop(r):
    """CarStopB@11: tyre squeal, a noisy screech falling in pitch."""
    n = int(0.6 * RATE)
    t = np.arange(n) / RATE
    jitter = onepole(r.standard_normal(n), 30) * 40
    ph = sweep(1900, 1350, n) + 2 * np.pi * np.cumsum(jitter) / RATE
    tone = np.sin(ph) + 0.35 * np.sin(2 * ph) + 0.15 * np.sin(3 * ph + 1)
    hiss = bandpass(r.standard_normal(n), 1200, 4500)
    e = np.minimum(1, t / 0.02) * np.minimum(1, (0.6 - t) / 0.15)
    x = (tone * (0.7 + 0.3 * np.sin(2 * np.pi * 23 * t)) + 1.5 * hiss) * e
    return finish(x, 0.50)


def fx_gun(r):
    """tm2_gun000: rocket launch, a thump and a rising then fading whoosh."""
    n = int(0.7 * RATE)
    t = np.arange(n) / RATE
    thump = np.sin(sweep(140, 45, n, 0.4)) * np.exp(-t / 0.05)
    cut = 600 + 5000 * np.exp(-((t - 0.1) / 0.12) ** 2)
    noise = r.standard_normal(n)
    whoosh = (onepole(noise, cut) - onepole(noise, 300)) * env(n, 0.03, 0.26)
    x = 1.2 * thump + whoosh / np.abs(whoosh).max()
    return finish(x, 0.66)


def fx_power(r):
    """power26: extra life, a rising chime ending on a bright chord."""
    notes = [72, 76, 79, 84, 88, 91]
    n = int(1.15 * RATE)
    x = np.zeros(n)
    for i, m in enumerate(notes):
        start = int(i * 0.075 * RATE)
        length = n - start
        tt = np.arange(length) / RATE
        f = 440 * 2 ** ((m - 69) / 12)
        tone = np.sin(2 * np.pi * f * tt) + 0.3 * np.sin(2 * np.pi * 3 * f * tt) + 0.12 * np.sin(2 * np.pi * 5 * f * tt)
        tone += 0.25 * np.sin(2 * np.pi * 2.0 * f * tt + 0.5 * np.sin(2 * np.pi * 6 * tt))
        tau = 0.12 if i < len(notes) - 3 else 0.45
        x[start:] += tone * env(length, 0.004, tau) * (0.8 if i < 3 else 1.0)
    return finish(x, 0.58)


def fx_bom31(r):
    """tm2r_bom31_b: the player shot down, a heavy explosion."""
    x = explosion(r, 1.7, 0.38, 4000, 160, 80, 0.004)
    return finish(x, 0.92)


def fx_bom16(r):
    """bom16: boss destroyed, three blasts over a long rumble."""
    n = int(2.8 * RATE)
    x = np.zeros(n)
    for start, gain in ((0.0, 1.0), (0.35, 0.8), (0.8, 0.9)):
        s = int(start * RATE)
        e = explosion(r, 2.8 - start, 0.45, 3500, 120, 70, 0.003)
        e = e[: n - s]
        x[s:s + len(e)] += gain * e
    rumble = onepole(onepole(r.standard_normal(n), 90), 90)
    x += 0.9 * rumble / np.abs(rumble).max() * env(n, 0.1, 1.0)
    return finish(x, 0.95)


def fx_mecha(r):
    """mecha00: machinery, a motor spinning up with clanks and a servo whine."""
    n = int(1.6 * RATE)
    t = np.arange(n) / RATE
    ph = sweep(45, 95, n, 0.7)
    saw = sum(np.sin(k * ph) / k for k in range(1, 12))
    motor = onepole(saw, 900)
    whine = 0.25 * np.sin(sweep(380, 760, n, 0.8))
    clanks = np.zeros(n)
    for k, start in enumerate(np.arange(0.05, 1.45, 0.16)):
        s = int(start * RATE)
        length = int(0.08 * RATE)
        tt = np.arange(length) / RATE
        f = 820 + 90 * (k % 3)
        clanks[s:s + length] += (np.sin(2 * np.pi * f * tt) + 0.6 * np.sin(2 * np.pi * 2.7 * f * tt)) * np.exp(-tt / 0.015)
    e = np.minimum(1, t / 0.08) * np.minimum(1, (1.6 - t) / 0.25)
    x = (motor / np.abs(motor).max() + whine + 0.7 * clanks) * e
    return finish(x, 0.62)


EFFECTS = [
    ("tm2r_crash28r.wav", fx_crash),
    ("tm2r_bom34.wav", fx_bom34),
    ("CarStopB@11.wav", fx_carstop),
    ("tm2_gun000.wav", fx_gun),
    ("power26.wav", fx_power),
    ("tm2r_bom31_b.wav", fx_bom31),
    ("bom16.wav", fx_bom16),
    ("mecha00.wav", fx_mecha),
]


def write_wav(path, samples, rate=RATE, channels=1):
    pcm = np.clip(np.rint(samples * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def write_sounds(out_dir):
    for i, (name, build) in enumerate(EFFECTS):
        write_wav(out_dir / name, build(np.random.default_rng(SEED * 100 + i)))
