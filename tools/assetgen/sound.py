"""Sound effects and the background music, synthesised with numpy.

Each sound is computed as floating-point samples, written as 16-bit WAV to
a temporary folder and encoded: effects with oggenc (Ogg Vorbis, fixed
stream serial so the file is the same every run), the music with lame
(MP3, whose LAME header records the encoder delay and padding so that a
gapless decoder loops it without a gap).

The music is rendered into a circular buffer exactly 16 bars long: a note
that rings past the end of the loop continues at its start, so the last
sample flows into the first one and the loop has no click. The last beat of
the loop is also a break (every part rests), so even a player that does not
trim the MP3 encoder's delay loops it through near silence, without a click.
"""

import os
import subprocess
import tempfile
import wave
import zlib
from multiprocessing import Pool

import numpy as np

RATE = 44100

# --- Building blocks ------------------------------------------------------------


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def tone(freq, seconds, harmonics=((1, 1.0),), phase=0.0):
    """A sum of sine partials; freq may be an array (a glide)."""
    t = t_axis(seconds)
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), t.shape)
    ph = 2 * np.pi * np.cumsum(f) / RATE + phase
    out = np.zeros_like(t)
    for n, a in harmonics:
        out += a * np.sin(n * ph)
    return out


def glide(f0, f1, seconds, curve=1.0):
    t = t_axis(seconds)
    x = (t / max(seconds, 1e-9)) ** curve
    return f0 * (f1 / f0) ** x


def env(n, attack=0.002, decay=None, release=0.01, hold=None):
    """Attack ramp, exponential decay (time constant `decay`), release ramp at the end."""
    t = np.arange(n) / RATE
    e = np.ones(n)
    a = max(1, int(attack * RATE))
    e[:a] = np.linspace(0, 1, a)
    if decay:
        start = a + (int(hold * RATE) if hold else 0)
        e[start:] *= np.exp(-(t[start:] - t[min(start, n - 1)]) / decay)
    r = max(1, int(release * RATE))
    e[-r:] *= np.linspace(1, 0, r)
    return e


def noise(seconds, seed):
    return np.random.RandomState(seed).uniform(-1, 1, int(seconds * RATE))


