#!/usr/bin/env bash
# The real game on a 1280 x 720 screen, smaller than the title screen: the
# title is drawn smaller to fit, "STARTEN" works where it is drawn, B steers,
# and both "Ausgang" work. Usage: small_screen.sh GAME (XVFB_SCREEN=1280x720x24)
source "$(dirname "$0")/lib.sh"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$1"

# By hand: 720 / 762 = 0.9449, so the title is 1024 x 720 at 128,0; the game
# and result screens fit (984 x 712) and stand at 148,4.
[[ $(window_geometry Mirelunda) == "128,0 1024x720" ]] ||
  fail "title at $(window_geometry Mirelunda), not fitted to the screen"
scale() { echo $((($1 * 720 + 381) / 762)); } # logical to drawn, rounded
click_at $((128 + $(scale $((832 + 30))))) "$(scale $((696 + 12)))"
wait_until 5 window_visible Form3 || fail "STARTEN at its drawn place did not start the round"
[[ $(window_geometry Form3) == "148,4 984x712" ]] || fail "game at $(window_geometry Form3)"

# The bottom rows of the game window show the basket lane, as on a large screen.
lane_x=148 lane_y=4
home=$(basket_strip)
xdotool key b b b
wait_until 5 strip_is_not "$home" || fail "B did not move the basket"

click_at $((148 + 880 + 30)) $((4 + 672 + 12))
wait_until 5 window_visible Form2 || fail "Ausgang did not show the result screen"
click_at $((148 + 800 + 30)) $((4 + 648 + 12))
expect_exit "$game_pid" 5 0
