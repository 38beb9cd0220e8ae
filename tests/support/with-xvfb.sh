#!/usr/bin/env bash
# Runs a command on a private X server (1280x1024 unless XVFB_SCREEN says
# otherwise, no window manager). The command gets DISPLAY; the server ends
# with it. Xvfb picks a free display number itself, so runs may overlap.
set -euo pipefail

dir=$(mktemp -d /tmp/mirelunda-xvfb.XXXXXX)
# -noreset: an X server resets itself when its last client leaves, and a
# client that connects while it does is refused. The tests end the game and
# start the next one at once, often with nothing else connected in between.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
  3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [[ -s $dir/display ]] && break
  kill -0 $xvfb 2>/dev/null || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[[ -s $dir/display ]] || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(tr -d '\n' <"$dir/display")
export DISPLAY
"$@"