def one_pole_lowpass(x, cutoff):
    """A gentle low-pass (cutoff in Hz, scalar or per-sample array)."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - one_pole_lowpass(x, cutoff)


def place(buf, start, sig, gain=1.0):
    """Adds sig into buf from sample `start`, wrapping around the end (a loop)."""
    n = len(buf)
    start %= n
    end = start + len(sig)
    if end <= n:
        buf[start:end] += gain * sig
    else:
        first = n - start
        buf[start:] += gain * sig[:first]
        rest = sig[first:]
        while len(rest):
            take = min(len(rest), n)
            buf[:take] += gain * rest[:take]
            rest = rest[take:]


def rms_db(x):
    """Loudness as the RMS level in dB below full scale, over every sample of every channel."""
    return 20 * np.log10(np.sqrt(np.mean(np.square(x))) or 1e-9)


def level(x, rms_target_db, peak_limit_db):
    """Scales x to an RMS level of rms_target_db. Refuses a sound whose peaks would then pass
    peak_limit_db: it must be made less spiky, not clipped."""
    y = x * 10 ** ((rms_target_db - rms_db(x)) / 20.0)
    peak_db = 20 * np.log10(np.max(np.abs(y)) or 1e-9)
    if peak_db > peak_limit_db:
        raise SystemExit("a sound peaks at %.1f dB at an RMS of %.1f dB" % (peak_db, rms_target_db))
    return y


def fade_edges(x, ms_in=1.0, ms_out=8.0):
    """Short fades so a one-shot effect starts and ends on silence."""
    x = x.copy()
    a, b = int(ms_in * RATE / 1000), int(ms_out * RATE / 1000)
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


# --- Effects ----------------------------------------------------------------------


def click():
    """Menu click: a short bright blip."""
    d = 0.09
    s = tone(glide(1700, 1150, d, 0.6), d, ((1, 1.0), (2, 0.25), (3, 0.08)))
    s *= env(len(s), 0.001, 0.018, 0.01)
    s += 0.4 * highpass(noise(d, 1), 3000) * env(len(s), 0.0005, 0.004, 0.01)
    return fade_edges(s)


def alarm():
    """Caught in a trap: a two-tone siren, three up-down cycles."""
    d = 1.5
    t = t_axis(d)
    step = (np.floor(t / 0.25) % 2)
    f = np.where(step == 0, 940.0, 700.0)
    f = one_pole_lowpass(f, 60.0)  # round the pitch steps
    f *= 1 + 0.01 * np.sin(2 * np.pi * 7 * t)
    s = tone(f, d, ((1, 1.0), (3, 0.33), (5, 0.18), (7, 0.1)))
    s = one_pole_lowpass(s, 5000)
    s *= env(len(s), 0.01, None, 0.2)
    return fade_edges(s)


def breaker():
    """The breaker: a mechanical clack, a thump and the hum of power dying."""
    d = 0.7
    n = int(d * RATE)
    s = np.zeros(n)
    clack = highpass(noise(0.012, 2), 1800) * env(int(0.012 * RATE), 0.0005, 0.003, 0.002)
    place(s, 0, clack, 0.9)
    place(s, int(0.028 * RATE), highpass(noise(0.01, 3), 1200) * env(int(0.01 * RATE), 0.0005, 0.003, 0.002), 0.6)
    thump_d = 0.25
    thump = tone(glide(130, 45, thump_d, 0.5), thump_d) * env(int(thump_d * RATE), 0.001, 0.07, 0.02)
    place(s, int(0.02 * RATE), thump, 1.0)
    hum_d = 0.6
    hum = tone(glide(180, 50, hum_d, 0.8), hum_d, ((1, 1.0), (2, 0.5), (3, 0.25)))
    hum *= env(len(hum), 0.02, 0.2, 0.05)
    place(s, int(0.06 * RATE), one_pole_lowpass(hum, 900), 0.35)
    return fade_edges(s)


def coin():
    """A jewel taken: two quick rising notes with a shimmer."""
    d1, d2 = 0.07, 0.4
    a = tone(987.77, d1, ((1, 1.0), (3, 0.3), (5, 0.12))) * env(int(d1 * RATE), 0.002, None, 0.004)
    b = tone(1318.51, d2, ((1, 1.0), (3, 0.3), (5, 0.12), (2.01, 0.15)))
    b *= env(int(d2 * RATE), 0.002, 0.12, 0.05)
    s = np.zeros(int((d1 + d2) * RATE))
    place(s, 0, a)
    place(s, int(d1 * RATE), b)
    return fade_edges(one_pole_lowpass(s, 7000))


def door():
    """A room opens: the latch clicks and the door swings open with a whoosh."""
    d = 0.75
    n = int(d * RATE)
    s = np.zeros(n)
    latch = highpass(noise(0.015, 4), 1500) * env(int(0.015 * RATE), 0.0005, 0.004, 0.003)
    place(s, 0, latch, 0.8)
    knock = tone(glide(220, 140, 0.12), 0.12, ((1, 1.0), (2, 0.4))) * env(int(0.12 * RATE), 0.001, 0.03, 0.02)
    place(s, int(0.01 * RATE), knock, 0.6)
    wd = 0.65
    whoosh = noise(wd, 5)
    sweep = np.concatenate([np.linspace(300, 2600, int(wd * RATE * 0.6)),
                            np.linspace(2600, 800, int(wd * RATE) - int(wd * RATE * 0.6))])
    whoosh = one_pole_lowpass(one_pole_lowpass(whoosh, sweep), sweep) - one_pole_lowpass(whoosh, 200)
    we = np.sin(np.linspace(0, np.pi, len(whoosh))) ** 1.5
    place(s, int(0.05 * RATE), whoosh * we, 0.9)
    return fade_edges(s)


def miss():
    """A miss: a soft falling 'bwomp'."""
    d = 0.32
    t = t_axis(d)
    f = glide(420, 170, d, 0.8) * (1 + 0.03 * np.sin(2 * np.pi * 18 * t))
    s = tone(f, d, ((1, 1.0), (3, -0.11), (5, 0.04)))  # a triangle-like wave
    s *= env(len(s), 0.004, 0.14, 0.04)
    return fade_edges(one_pole_lowpass(s, 2500))


# --- Music ------------------------------------------------------------------------

BPM = 120.0
BEAT = 60.0 / BPM
BARS = 16
NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
        "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def hz(name):
    """'A4' -> 440.0; accidentals as in 'C#5' or 'Bb3'."""
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + NOTE[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12.0)


# One chord per bar: (bass root, chord tones for the pad).
CHORDS = [
    ("D2", ["D3", "F3", "A3"]), ("D2", ["D3", "F3", "A3"]), ("Bb1", ["D3", "F3", "Bb3"]), ("A1", ["C#3", "E3", "A3"]),
    ("D2", ["D3", "F3", "A3"]), ("D2", ["D3", "F3", "A3"]), ("Bb1", ["D3", "F3", "Bb3"]), ("A1", ["C#3", "E3", "A3"]),
    ("G1", ["D3", "G3", "Bb3"]), ("G1", ["D3", "G3", "Bb3"]), ("D2", ["D3", "F3", "A3"]), ("D2", ["D3", "F3", "A3"]),
    ("Bb1", ["D3", "F3", "Bb3"]), ("C2", ["C3", "E3", "G3"]), ("A1", ["C#3", "E3", "A3"]), ("A1", ["C#3", "E3", "G3"]),
]

# Melody in eighth notes, eight per bar; None is a rest.
_ = None
MELODY = [
    ["D5", _, "F5", _, "A5", "G#5", "A5", _], ["F5", _, "E5", _, "D5", _, _, _],
    ["D5", _, "F5", _, "Bb5", "A5", "Bb5", _], ["A5", _, "G5", _, "E5", "C#5", _, _],
    ["D5", _, "F5", _, "A5", "G#5", "A5", _], ["D6", _, "C6", _, "A5", _, _, _],
    ["Bb5", _, "A5", _, "F5", "D5", "F5", _], ["E5", _, "C#5", _, "A4", _, _, _],
    ["G5", _, "Bb5", _, "D6", _, "C6", "Bb5"], ["A5", _, "G5", _, "F5", _, _, _],
    ["F5", _, "A5", _, "D6", _, "C6", _], ["A5", _, "F5", _, "D5", _, _, _],
    ["D5", _, "F5", _, "Bb5", _, "A5", "G5"], ["E5", _, "G5", _, "C6", _, "Bb5", "A5"],
    ["A5", _, _, _, "G5", "F5", "E5", _], ["C#5", _, "E5", _, "A5", _, _, _],
]

# Beats played in each bar: the last bar stops after three beats (the break).
BEATS_PLAYED = [4] * (BARS - 1) + [3]


def _pluck_bass(freq, seconds):
    s = tone(freq, seconds, ((1, 1.0), (2, 0.45), (3, 0.18), (4, 0.06)))
    return one_pole_lowpass(s * env(len(s), 0.004, 0.28, 0.06), 1400)


def _vibes(freq, seconds):
    t = t_axis(seconds)
    s = tone(freq, seconds, ((1, 1.0), (4.0, 0.18), (10.0, 0.03)))
    s *= env(len(s), 0.002, 0.45, 0.08) * (1 + 0.18 * np.sin(2 * np.pi * 5.5 * t))
    return s


def _pad(freqs, seconds, detune):
    s = np.zeros(int(seconds * RATE))
    for f in freqs:
        s += tone(f * detune, seconds, ((1, 1.0), (2, 0.35), (3, 0.16), (4, 0.08)))
    n = len(s)
    e = np.minimum(1, np.minimum(np.arange(n) / (0.35 * RATE), (n - np.arange(n)) / (0.5 * RATE)))
    return s * e / len(freqs)


def _kick():
    d = 0.3
    s = tone(glide(140, 42, d, 0.35), d) * env(int(d * RATE), 0.001, 0.11, 0.03)
    return s


def _brush(seed):
    d = 0.16
    s = noise(d, seed)
    s = one_pole_lowpass(highpass(s, 900), 6000) * env(int(d * RATE), 0.003, 0.05, 0.02)
    return s


def _hat(seed):
    d = 0.05
    return highpass(highpass(noise(d, seed), 6000), 6000) * env(int(d * RATE), 0.0005, 0.012, 0.01)


def music():
    """Sixteen bars of a sneaking tune in D minor at 120 beats a minute, stereo."""
    n = int(round(BARS * 4 * BEAT * RATE))
    left, right = np.zeros(n), np.zeros(n)
    beat = BEAT * RATE
    kick, brushes, hats = _kick(), [_brush(10 + i) for i in range(4)], [_hat(20 + i) for i in range(8)]
    bass_cache, vibe_cache = {}, {}
    for bar, (root, pad) in enumerate(CHORDS):
        b0 = bar * 4 * beat
        played = BEATS_PLAYED[bar]
        # Pad: one chord per bar, slightly detuned between the ears; it fades
        # out by the end of the bar when the bar has a break.
        pad_len = 4 * BEAT + 0.5 if played == 4 else played * BEAT + 0.4
        freqs = [hz(p) for p in pad]
        place(left, int(b0), _pad(freqs, pad_len, 0.998), 0.16)
        place(right, int(b0), _pad(freqs, pad_len, 1.002), 0.16)
        # Bass: root, fifth, octave, and a walk towards the next bar's root.
        r = hz(root)
        nxt = hz(CHORDS[(bar + 1) % BARS][0])
        walk = [r, r * 1.4983, r * 2, nxt * 1.0595 if nxt * 1.0595 < r * 2.2 else nxt / 1.0595]
        for k, f in enumerate(walk[:played]):
            key = round(f, 3)
            if key not in bass_cache:
                bass_cache[key] = _pluck_bass(f, BEAT * 0.95)
            sig = bass_cache[key]
            place(left, int(b0 + k * beat), sig, 0.5)
            place(right, int(b0 + k * beat), sig, 0.5)
        # Drums: kick on 1 and 3, brush on 2 and 4, hats on the eighths (swung).
        for k in (0, 2):
            place(left, int(b0 + k * beat), kick, 0.55)
            place(right, int(b0 + k * beat), kick, 0.55)
        for k in (1, 3):
            if k >= played:
                continue
            sig = brushes[(bar + k) % 4]
            place(left, int(b0 + k * beat), sig, 0.16)
            place(right, int(b0 + k * beat), sig, 0.2)
        for e in range(2 * played):
            off = e * beat / 2 + (beat * 0.08 if e % 2 else 0)
            sig = hats[(bar * 8 + e) % 8]
            place(left, int(b0 + off), sig, 0.05 if e % 2 else 0.08)
            place(right, int(b0 + off), sig, 0.08 if e % 2 else 0.12)
        # Melody.
        for e, name in enumerate(MELODY[bar]):
            if name is None:
                continue
            off = e * beat / 2 + (beat * 0.08 if e % 2 else 0)
            if name not in vibe_cache:
                vibe_cache[name] = _vibes(hz(name), BEAT * 1.6)
            sig = vibe_cache[name]
            place(left, int(b0 + off), sig, 0.26)
            place(right, int(b0 + off), sig, 0.19)
    return np.stack([left, right], axis=1)


# --- Files ------------------------------------------------------------------------

# (path, maker); .ogg effects are mono, the .mp3 music is stereo.
SOUNDS = [
    ("sound/cursor33.ogg", click),
    ("sound/alarm01.ogg", alarm),
    ("sound/on10.ogg", breaker),
    ("sound/coin06.ogg", coin),
    ("sound/open51.ogg", door),
    ("sound/fm015_a.ogg", miss),
    ("sound/tq58_ys022.mp3", music),
]

# Every sound, effects and music alike, is set to one RMS level, so that no cue is much louder than
# another or than the music (the trap alarm was six times the music's RMS when effects were set by
# their peaks). --check measures the encoded files against it.
RMS_TARGET_DB = -20.0
RMS_TOLERANCE_DB = 2.0
PEAK_LIMIT_DB = -1.0


def write_wav(path, samples):
    data = np.clip(np.round(samples * 32767), -32768, 32767).astype("<i2")
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def encode(wav, target):
    if target.endswith(".ogg"):
        serial = zlib.crc32(os.path.basename(target).encode("ascii")) & 0x7FFFFFFF
        subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", str(serial), "-o", target, wav], check=True)
    elif target.endswith(".mp3"):
        subprocess.run(["lame", "--quiet", "--resample", "44.1", "-b", "96", "-q", "2", "--noreplaygain", wav, target], check=True)
    else:
        raise ValueError(target)


def _make(job):
    index, out, tmp = job
    path, maker = SOUNDS[index]
    samples = level(maker(), RMS_TARGET_DB, PEAK_LIMIT_DB)
    wav = os.path.join(tmp, os.path.basename(path) + ".wav")
    write_wav(wav, samples)
    target = os.path.join(out, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    encode(wav, target)
    return path


def write_all(out, jobs=1):
    with tempfile.TemporaryDirectory() as tmp:
        work = [(i, out, tmp) for i in range(len(SOUNDS))]
        with Pool(jobs) as pool:
            return list(pool.imap(_make, work))


def measured_rms_db(path):
    """The RMS level of an encoded file as sox decodes it, or None without sox."""
    try:
        run = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    for line in run.stderr.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    return None


def loudness_problem(path):
    """Text naming how far an encoded sound is from the common loudness, or None when it is near."""
    rms = measured_rms_db(path)
    if rms is None or abs(rms - RMS_TARGET_DB) <= RMS_TOLERANCE_DB:
        return None
    return "RMS %.1f dB, %.1f dB from the common %.1f dB" % (rms, rms - RMS_TARGET_DB, RMS_TARGET_DB)
