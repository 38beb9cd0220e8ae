#!/usr/bin/env python3
"""Turns the synthesizer's rendering into the game's music file.

make_loop.py RENDERED.f32 PERIOD_FRAMES OUT.wav

RENDERED.f32 is raw 32-bit little-endian float stereo at 44.1 kHz: one pass of the loop
followed by silence in which the last notes and the reverb die away. Everything past one period
is added onto the start, which is what a listener hears when the end wraps round to the start:
the file then loops without a click or a gap. The sum is scaled to a moderate loudness (RMS
-20 dBFS) and written as 16-bit PCM; the peak must then stay at or below -1 dBFS, or nothing is
written.

The arithmetic is plain Python on the same input, so the same rendering gives the same bytes.
"""
import array
import math
import sys
import wave

RATE = 44100
CHANNELS = 2
FULL_SCALE = 32768
TARGET_RMS_DB = -20.0
PEAK_LIMIT_DB = -1.0


def decibels(level):
    return 20 * math.log10(level) if level > 0 else float("-inf")


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: make_loop.py RENDERED.f32 PERIOD_FRAMES OUT.wav")
    rendered_path, period, out_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]

    rendered = array.array("f")
    with open(rendered_path, "rb") as f:
        rendered.frombytes(f.read())
    if sys.byteorder != "little":
        rendered.byteswap()
    samples = period * CHANNELS
    if len(rendered) < samples:
        raise SystemExit(f"the rendering has {len(rendered) // CHANNELS} frames, "
                         f"less than one period of {period}")

    loop = [float(v) for v in rendered[:samples]]
    for start in range(samples, len(rendered), samples):
        for i, v in enumerate(rendered[start:start + samples]):
            loop[i] += v

    rms = math.sqrt(math.fsum(v * v for v in loop) / len(loop))
    gain = 10 ** (TARGET_RMS_DB / 20) / rms
    pcm = array.array("h", (max(-FULL_SCALE, min(FULL_SCALE - 1, round(v * gain * FULL_SCALE)))
                            for v in loop))
    peak = max(abs(v) for v in pcm) / FULL_SCALE
    if decibels(peak) > PEAK_LIMIT_DB:
        raise SystemExit(f"the peak would be {decibels(peak):.2f} dBFS, above {PEAK_LIMIT_DB}")
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(out_path, "wb") as out:
        out.setnchannels(CHANNELS)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())
    final_rms = math.sqrt(math.fsum((v / FULL_SCALE) ** 2 for v in pcm) / len(pcm))
    print(f"{out_path}: {period / RATE:.3f} s, peak {decibels(peak):.2f} dBFS, "
          f"RMS {decibels(final_rms):.2f} dBFS, {len(rendered) // CHANNELS - period} frames "
          "folded onto the start")


if __name__ == "__main__":
    main()
