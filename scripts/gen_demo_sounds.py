#!/usr/bin/env python3
"""Writes the demo scene's sounds into resources/Audio/Demo/: simple synthesised tones, so the
demo has audio without any downloaded asset. Re-running it rewrites the same bytes."""
import math
import struct
import wave
from pathlib import Path

RATE = 16000
OUT = Path(__file__).resolve().parent.parent / "resources" / "Audio" / "Demo"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def tone(freq, seconds, volume=0.3, attack=0.01, release=0.05):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack, (seconds - t) / release) if release > 0 else min(1.0, t / attack)
        # A soft organ: the fundamental with a little octave and fifth above it.
        s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t) + 0.15 * math.sin(6 * math.pi * freq * t)
        out.append(volume * max(0.0, env) * s / 1.45)
    return out


def music():
    # Four bars of a C-major tune at 120 bpm; it loops without a gap.
    notes = [60, 64, 67, 72, 67, 64, 60, 64, 65, 69, 72, 69, 67, 64, 62, 59]
    out = []
    for n in notes:
        out += tone(440 * 2 ** ((n - 69) / 12), 0.25, volume=0.25, attack=0.01, release=0.08)
    return out


def click():
    # A short rising blip.
    n = int(0.12 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        freq = 900 + 2500 * t
        out.append(0.4 * math.sin(2 * math.pi * freq * t) * (1 - t / 0.12) ** 2)
    return out


if __name__ == "__main__":
    write("music", music())
    write("click", click())
    print(f"wrote {OUT}/music.wav and {OUT}/click.wav")
