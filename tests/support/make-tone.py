#!/usr/bin/env python3
"""Writes a test tone as a wave file.

make-tone.py PATH SECONDS [--rate HZ] [--channels N] [--format pcm8|pcm16|pcm24|float]
             [--claim-extra BYTES]

--claim-extra makes the header promise more sound data than the file holds,
as a file cut short by a failed copy does.
"""
import argparse
import math
import struct

parser = argparse.ArgumentParser()
parser.add_argument("path")
parser.add_argument("seconds", type=float)
parser.add_argument("--rate", type=int, default=44100)
parser.add_argument("--channels", type=int, default=2)
parser.add_argument("--format", default="pcm16", choices=["pcm8", "pcm16", "pcm24", "float"])
parser.add_argument("--claim-extra", type=int, default=0)
args = parser.parse_args()

width = {"pcm8": 1, "pcm16": 2, "pcm24": 3, "float": 4}[args.format]
frames = int(args.rate * args.seconds)
period = [math.sin(2 * math.pi * 440 * i / args.rate) * 0.4 for i in range(args.rate)]


def encode(value):
    if args.format == "pcm8":
        return struct.pack("<B", int(128 + value * 127))
    if args.format == "pcm16":
        return struct.pack("<h", int(value * 32767))
    if args.format == "pcm24":
        return struct.pack("<i", int(value * 8388607))[:3]
    return struct.pack("<f", value)


# One second of sound, repeated: large files are written quickly.
second = b"".join(encode(v) * args.channels for v in period)
data_size = frames * args.channels * width
tag = 3 if args.format == "float" else 1
with open(args.path, "wb") as out:
    out.write(b"RIFF" + struct.pack("<I", 36 + data_size + args.claim_extra) + b"WAVE")
    out.write(b"fmt " + struct.pack("<IHHIIHH", 16, tag, args.channels, args.rate,
                                      args.rate * args.channels * width, args.channels * width,
                                      width * 8))
    out.write(b"data" + struct.pack("<I", data_size + args.claim_extra))
    left = data_size
    while left > 0:
        chunk = second[:left]
        out.write(chunk)
        left -= len(chunk)
