#!/usr/bin/env python3
"""Writes a short test tone as a 16-bit stereo wave file: make-tone.py PATH SECONDS [HZ]."""
import math
import struct
import sys
import wave

path, seconds = sys.argv[1], float(sys.argv[2])
hz = float(sys.argv[3]) if len(sys.argv) > 3 else 440.0
rate = 44100
with wave.open(path, "wb") as out:
    out.setnchannels(2)
    out.setsampwidth(2)
    out.setframerate(rate)
    frames = bytearray()
    for i in range(int(rate * seconds)):
        sample = int(12000 * math.sin(2 * math.pi * hz * i / rate))
        frames += struct.pack("<hh", sample, sample)
    out.writeframes(bytes(frames))
