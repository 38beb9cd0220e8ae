#!/usr/bin/env bash
# One real round: 60 s after Start the result screen replaces the game screen,
# and its "Ausgang" ends the game with status 0. Usage: full_round.sh GAME
source "$(dirname "$0")/lib.sh"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$1"
click_start
wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
started=$SECONDS
for _ in $(seq 20); do xdotool key b; done
wait_until 70 window_visible Form2 || fail "the round did not end"
elapsed=$((SECONDS - started))
((elapsed >= 59 && elapsed <= 62)) || fail "the round lasted about $elapsed s, not 60"
window_hidden Form3 || fail "the game screen is still shown after the round"
window_visible Mirelunda || fail "the title window went away"
mkdir -p "${E2E_ARTIFACTS:-/tmp}"
import -window root -crop "984x712+$game_x+$game_y" "${E2E_ARTIFACTS:-/tmp}/result-screen.png"
click_result_leave
expect_exit "$game_pid" 5 0
