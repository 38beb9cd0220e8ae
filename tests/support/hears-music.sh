#!/usr/bin/env bash
# Records what the null sink "nul" (with-pulse.sh) plays and exits 0 once it is the music of the
# given wave file: a tenth of a second of the recording, found sample for sample, frame for
# frame, in the file's sound (or across its wrap, as the music loops). Silent tenths are passed
# over, so a quiet stretch can never pass for the music. Listens for up to five seconds, trying
# each tenth in turn: on a busy machine the recorder, or Wine's sound, may start a second or more
# late, or drop a moment of sound, and one whole tenth from the file proves the file is what
# plays.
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

# found: 0 when a loud tenth of the recording is in the music, 1 when none is (yet); prints
# what was heard.
found() {
  python3 - "$heard" "$music" <<'PY'
import array
import sys

heard = open(sys.argv[1], "rb").read()
music = open(sys.argv[2], "rb").read()[44:]
music += music[:17640]
tenth = 17640  # bytes: 4410 frames of two 16-bit samples
pieces = [heard[at : at + tenth] for at in range(0, len(heard) - tenth + 1, tenth)]
loud = [p for p in pieces if max(map(abs, array.array("h", p))) > 300]


def in_music(piece):
    """Found at the start of a frame: a copy one sample off would have its channels swapped."""
    at = music.find(piece)
    while at >= 0 and at % 4:
        at = music.find(piece, at + 1)
    return at >= 0


print(f"{len(heard)} bytes heard, {len(loud)} of its {len(pieces)} tenths of a second loud")
sys.exit(0 if any(in_music(p) for p in loud) else 1)
PY
}

for _ in $(seq 20); do
  sleep 0.25
  found >/dev/null && exit 0
done
what=$(found) && exit 0
[[ -z $keep ]] || cp "$heard" "$keep"
echo "$what, none of them the music of $music${keep:+; the recording: $keep}" >&2
exit 1
