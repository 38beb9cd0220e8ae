#!/usr/bin/env bash
# Runs the music player's test against the null sink of with-pulse.sh: makes
# its tone and records the sink's monitor into a file that the test reads.
# The test process starts no program of its own: ThreadSanitizer stops
# following a process that forks while it has threads. So the test asks this
# script to take the sound server away and bring it back, by writing "stop",
# "start" or "restart" into the file MUSIC_SERVER_CONTROL; the file is removed
# once that is done. The recording goes on across restarts, in one file.
# Usage: music_session.sh [EMULATOR...] <music_player_test>   (run under with-pulse.sh)
set -euo pipefail
# shellcheck source=tests/support/pulse-server.sh
source "$(dirname "$0")/../support/pulse-server.sh"
dir=$(mktemp -d)
heard=$dir/heard.raw control=$dir/control

# Runs in the background and owns the recorder: records while the server is
# there, and does what the test asks of the server.
serve_requests() {
  local recorder=''
  record() { record_sink "$heard" & recorder=$!; }
  # A recorder ended mid-frame would shift every later sample.
  stop_recording() {
    [[ -z $recorder ]] || { kill "$recorder" 2>/dev/null || true; wait "$recorder" || true; }
    recorder=''
    local size
    size=$(stat -c %s "$heard")
    head -c $(((4 - size % 4) % 4)) /dev/zero >>"$heard"
  }
  trap 'stop_recording; exit 0' TERM
  record
  while true; do
    if [[ -s $control ]]; then
      case $(cat "$control") in
        stop) stop_recording && pulse_server_stop ;;
        start) pulse_server_start && record ;;
        restart) stop_recording && pulse_server_stop && pulse_server_start && record ;;
      esac
      rm -f "$control"
    fi
    sleep 0.05
  done
}

: >"$heard"
serve_requests &
server_requests=$!
trap 'kill "$server_requests" 2>/dev/null || true; wait "$server_requests" || true; rm -rf "$dir"' EXIT
python3 "$(dirname "$0")/../support/make-tone.py" "$dir/tone.wav" 0.5
MUSIC_TONE=$dir/tone.wav MUSIC_HEARD=$heard MUSIC_SERVER_CONTROL=$control "$@"
