#!/usr/bin/env bash
# Starts the music and quits at once, many times, against a null sound sink.
# Every run must end with status 0: an abort in the sound library is a crash
# a child would see. Usage: music_exit_cycles.sh <probe> <cycles>
set -euo pipefail
probe=$1 cycles=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 "$(dirname "$0")/../support/make-tone.py" "$dir/tone.wav" 0.5

failures=0
for i in $(seq "$cycles"); do
  delay=$(( (i % 4) * 40 )) # quit at once, and while the stream starts up
  status=0
  "$probe" "$dir/tone.wav" "$delay" 2>>"$dir/stderr" || status=$?
  if [[ $status -ne 0 ]]; then
    failures=$((failures + 1))
    echo "cycle $i (quit after $delay ms): exit status $status" >&2
  fi
done
echo "$cycles cycles, $failures failures"
[[ $failures -eq 0 ]] || { tail -n 5 "$dir/stderr" >&2; exit 1; }
