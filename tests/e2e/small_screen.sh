#!/usr/bin/env bash
# The real game on a 1280 x 720 screen, lower than the title screen: the
# title loses only rows below its controls, so it stands unscaled at the top;
# "STARTEN" works at the bottom edge, B steers, and both "Ausgang" work.
# Usage: small_screen.sh GAME (XVFB_SCREEN=1280x720x24)
source "$(dirname "$0")/lib.sh"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$1"

# By hand: (1280 - 1084) / 2 = 98, (720 - 762) / 2 raised to 0; "STARTEN"'s
# box, rows 696..719, ends with the screen. The game and result screens fit
# (984 x 712) and stand at 148,4.
[[ $(window_geometry Mirelunda) == "98,0 1084x762" ]] ||
  fail "title at $(window_geometry Mirelunda), not unscaled at 98,0"
click_start_at 98 0
wait_until 5 window_visible Form3 || fail "STARTEN at its drawn place did not start the round"
[[ $(window_geometry Form3) == "148,4 984x712" ]] || fail "game at $(window_geometry Form3)"

# The bottom rows of the game window show the basket lane, as on a large screen.
lane_x=148 lane_y=4
home=$(basket_strip)
xdotool key b b b
wait_until 5 strip_is_not "$home" || fail "B did not move the basket"

click_game_leave_at 148 4
wait_until 5 window_visible Form2 || fail "Ausgang did not show the result screen"
click_result_leave_at 148 4
expect_exit "$game_pid" 5 0
