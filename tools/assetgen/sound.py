"""Sound synthesis for effects and music, and the MP3 encoding of the results through `lame`.

Voices are plain additive tones with soft envelopes; everything is computed with numpy at RATE samples per
second, mono. Encodes are cached by the hash of the PCM data, so an unchanged sound is never encoded twice.
"""

import hashlib
import io
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def silence(seconds):
    return np.zeros(int(round(seconds * RATE)))


def note_freq(midi):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(n, attack=0.005, decay=0.3, sustain=0.0, release=0.05):
    """Attack-decay(-sustain)-release gain curve of n samples; times in seconds."""
    t = np.arange(n) / RATE
    env = np.clip(t / max(attack, 1e-4), 0, 1)
    if sustain:
        env = env * (sustain + (1 - sustain) * np.exp(-np.maximum(t - attack, 0) / max(decay, 1e-4)))
    else:
        env = env * np.exp(-np.maximum(t - attack, 0) / max(decay, 1e-4))
    rel = int(release * RATE)
    if rel and rel < n:
        env[-rel:] *= np.linspace(1, 0, rel)
    return env


def tone(freq, seconds, partials=((1, 1.0), (2, 0.25), (3, 0.08)), glide=0.0, **env):
    """A tone of `freq` Hz gliding by `glide` octaves over its length, with harmonic partials (multiple, gain)."""
    n = int(round(seconds * RATE))
    t = np.arange(n) / RATE
    f = freq * 2 ** (glide * t / max(seconds, 1e-6))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = sum(g * np.sin(k * phase) for k, g in partials)
    return out * envelope(n, **env)


def noise(seconds, seed, lowpass=0.2):
    """Deterministic soft noise (a seeded random walk through a one-pole low-pass)."""
    rng = np.random.default_rng(seed)
    white = rng.uniform(-1, 1, int(round(seconds * RATE)))
    out = np.empty_like(white)
    acc = 0.0
    for i, v in enumerate(white):
        acc += lowpass * (v - acc)
        out[i] = acc
    return out / max(1e-9, np.max(np.abs(out)))


def mix(length_s, events):
    """Sums [(start seconds, samples), ...] into one buffer of length_s seconds (extended if needed)."""
    n = int(round(length_s * RATE))
    end = max([n] + [int(round(s * RATE)) + len(x) for s, x in events])
    out = np.zeros(end)
    for start, x in events:
        i = int(round(start * RATE))
        out[i:i + len(x)] += x
    return out


def mix_loop(length_s, events):
    """Like mix, but the buffer is circular: tails past the end wrap to the start, so the loop is seamless."""
    n = int(round(length_s * RATE))
    out = np.zeros(n)
    for start, x in events:
        i = int(round(start * RATE)) % n
        idx = (np.arange(len(x)) + i) % n
        np.add.at(out, idx, x)
    return out


def normalise(x, peak=0.7):
    m = np.max(np.abs(x)) if len(x) else 0
    return x * (peak / m) if m > 0 else x


def wav_bytes(samples):
    """16-bit mono WAV of float samples in [-1, 1], with a 3 ms fade at both ends against clicks."""
    x = np.clip(np.asarray(samples, dtype=float), -1, 1).copy()
    fade = min(len(x) // 2, int(0.003 * RATE))
    if fade:
        x[:fade] *= np.linspace(0, 1, fade)
        x[-fade:] *= np.linspace(1, 0, fade)
    pcm = (x * 32767).astype("<i2").tobytes()
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return out.getvalue()


def encode_mp3(wav, cache_dir, bitrate=96, loop=False):
    """MP3 bytes of a WAV through `lame`, cached in cache_dir by the hash of the input and the settings."""
    key = hashlib.sha256(wav + f"{bitrate}:{loop}".encode()).hexdigest()
    cached = os.path.join(cache_dir, key + ".mp3") if cache_dir else None
    if cached and os.path.exists(cached):
        with open(cached, "rb") as f:
            return f.read()
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav)
        args = ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "--cbr"]
        subprocess.run(args + [src, dst], check=True)
        with open(dst, "rb") as f:
            data = f.read()
    if cached:
        os.makedirs(cache_dir, exist_ok=True)
        tmp_path = f"{cached}.{os.getpid()}.tmp"
        with open(tmp_path, "wb") as f:
            f.write(data)
        os.replace(tmp_path, cached)
    return data
