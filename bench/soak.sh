#!/usr/bin/env bash
# A long run of the real game on a private X server: one click on STARTEN,
# then random B and N keys at 20 a second. Checks that resident memory after
# the first minute and at the end differ by at most 2 MB, that no error box
# appeared and that nothing was written to standard error.
#
# Usage: bench/soak.sh GAME [MINUTES]   (30 minutes unless told; not in CI)
# Prints one line per minute and a summary; exits non-zero on a miss.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${DISPLAY:-} || ${SOAK_ON_XVFB:-} != 1 ]]; then
  SOAK_ON_XVFB=1 exec "$here/../tests/support/with-xvfb.sh" "$0" "$@"
fi
game=$(realpath "$1")
minutes=${2:-30}
keys_per_second=20
limit_kib=2048
source "$here/../tests/e2e/lib.sh"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$game"

rss_kib() { awk '/^VmRSS:/{print $2}' "/proc/$game_pid/status"; }
# The caption of the title window and of an error box are both the program's
# name, so a second visible "Mirelunda" window is an error box.
error_boxes() { xdotool search --onlyvisible --name '^Mirelunda$' 2>/dev/null | awk 'END{print NR - 1}'; }

click_start
wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
started=$SECONDS
# One xdotool per batch of 20 keys; its --delay (the time from one key to
# the next) is tuned after every batch so that the keys keep to 20 a second
# on average despite the cost of starting xdotool.
delay_ms=$((1000 / keys_per_second))
start_us=${EPOCHREALTIME/./}
send_keys() {
  local letters=() i
  for ((i = 0; i < keys_per_second; i++)); do letters+=("$( ((RANDOM % 2)) && echo b || echo n)"); done
  xdotool key --delay "$delay_ms" "${letters[@]}"
  local behind_ms=$(((${EPOCHREALTIME/./} - start_us) / 1000 - (keys + keys_per_second) * 1000 / keys_per_second))
  if ((behind_ms > 0 && delay_ms > 5)); then
    delay_ms=$((delay_ms - 1))
  elif ((behind_ms < -50)); then
    sleep "0.$(printf '%03d' $((-behind_ms > 999 ? 999 : -behind_ms)))"
    delay_ms=$((delay_ms + 1))
  fi
}

rss_first_minute=''
keys=0
boxes_seen=0
next_report=60
while ((SECONDS - started < minutes * 60)); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself after $((SECONDS - started)) s"
  send_keys
  keys=$((keys + keys_per_second))
  elapsed=$((SECONDS - started))
  if ((elapsed >= next_report)); then
    rss=$(rss_kib)
    [[ -n $rss_first_minute ]] || rss_first_minute=$rss
    boxes=$(error_boxes)
    ((boxes > boxes_seen)) && boxes_seen=$boxes
    echo "soak: ${elapsed}s keys=$keys rss=${rss}kB error_boxes=$boxes"
    next_report=$((next_report + 60))
  fi
done
rss_end=$(rss_kib)
hwm=$(awk '/^VmHWM:/{print $2}' "/proc/$game_pid/status")
cpu_ticks=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
elapsed=$((SECONDS - started))
stderr_lines=$(grep -cv 'XDG_RUNTIME_DIR' "$game_dir/stderr" || true)
growth=$((rss_end - ${rss_first_minute:-$rss_end}))
echo "soak summary: minutes=$minutes elapsed=${elapsed}s keys=$keys keys_per_s=$((keys / (elapsed > 0 ? elapsed : 1)))" \
  "rss_after_1min=${rss_first_minute}kB rss_end=${rss_end}kB growth=${growth}kB" \
  "peak=${hwm}kB cpu=$((cpu_ticks * 1000 / $(getconf CLK_TCK)))ms" \
  "error_boxes=$boxes_seen stderr_lines=$stderr_lines load=\"$(uptime | sed 's/.*load average: //')\""
((growth <= limit_kib && growth >= -limit_kib)) || fail "resident memory changed by ${growth} kB"
((boxes_seen == 0)) || fail "an error box appeared"
((stderr_lines == 0)) || fail "the game wrote to standard error"
echo "soak: passed"
