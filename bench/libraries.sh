#!/usr/bin/env bash
# What the game has loaded at exec, on the title screen and after Start with
# music: the shared libraries mapped (from /proc/PID/maps: Qt's plug-ins
# count too), resident and peak memory. The sound libraries are meant to
# arrive only with Start.
#
# Usage: bench/libraries.sh GAME [RUNS]   (default 5 runs; the figures do not
# depend on the machine's load, the memory only a little)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z ${DISPLAY:-} || -z ${PULSE_SERVER:-} ]]; then
  exec "$root/tests/support/with-pulse.sh" "$root/tests/support/with-xvfb.sh" "$0" "$@"
fi
source "$root/tests/e2e/lib.sh"
game=$1 runs=${2:-5}
tone=$(mktemp -d /tmp/mirelunda-bench.XXXXXX)
python3 "$root/tests/support/make-tone.py" "$tone/muzika.wav" 0.5

libraries() { awk '$6 ~ /\.so/ {print $6}' "/proc/$1/maps" | sort -u; }
kilobytes() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
streams() { pactl list short sink-inputs | wc -l; }

# What the dynamic loader maps before main (the vDSO and the loader itself included).
echo "at exec: $(LD_TRACE_LOADED_OBJECTS=1 "$game" | wc -l) libraries"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"; rm -rf "$tone"' EXIT
for i in $(seq "$runs"); do
  start_game game_pid game_dir "$game" cp "$tone/muzika.wav" .
  work=$game_dir
  # The title is up; give its first paint time to end.
  sleep 1
  libraries "$game_pid" >"$work/title"
  title="libraries=$(wc -l <"$work/title") rss_kB=$(kilobytes "$game_pid" VmRSS)"
  title+=" peak_kB=$(kilobytes "$game_pid" VmHWM)"
  click_start
  wait_until 5 bash -c "[[ \$($(declare -f streams); streams) -eq 1 ]]" ||
    fail "run $i: no sound stream after Start"
  sleep 1
  libraries "$game_pid" >"$work/start"
  echo "run $i title $title"
  echo "run $i start libraries=$(wc -l <"$work/start") rss_kB=$(kilobytes "$game_pid" VmRSS)" \
    "peak_kB=$(kilobytes "$game_pid" VmHWM)"
  if [[ $i -eq $runs ]]; then
    echo "loaded by Start:"
    comm -13 "$work/title" "$work/start" | sed 's/^/  /'
  fi
  click_x_after_start
  expect_exit "$game_pid" 10 0
  rm -rf "$work"
  game_pid='' game_dir=''
done
