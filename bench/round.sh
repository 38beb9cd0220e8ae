#!/usr/bin/env bash
# One 60 s round on the X server of tests/support/with-xvfb.sh, a key (B or
# N at random) every 200 ms from Start on. Prints one line of figures.
#
# Usage: round.sh game GAME              CPU time over the round, peak memory;
#                                        silent: no music file beside the game
#        round.sh music GAME             the same with the music the build puts
#                                        beside GAME (run under with-pulse.sh)
#        round.sh timing BENCH_TIMING    the timer figures the program prints
#        round.sh reference REFERENCE    CPU time and peak memory of the empty
#                                        reference window over the same 60 s
#        round.sh floor REPAINTING       the same of the empty window that asks
#                                        for the round's repaints and draws
#                                        nothing (bench_repainting_window)
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/lib.sh"
mode=$1
program=$2

# cpu_ms PID: user and system time together, then user time alone, from one
# reading; peak_mb PID
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000 / hz, $14 * 1000 / hz}' "/proc/$1/stat"; }
peak_mb() { awk '/^VmHWM:/{printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
random_keys() { for _ in $(seq "$1"); do ((RANDOM % 2)) && echo b || echo n; done; }
# 300 keys, one each 200 ms: xdotool's --delay is the time from key to key.
press_keys() {
  local keys
  mapfile -t keys < <(random_keys 300)
  xdotool key --delay 200 "${keys[@]}"
}

game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
case $mode in
game | music | timing)
  if [[ $mode == music ]]; then
    start_game game_pid game_dir "$program" cp "$(dirname "$program")/muzika.wav" .
  else
    start_game game_pid game_dir "$program"
  fi
  click_start
  start_ms=$(now_ms)
  read -r start_cpu start_user < <(cpu_ms "$game_pid")
  press_keys &
  keys_pid=$!
  ;;
reference | floor)
  game_dir=$(mktemp -d /tmp/mirelunda-bench.XXXXXX)
  "$program" --stay-ms 61000 2>"$game_dir/stderr" &
  game_pid=$!
  window=Reference
  [[ $mode == reference ]] || window=Floor
  wait_until 10 window_visible "$window" || fail "the $mode window did not appear"
  start_ms=$(now_ms)
  read -r start_cpu start_user < <(cpu_ms "$game_pid")
  press_keys &
  keys_pid=$!
  ;;
*) fail "unknown mode $mode" ;;
esac

case $mode in
game | music)
  wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
  wait_until 70 window_visible Form2 || fail "the round did not end"
  ;;
reference | floor) sleep 60 ;;
timing)
  # The benchmark build prints its figures and ends when the round clock fires.
  expect_exit "$game_pid" 75 0
  wait "$keys_pid" 2>/dev/null || true
  exit 0
  ;;
esac
read -r end_cpu end_user < <(cpu_ms "$game_pid")
end_ms=$(now_ms)
peak=$(peak_mb "$game_pid")
wait "$keys_pid" 2>/dev/null || true
# The reference prints its timer's ticks as it ends.
[[ $mode != reference && $mode != floor ]] || wait "$game_pid" || fail "the $mode window failed"
# The total is the processor time the scheduler counted, exactly. Its split
# into user and system time is the kernel's estimate from where its periodic
# ticks (250 a second here) found the program, so it is printed for what it
# shows, not compared.
awk -v m="$mode" -v c0="$start_cpu" -v c1="$end_cpu" -v u0="$start_user" -v u1="$end_user" \
  -v t0="$start_ms" -v t1="$end_ms" -v p="$peak" \
  'BEGIN{printf "round %s cpu_ms=%d user_ms=%d system_ms=%d wall_ms=%d cpu_percent=%.3f peak_MB=%s\n",
    m, c1 - c0, u1 - u0, (c1 - c0) - (u1 - u0), t1 - t0, 100 * (c1 - c0) / (t1 - t0), p}'
