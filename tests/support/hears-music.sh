#!/usr/bin/env bash
# Records what the null sink "nul" (with-pulse.sh) plays and exits 0 once it is the music of the
# given wave file: a tenth of a second of the recording, found sample for sample, frame for
# frame, in the file's sound (or across its wrap, as the music loops). Silent tenths are passed
# over, so a quiet stretch can never pass for the music. Listens to five seconds of the sink's
# sound (for ten at most, as the recorder may start late), trying each tenth in turn: on a busy
# machine Wine's sound may start a second or more late, or drop a moment of sound, and one whole
# tenth from the file proves the file is what plays.
# A file with a plain 44-byte header, 16-bit stereo at 44100 Hz, as the game's muzika.wav is.
# On failure it says what it heard, and keeps the recording as KEEP (raw, as record_sink writes).
# Usage: hears-music.sh MUSIC.wav [KEEP]
set -euo pipefail
# shellcheck source=tests/support/pulse-server.sh
source "$(dirname "$0")/pulse-server.sh"
music=$1 keep=${2:-}
heard=$(mktemp /tmp/mirelunda-heard.XXXXXX)
recorder=''
trap '[[ -z $recorder ]] || kill "$recorder" 2>/dev/null; rm -f "$heard"' EXIT

record_sink "$heard" &
recorder=$!

# Reads the file once, and each tenth of the growing recording once, as it comes; prints what
# was heard when the music was not.
what=$(
  python3 - "$heard" "$music" <<'PY'
import array
import sys
import time

tenth = 17640  # bytes: 4410 frames of two 16-bit samples
music = open(sys.argv[2], "rb").read()[44:]
music += music[:tenth]


def in_music(piece):
    """Found at the start of a frame: a copy one sample off would have its channels swapped."""
    at = music.find(piece)
    while at >= 0 and at % 4:
        at = music.find(piece, at + 1)
    return at >= 0


def loud(piece):
    return max(map(abs, array.array("h", piece))) > 300


pieces = loud_pieces = 0
unread = b""
deadline = time.monotonic() + 10
with open(sys.argv[1], "rb") as heard:
    while pieces < 50 and time.monotonic() < deadline:
        unread += heard.read()
        while len(unread) >= tenth:
            piece, unread = unread[:tenth], unread[tenth:]
            pieces += 1
            if loud(piece):
                loud_pieces += 1
                if in_music(piece):
                    sys.exit(0)
        time.sleep(0.05)
print(f"{pieces * tenth + len(unread)} bytes heard, {loud_pieces} of its {pieces} tenths of a second loud")
sys.exit(1)
PY
) && exit 0
[[ -z $keep ]] || cp "$heard" "$keep"
echo "$what, none of them the music of $music${keep:+; the recording: $keep}" >&2
exit 1
