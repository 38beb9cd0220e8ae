#!/usr/bin/env bash
# The title over the backdrop, Start, steering with B and N, the title's
# margin, the early leave and the way out. Usage: start_and_steer.sh GAME
source "$(dirname "$0")/lib.sh"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$1"

[[ $(window_geometry Form4) == "0,0 1280x1024" ]] || fail "backdrop at $(window_geometry Form4)"
[[ $(window_geometry Mirelunda) == "$title_x,$title_y 1084x762" ]] ||
  fail "title at $(window_geometry Mirelunda)"
window_hidden Form3 || fail "the game screen is shown before Start"
# The backdrop's dark red fills the screen around the title, corner to corner.
backdrop_is_filled() {
  [[ $(pixel_at 2 2) == 44272b && $(pixel_at 1277 1021) == 44272b && $(pixel_at 50 512) == 44272b ]]
}
backdrop_is_filled || fail "the backdrop shows $(pixel_at 2 2) and $(pixel_at 1277 1021), not 44272b"

# Keys typed on the title screen must not move the basket.
xdotool key b b b b b
click_start
wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
[[ $(window_geometry Form3) == "$game_x,$game_y 984x712" ]] || fail "game at $(window_geometry Form3)"
sleep 0.3 # let the first frame settle before taking the reference
home=$(basket_strip)

# At 720 N does nothing; the B after it proves the keys arrived in order.
xdotool key n n n n n b
wait_until 5 strip_is_not "$home" || fail "B did not move the basket"
moved=$(basket_strip)
xdotool key n
wait_until 5 strip_is "$home" ||
  fail "N did not bring the basket home: the title's keys or N at the edge moved it"

# Forty presses of B walk the basket to the left edge, where it stays.
for _ in $(seq 40); do xdotool key b; done
wait_until 5 strip_is_not "$moved" || fail "B did not move the basket"
sleep 0.2
left_edge=$(basket_strip)
xdotool key n
wait_until 5 strip_is_not "$left_edge" || fail "N did not move the basket"

# A click on the title's margin must not bury the game.
click_at $((title_x + 20)) $((title_y + 300))
xdotool key b
wait_until 5 strip_is "$left_edge" || fail "after a click on the title's margin B no longer steers"

# "Ausgang" on the game screen shows the result screen; its "Ausgang" ends the game.
click_game_leave
wait_until 5 window_visible Form2 || fail "Ausgang did not show the result screen"

# Keys typed now go to the result screen, not to the game behind it. Taking
# the result screen off the X server shows the basket lane as it was.
focused_is_result() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == Form2 ]]; }
wait_until 5 focused_is_result || fail "the result screen does not have the keyboard focus"
xdotool key n n n
result_window=$(window_id Form2)
xdotool windowunmap --sync "$result_window"
wait_until 5 strip_is "$left_edge" || fail "keys typed on the result screen moved the basket"
xdotool windowmap --sync "$result_window"

backdrop_is_filled || fail "after the round the backdrop shows $(pixel_at 2 2), not 44272b"
click_result_leave
expect_exit "$game_pid" 5 0
