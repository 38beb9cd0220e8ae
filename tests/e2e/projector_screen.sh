#!/usr/bin/env bash
# The real game on a 1024 x 768 projector, narrower than the title screen:
# the title stands unscaled with its left edge at the screen's, since all its
# controls are on the screen, and during the round the "X" above the game
# screen ends the game. Usage: projector_screen.sh GAME (XVFB_SCREEN=1024x768x24)
source "$(dirname "$0")/lib.sh"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$1"

# By hand: (1024 - 1084) / 2 is raised to 0, (768 - 762) / 2 = 3; the game
# screen, 984 x 712, is centred at (20, 28).
[[ $(window_geometry Mirelunda) == "0,3 1084x762" ]] ||
  fail "title at $(window_geometry Mirelunda), not unscaled at 0,3"
click_start_at 0 3
wait_until 5 window_visible Form3 || fail "STARTEN did not start the round"
[[ $(window_geometry Form3) == "20,28 984x712" ]] || fail "game at $(window_geometry Form3)"

# The X's top rows (screen rows 19..27) stand above the game screen.
click_at $((984 + 11)) $((3 + 16 + 4))
expect_exit "$game_pid" 5 0
