#!/usr/bin/env bash
# Runs a command against a private PulseAudio server whose only output is a
# null sink named "nul"; its monitor "nul.monitor" records what was played.
# The command gets XDG_RUNTIME_DIR and PULSE_SERVER pointing at that server.
set -euo pipefail

runtime=$(mktemp -d /tmp/mirelunda-pulse.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
unset PULSE_SERVER
cleanup() {
  pulseaudio --kill >/dev/null 2>&1 || true
  for _ in $(seq 50); do pgrep -f "mirelunda-pulse" >/dev/null || break; sleep 0.05; done
  rm -rf "$runtime"
}
trap cleanup EXIT

# Anonymous access lets a game started as another user (the unreadable-file
# test runs it as "nobody") reach this server too.
pulseaudio -D --system=false --exit-idle-time=-1 --disallow-exit -n \
  --load="module-null-sink sink_name=nul" --load="module-native-protocol-unix auth-anonymous=1" \
  --log-target=file:"$runtime/pulse.log" 2>/dev/null
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
pactl info >/dev/null 2>&1 || { echo "with-pulse: the sound server did not start" >&2; exit 1; }
pactl set-default-sink nul
chmod 755 "$runtime" "$runtime/pulse"
export PULSE_SERVER=unix:$runtime/pulse/native
"$@"
