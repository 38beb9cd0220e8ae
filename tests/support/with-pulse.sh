#!/usr/bin/env bash
# Runs a command against a private PulseAudio server whose only output is a
# null sink named "nul" (pulse-server.sh). The command gets XDG_RUNTIME_DIR
# and PULSE_SERVER pointing at that server.
set -euo pipefail
# shellcheck source=tests/support/pulse-server.sh
source "$(dirname "$0")/pulse-server.sh"

runtime=$(mktemp -d /tmp/mirelunda-pulse.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
unset PULSE_SERVER
trap 'pulse_server_stop; rm -rf "$runtime"' EXIT

pulse_server_start || { echo "with-pulse: the sound server did not start" >&2; exit 1; }
export PULSE_SERVER=unix:$runtime/pulse/native
"$@"
