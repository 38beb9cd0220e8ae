#!/usr/bin/env bash
# Records what the null sink "nul" (with-pulse.sh) plays for two seconds and exits 0 when it is
# the music of the given wave file: a tenth of a second from the middle of the recording, found
# sample for sample in the file's sound (or across its wrap, as the music loops). A file with a
# plain 44-byte header, 16-bit stereo at 44100 Hz, as the game's muzika.wav is.
# Usage: hears-music.sh MUSIC.wav
set -euo pipefail
# shellcheck source=tests/support/pulse-server.sh
source "$(dirname "$0")/pulse-server.sh"
music=$1
heard=$(mktemp /tmp/mirelunda-heard.XXXXXX)
trap 'rm -f "$heard"' EXIT

export -f record_sink
# shellcheck disable=SC2016 # the inner shell expands it
timeout 2 bash -c 'record_sink "$1"' record "$heard" || true
python3 - "$heard" "$music" <<'PY' && exit 0
import sys
heard = open(sys.argv[1], "rb").read()
music = open(sys.argv[2], "rb").read()[44:]
middle = len(heard) // 8 * 4
piece = heard[middle - 8820 : middle + 8820]
sys.exit(0 if len(piece) == 17640 and piece in music + music[: len(piece)] else 1)
PY
echo "$(stat -c %s "$heard") bytes heard, not the music of $music" >&2
exit 1
