#!/usr/bin/env python3
"""Writes reminder.wav: a short two-note chime (E6 then B5), mono, 16-bit, 8 kHz.

Each note is a sine with a quieter octave partial and a soft bell-like decay, so it is
audible without being harsh. Run it from this folder to regenerate the file:

    python3 make_reminder_wav.py
"""

import math
import struct
import wave

RATE = 8000
LENGTH = 0.7  # seconds


def note(frequency, start, t):
    if t < start:
        return 0.0
    age = t - start
    attack = min(1.0, age / 0.004)
    decay = math.exp(-age * 6.5)
    tone = math.sin(2 * math.pi * frequency * age) + 0.3 * math.sin(2 * math.pi * 2 * frequency * age) * math.exp(-age * 9)
    return attack * decay * tone


def main():
    frames = bytearray()
    count = int(RATE * LENGTH)
    for i in range(count):
        t = i / RATE
        value = 0.45 * note(1318.5, 0.0, t) + 0.45 * note(987.8, 0.18, t)
        fade = min(1.0, (count - i) / (0.05 * RATE))
        sample = max(-1.0, min(1.0, value * fade))
        frames += struct.pack("<h", int(sample * 32000))
    with wave.open("reminder.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
