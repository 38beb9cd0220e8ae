#!/usr/bin/env bash
# Start the round with music and leave at once, many times over: every run
# ends with status 0. Ending while the sound output is still starting up must
# never abort. Usage: quick_exit_cycles.sh GAME CYCLES  (under with-pulse and with-xvfb)
source "$(dirname "$0")/lib.sh"
game=$1 cycles=$2
tone_dir=$(mktemp -d)
python3 "$(dirname "$0")/../support/make-tone.py" "$tone_dir/muzika.wav" 0.5
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"; rm -rf "$tone_dir"' EXIT

for i in $(seq "$cycles"); do
  start_game game_pid game_dir "$game" cp "$tone_dir/muzika.wav" .
  click_start
  case $((i % 3)) in
    0) click_x_after_start ;; # the "X" while the game screen is coming up
    1) wait_until 5 window_visible Form3 || fail "cycle $i: no game screen"
       click_x_after_start ;;
    2) wait_until 5 window_visible Form3 || fail "cycle $i: no game screen"
       click_game_leave
       wait_until 5 window_visible Form2 || fail "cycle $i: no result screen"
       click_result_leave ;;
  esac
  expect_exit "$game_pid" 10 0
  rm -rf "$game_dir"
done
echo "$cycles start-Start-exit cycles with music, all with status 0"
