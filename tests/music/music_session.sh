#!/usr/bin/env bash
# Runs the music player's test against the null sink of with-pulse.sh: makes
# its tone and records the sink's monitor into a file that the test reads.
# The test process starts no program of its own: ThreadSanitizer stops
# following a process that forks while it has threads.
# Usage: music_session.sh [EMULATOR...] <music_player_test>   (run under with-pulse.sh)
set -euo pipefail
dir=$(mktemp -d)
recorder=''
finish() {
  if [[ -n $recorder ]]; then kill "$recorder" 2>/dev/null || true; wait "$recorder" || true; fi
  rm -rf "$dir"
}
trap finish EXIT
python3 "$(dirname "$0")/../support/make-tone.py" "$dir/tone.wav" 0.5
parec -d nul.monitor --raw --format=s16le --rate=44100 --channels=2 >"$dir/heard.raw" &
recorder=$!
MUSIC_TONE=$dir/tone.wav MUSIC_HEARD=$dir/heard.raw "$@"
