# shellcheck shell=bash
# The tests' private sound server: a PulseAudio server in $XDG_RUNTIME_DIR/pulse whose only
# output is a null sink named "nul"; its monitor "nul.monitor" records what was played.
# with-pulse.sh starts it for a test; a test that takes the server away under the game stops
# and starts it again with the same functions.

# Anonymous access lets a game started as another user (the unreadable-file test runs it as
# "nobody") reach this server too.
pulse_server_start() {
  pulseaudio -D --system=false --exit-idle-time=-1 --disallow-exit -n \
    --load="module-null-sink sink_name=nul" --load="module-native-protocol-unix auth-anonymous=1" \
    --log-target=file:"$XDG_RUNTIME_DIR/pulse.log" 2>/dev/null
  local _
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.05
  done
  pactl info >/dev/null 2>&1 || { echo "the sound server did not start" >&2; return 1; }
  pactl set-default-sink nul
  chmod 755 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
}

# Ends this test's server, and no other, and returns once it is gone.
pulse_server_stop() {
  local pid _
  pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  kill -9 "$pid" 2>/dev/null || true
}

# record_sink FILE: what the sink plays, 16-bit stereo at 44.1 kHz, added to the end of FILE until
# the recorder is ended (or its server is). The small latency lets a test read the recording's
# length as a clock. Run in the background, the recorder is the background job itself, so that
# ending the job ends the recording.
record_sink() {
  exec parec -d nul.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 >>"$1"
}
