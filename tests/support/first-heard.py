#!/usr/bin/env python3
"""When a recording of the null sink first turns loud, and how loud its end is.

first-heard.py RECORDING FROM_BYTE SECONDS

Reads SECONDS of 16-bit stereo at 44.1 kHz (record_sink in pulse-server.sh)
from byte FROM_BYTE on, and prints two numbers: the seconds until the first
sample louder than 3000 ("never" if none), and the loudest sample of the last
half second. The test tones are at 0.4 of full scale, about 13000.
"""
import array
import sys

samples = array.array("h", open(sys.argv[1], "rb").read())
start = int(sys.argv[2]) // 2
per_second = 2 * 44100
piece = samples[start : start + int(float(sys.argv[3]) * per_second)]
first = next((i for i, s in enumerate(piece) if abs(s) > 3000), None)
tail = piece[-per_second // 2 :]
print("never" if first is None else round(first / per_second, 2), max(map(abs, tail), default=0))
